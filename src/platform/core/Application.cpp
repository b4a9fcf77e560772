// Application
//   1. state
//   2. reachability
//   3. links: validation, the xdg-open launcher
//   4. sleep timeout, focus, quit, reset
#include "platform/core/Application.h"

#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/core/detail/NetworkInterfaces.h"

extern char** environ;

namespace platform {

namespace {

struct FocusListener {
    int id;
    // Copied before a call, so a listener that removes itself mid-call is not destroyed while it runs.
    Delegate<void(bool)> call;
};

struct State {
    std::optional<NetworkReachability> reachabilityOverride;
    Application::UrlOpener urlOpener;
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool focused = true;
    std::uint64_t focusGeneration = 0;
    std::vector<FocusListener> focusListeners;
    int nextListenerId = 1;
    bool quitRequested = false;
};

State& state() {
    static State s;
    return s;
}

// ---- links ------------------------------------------------------------------------------------------

// For log lines: control characters shown as \xNN so a hostile link cannot forge extra lines.
std::string printable(std::string_view text) {
    constexpr std::size_t kMax = 200;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kMax; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
    }
    if (text.size() > kMax) out += "...";
    return out;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Empty when the link may be opened, else why not.
std::string refusalReason(std::string_view url) {
    std::size_t schemeLength = 0;
    if (startsWithNoCase(url, "http://"))
        schemeLength = 7;
    else if (startsWithNoCase(url, "https://"))
        schemeLength = 8;
    else
        return "only http:// and https:// links are opened";
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return "it contains whitespace or control characters";
    }
    std::string_view authority = url.substr(schemeLength);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.empty() || authority.front() == ':') return "it names no host";
    return {};
}

bool spawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &noSignals);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Its own session: the browser must not die with the game's terminal.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        spdlog::warn("Application.OpenURL: could not start {}: {}", args[0], std::strerror(rc));
        return false;
    }
    // Reap it when it ends so no zombie is left behind; xdg-open may live as long as the browser.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

// ---- reachability -----------------------------------------------------------------------------------

NetworkReachability Application::internetReachability() {
    if (state().reachabilityOverride) return *state().reachabilityOverride;
    const auto addresses = detail::ReadInterfaceAddresses();
    return detail::ClassifyReachability(addresses);
}

void Application::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    state().reachabilityOverride = reachability;
}

// ---- links ------------------------------------------------------------------------------------------

bool Application::OpenURL(const std::string& url) {
    if (const std::string why = refusalReason(url); !why.empty()) {
        spdlog::warn("Application.OpenURL: refused \"{}\": {}", printable(url), why);
        return false;
    }
    const std::vector<std::string> argv = {"xdg-open", url};
    // Copied so an opener that replaces itself while running stays alive.
    const UrlOpener opener = state().urlOpener;
    return opener ? opener(argv) : spawnDetached(argv);
}

void Application::SetUrlOpener(UrlOpener opener) {
    state().urlOpener = std::move(opener);
}

// ---- sleep timeout, focus, quit ---------------------------------------------------------------------

void Application::SetSleepTimeout(int timeout) {
    if (timeout != SleepTimeout::NeverSleep && timeout != SleepTimeout::SystemSetting && timeout <= 0) {
        spdlog::warn("Application.SetSleepTimeout: ignoring {}; use NeverSleep, SystemSetting or seconds > 0",
                     timeout);
        return;
    }
    state().sleepTimeout = timeout;
}

int Application::sleepTimeout() {
    return state().sleepTimeout;
}

bool Application::isFocused() {
    return state().focused;
}

void Application::NotifyFocus(bool focused) {
    auto& s = state();
    if (s.focused == focused) return;
    s.focused = focused;
    const std::uint64_t generation = ++s.focusGeneration;
    // Behaviours hear it first, as their OnApplicationFocus/OnApplicationPause messages.
    if (Engine::Exists()) {
        std::vector<Ref<Behaviour>> live;
        for (const auto& object : AllGameObjects())
            for (const auto& component : object->components())
                if (auto* b = dynamic_cast<Behaviour*>(component.get()); b && b->isActiveAndEnabled())
                    live.emplace_back(b);
        for (const auto& ref : live) {
            if (ref && ref->isActiveAndEnabled() && !ref->IsDestroying()) ref->OnApplicationFocus(focused);
            if (s.focusGeneration != generation) return;
            if (ref && ref->isActiveAndEnabled() && !ref->IsDestroying()) ref->OnApplicationPause(!focused);
            if (s.focusGeneration != generation) return;
        }
    }
    // Listeners may add or remove listeners, or report focus again, while this runs: work on a copy,
    // skip any removed meanwhile, and stop once a newer change has been delivered.
    const auto listeners = s.focusListeners;
    for (const auto& listener : listeners) {
        if (s.focusGeneration != generation) return;
        const bool stillThere = std::any_of(s.focusListeners.begin(), s.focusListeners.end(),
                                            [&](const FocusListener& l) { return l.id == listener.id; });
        if (stillThere && listener.call.IsAlive()) listener.call(focused);
    }
}

int Application::AddFocusListener(FocusCallback listener) {
    auto& s = state();
    const int id = s.nextListenerId++;
    s.focusListeners.push_back({id, std::move(listener)});
    return id;
}

void Application::RemoveFocusListener(int id) {
    std::erase_if(state().focusListeners, [id](const FocusListener& l) { return l.id == id; });
}

void Application::Quit() {
    if (!state().quitRequested) spdlog::info("Application.Quit: quit requested");
    state().quitRequested = true;
}

bool Application::quitRequested() {
    return state().quitRequested;
}

void Application::ResetForTests() {
    auto& s = state();
    const std::uint64_t generation = s.focusGeneration + 1;
    const int nextId = s.nextListenerId;
    s = State{};
    // Keep counting: an id or a dispatch from before the reset must not match anything after it.
    s.focusGeneration = generation;
    s.nextListenerId = nextId;
}

}  // namespace platform

namespace platform {
namespace {
// Overrides and listeners belong to one engine's run; the next engine starts clean.
const int kResetWithEngine = ClassState::OnReset([] { Application::ResetForTests(); });
}  // namespace
}  // namespace platform
