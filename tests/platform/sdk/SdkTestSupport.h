#pragma once
// One engine per test with the simulated SDKs in a scratch data folder, online, with keys set, and a
// hand-advanced unscaled clock.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/sdk/Sandbox.h"
#include "support/ScratchDir.h"

namespace sdk_test {

using test_support::ReadFile;
using test_support::ScratchDir;
using test_support::WriteFile;

inline bool LoggedContaining(std::string_view part) {
    for (const auto& line : platform::Debug::Captured())
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

class SdkTest : public ::testing::Test {
  protected:
    SdkTest() : engine_(platform::EngineOptions{.seed = 7, .captureLog = true, .echoLog = false}) {
        platform::Application::SetReachabilityOverride(
            platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        auto& s = sandbox().Settings();
        s.admobApplicationId = "sandbox-admob-app";
        s.maxSdkKey = "sandbox-max-key";
        s.remoteConfigFile = (dir_ / "remote_config.json").string();
        sandbox().SetDataDir(dir_.path());
    }

    platform::sdk::Sandbox& sandbox() { return platform::sdk::Sandbox::Current(); }

    // Advances the unscaled clock in frames of at most 0.1 s.
    void Advance(double seconds) {
        while (seconds > 1e-9) {
            const double step = seconds < 0.1 ? seconds : 0.1;
            engine_.Tick(static_cast<float>(step));
            seconds -= step;
        }
    }
    void Step() { engine_.Tick(1.0f / 60.0f); }

    ScratchDir dir_{"wc-sdk"};
    platform::Engine engine_;
};

}  // namespace sdk_test
