#pragma once
// The control panel of the simulated SDKs: settings, manual driving for tests, and what is on screen for
// the renderer. One per engine: Sandbox::Current().
//
// Timing: every SDK answer is a completion due at some unscaled engine time; completions are delivered in
// due order in the simulation's update (after the behaviours' Update), so they keep coming during pause.
// With manual delivery on, nothing is delivered by the clock: tests call DeliverNext/DeliverAll.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/SandboxSettings.h"
#include "platform/sdk/firebase/FirebaseApp.h"
#include "platform/sdk/firebase/RemoteConfigTypes.h"

namespace platform::sdk {

enum class AdNetwork { AdMob, Max };
enum class AdKind { AppOpen, Interstitial, Rewarded, Banner, MRec };
const char* AdNetworkName(AdNetwork network);
const char* AdKindName(AdKind kind);

// The full-screen ad on screen, for the window's overlay (countdown, close button) and for tests.
struct ShownAdState {
    AdNetwork network = AdNetwork::AdMob;
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId{};
    double shownAt = 0;          // unscaled engine time
    double duration = 0;         // seconds until the close button appears / auto-close
    double remaining = 0;        // seconds left of duration (0 once closable)
    bool closable = false;       // the countdown is over
    bool rewardPending = false;  // a rewarded ad whose reward is not yet granted
};

// A banner or MREC placement, for the renderer.
struct InlinePlacement {
    AdNetwork network = AdNetwork::AdMob;
    AdKind kind = AdKind::Banner;
    std::string adUnitId{};
    std::string position{};  // the SDK's position name ("Bottom", "BottomCenter", "TopCenter"...)
    int widthDp = 0;
    int heightDp = 0;
    int xDp = 0;  // top-left corner on the simulated screen
    int yDp = 0;
    bool visible = false;
    bool loaded = false;
};

// One ad load the sandbox received.
struct LoadRecord {
    AdNetwork network = AdNetwork::AdMob;
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId{};
    std::vector<std::string> keywords{};
    double requestedAt = 0;
    bool filled = false;
};

class Sandbox {
  public:
    static Sandbox& Current();

    // --- settings
    // Reads the file (default assets/sdk/sandbox.json when empty); malformed: log line, defaults kept.
    // Returns whether the file was applied.
    bool LoadSettings(const std::filesystem::path& file = {});
    void ApplySettings(const SandboxSettings& settings);
    SandboxSettings& Settings();
    // Where analytics, impressions and crash reports go. Default: the player's data folder.
    void SetDataDir(const std::filesystem::path& dir);
    std::filesystem::path DataDir();

    // --- ad units
    void SetAdUnit(std::string_view adUnitId, const AdUnitBehaviour& behaviour);
    void SetFill(std::string_view adUnitId, bool fill);
    void SetLatency(std::string_view adUnitId, double seconds);
    void SetRewardEarned(std::string_view adUnitId, bool earned);
    void SetFailToShow(std::string_view adUnitId, bool fail);
    void SetNetworkAvailable(bool available);
    const std::vector<LoadRecord>& Loads() const;
    int LoadCount(std::string_view adUnitId) const;

    // --- delivery
    void SetManualDelivery(bool manual);
    bool ManualDelivery() const;
    // Delivers the earliest pending completion whatever its due time; false when none is pending.
    bool DeliverNext();
    // Delivers every pending completion (and those they cause), in due order. Returns how many.
    int DeliverAll();
    std::size_t PendingCount() const;

    // --- full-screen ad on screen
    bool IsShowingAd() const;
    std::optional<ShownAdState> ShownAd() const;
    // Closes the ad now. earnedReward: a rewarded ad grants its reward first (watched to the end);
    // false: dismissed early, no reward. Events follow through the usual delivery.
    void CloseShownAd(bool earnedReward);
    // The overlay's close button: closes when the countdown is over (reward per the id's setting);
    // ignored before that. Returns whether it closed.
    bool Close();
    // The user taps the ad: clicked events.
    void ClickShownAd();

    // --- banners and MRECs
    std::vector<InlinePlacement> Placements() const;

    // --- Firebase and SolarEngine
    void SetDependencyStatus(firebase::DependencyStatus status);
    void SetFetchFails(bool fails);
    void SetRemoteConfigFile(const std::filesystem::path& file);
    // Polls the remote config file now (what the clock does every poll interval).
    void PollRemoteConfig();
    // Sends a listener error to the real-time listeners (as a broken update stream would).
    void RaiseConfigUpdateError(firebase::RemoteConfigError error);

    Sandbox() = default;
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;
};

}  // namespace platform::sdk
