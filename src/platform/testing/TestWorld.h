#pragma once
// One engine per test with everything deterministic: an in-memory preferences store, the SDK simulations in
// manual delivery with their files (analytics, remote values) in a private temporary folder and test keys for
// both ad networks, a fixed reachability instead of the machine's, a hand-advanced clock and captured log
// lines. Tests build their scene (or load a registered one) and then drive it:
//
//   platform::TestWorld world;
//   world.Advance(3.0f);                 // three seconds of frames
//   world.Click("PlayButton");           // a tap, through the UI hit test
//   EXPECT_TRUE(world.Logged("Interstitial Shown"));
#include <filesystem>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace platform {
class Button;
}

namespace platform {

struct TestWorldOptions {
    std::uint64_t seed = 1234;
    float frame = 1.0f / 60.0f;  // the length of one Step
    bool manualSdkDelivery = true;
    bool online = true;  // the reachability the machine reports; tests switch it with Application
    bool echoLog = false;
};

class TestWorld {
  public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& engine() { return engine_; }
    // One frame (of the configured length unless given).
    void Step(float seconds = 0);
    // Frames until this much engine time has passed; the last frame is shortened to land exactly.
    void Advance(float seconds);
    // Steps until the condition holds or maxSeconds passed; returns whether it held.
    template <class Pred>
    bool AdvanceUntil(Pred pred, float maxSeconds) {
        for (float t = 0; t < maxSeconds; t += options_.frame) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    // Loads a registered scene now, as the first scene of a run would be.
    void LoadScene(std::string_view name);

    // A tap on the button through the UI hit test: false when something covers it or it ignores input.
    bool Click(Button& button);
    // The active button on the object of that name (or path).
    bool Click(std::string_view objectName);

    // The window's focus as the app would report it (behaviours' OnApplicationFocus/Pause, listeners).
    void SetFocus(bool focused);

    // Delivers every pending SDK completion (manual delivery).
    int DeliverSdk();

    bool Logged(std::string_view line) const { return Debug::WasLogged(line); }
    int CountLogged(std::string_view line) const { return Debug::CountLogged(line); }
    const std::vector<LogLine>& Logs() const { return Debug::Captured(); }
    const std::filesystem::path& dataDir() const { return scratch_.path; }

  private:
    // Removed after the engine is gone, so nothing still writes into it.
    struct ScratchFolder {
        ScratchFolder();
        ~ScratchFolder();
        std::filesystem::path path;
    };
    TestWorldOptions options_;
    ScratchFolder scratch_;
    Engine engine_;
};

}  // namespace platform
