#pragma once
// One engine per test with everything deterministic: a fresh in-memory preferences store, the SDK
// simulations in manual delivery with their files (analytics, remote values) in a private scratch folder
// and keys for both ad networks, a fixed reachability instead of the machine's, a hand-advanced clock and
// captured log lines; links the game opens are recorded instead of launched. The SDK, plugin, game,
// physics, navigation, animation, UI and tween tests build on it; a test builds its scene (or loads a
// registered one) and then drives it:
//
//   platform::TestWorld world;
//   world.Advance(3.0f);                 // three seconds of frames
//   world.Click("PlayButton");           // a tap, through the UI hit test
//   world.DeliverSdk();                  // every pending SDK answer
//   EXPECT_TRUE(world.Logged("Interstitial Shown"));
//
// Deliberately cheap (one folder and one small file per world), so engine tests use it as well.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/testing/ScratchFolder.h"

namespace platform {
class Button;
}

namespace platform {

struct TestWorldOptions {
    std::uint64_t seed = 1234;
    float frame = 1.0f / 60.0f;     // the length of one Step
    bool manualSdkDelivery = true;  // false: SDK answers arrive by the clock, after their latency
    bool online = true;             // the reachability the machine reports; tests switch it with Application
    bool echoLog = false;
};

class TestWorld {
  public:
    // The keys the simulated networks are started with.
    static constexpr const char* kAdMobApplicationId = "ca-app-pub-1111111111111111~2222222222";
    static constexpr const char* kMaxSdkKey = "sandbox-sdk-key";

    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& engine() { return engine_; }
    const TestWorldOptions& options() const { return options_; }

    // One frame (of the configured length unless given).
    void Step(float seconds = 0);
    // Called before every frame this world runs (a scenario's steering sets the stick there); empty: none.
    void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
    // count frames of the configured length.
    void Steps(int count);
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
    // Engine time (scaled) since the world began.
    double Now() const;
    // Loads a registered scene now, as the first scene of a run would be.
    void LoadScene(std::string_view name);

    // A tap on the button through the UI hit test: false when something covers it or it ignores input.
    bool Click(Button& button);
    // The active button on the object of that name (or path).
    bool Click(std::string_view objectName);

    // The window's focus as the app would report it (behaviours' OnApplicationFocus/Pause, listeners).
    void SetFocus(bool focused);

    // Delivers every pending SDK completion (manual delivery), and those they cause; how many.
    int DeliverSdk();
    // Delivers the earliest pending SDK completion; false when none is pending.
    bool DeliverNextSdk();

    bool Logged(std::string_view line) const { return Debug::WasLogged(line); }
    int CountLogged(std::string_view line) const { return Debug::CountLogged(line); }
    // Lines that hold part anywhere.
    bool LoggedContaining(std::string_view part) const { return CountContaining(part) > 0; }
    int CountContaining(std::string_view part) const;
    const std::vector<LogLine>& Logs() const { return Debug::Captured(); }

    // Links the game asked the browser to open, in order; nothing is launched while a world exists.
    const std::vector<std::string>& OpenedLinks() const { return openedLinks_; }

    // The world's private folder; the SDKs keep their files in it.
    const ScratchFolder& scratch() const { return scratch_; }
    const std::filesystem::path& dataDir() const { return scratch_.path(); }
    // The remote values file the simulated Remote Config serves ("{}" at start).
    std::filesystem::path remoteConfigFile() const { return scratch_ / "remote_config.json"; }

  private:
    TestWorldOptions options_;
    // Removed after the engine is gone, so nothing still writes into it.
    ScratchFolder scratch_{"wc-world"};
    Engine engine_;
    std::vector<std::string> openedLinks_;
    std::function<void()> beforeFrame_;

    void Tick(float seconds);
};

}  // namespace platform
