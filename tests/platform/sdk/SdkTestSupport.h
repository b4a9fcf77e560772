#pragma once
// SDK tests run on the test world with the answers coming by the clock (not by hand), advanced in frames
// of at most 0.1 s.
#include <gtest/gtest.h>

#include "platform/sdk/Sandbox.h"
#include "platform/testing/TestWorld.h"

namespace sdk_test {

class SdkTest : public ::testing::Test {
  protected:
    platform::sdk::Sandbox& sandbox() { return platform::sdk::Sandbox::Current(); }

    void Advance(double seconds) { world_.Advance(static_cast<float>(seconds)); }
    void Step() { world_.Step(1.0f / 60.0f); }

    platform::TestWorld world_{
        platform::TestWorldOptions{.seed = 7, .frame = 0.1f, .manualSdkDelivery = false}};
    const platform::ScratchFolder& dir_ = world_.scratch();
};

}  // namespace sdk_test
