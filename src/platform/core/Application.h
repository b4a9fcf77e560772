#pragma once
// What the game asks of the app and the machine around it: network reachability, opening a link in
// the system browser, keeping the screen awake, window focus and quitting. Class-level, main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"

namespace platform {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// Values of Application::sleepTimeout() besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Application {
  public:
    // Runs the program given in argv[0] with the rest as its arguments; true when it was started.
    using UrlOpener = std::function<bool(const std::vector<std::string>& argv)>;

    // Read from the machine's network interfaces on every call, unless overridden.
    static NetworkReachability internetReachability();
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

    // Opens an http:// or https:// link with xdg-open; anything else is refused with a warning.
    static bool OpenURL(const std::string& url);
    // Replaces the launcher (tests, the headless app); an empty function restores xdg-open.
    static void SetUrlOpener(UrlOpener opener);

    // SleepTimeout::NeverSleep keeps the screen on; SystemSetting (the default) leaves it to the system.
    static void SetSleepTimeout(int timeout);
    static int sleepTimeout();

    static bool isFocused();
    // The window (or a test) reports focus changes; only real changes are heard: first by every active
    // and enabled behaviour (OnApplicationFocus(focused), then OnApplicationPause(!focused)), then by
    // the listeners.
    static void NotifyFocus(bool focused);
    // A listener that captures an object names it as its owner and is skipped once it is gone:
    // AddFocusListener({[this](bool f) { Pause(!f); }, this}).
    using FocusCallback = Delegate<void(bool focused)>;
    static int AddFocusListener(FocusCallback listener);
    static void RemoveFocusListener(int id);

    static void Quit();
    static bool quitRequested();

    // Clears overrides, the custom launcher, listeners and flags back to a fresh start.
    static void ResetForTests();
};

}  // namespace platform
