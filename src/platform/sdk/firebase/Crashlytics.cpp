// Crashlytics
//   1. process-wide state: the switch, breadcrumbs, custom keys, the report folder (the terminate handler
//      may run after the engine is gone, so nothing here lives in the engine)
//   2. the report writer
//   3. the terminate handler
#include "platform/sdk/firebase/Crashlytics.h"

#include <deque>
#include <exception>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/core/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/DataDir.h"
#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::firebase {

namespace {

constexpr std::size_t kMaxBreadcrumbs = 64;

struct State {
    std::mutex mutex;
    bool enabled = false;
    std::terminate_handler previous = nullptr;
    std::deque<std::string> breadcrumbs;
    std::map<std::string, std::string, std::less<>> keys;
    std::filesystem::path folder;  // cached while an engine runs
};

// Built on first use, so it is ready whichever function comes first.
State& state() {
    static State s;
    return s;
}

void ResetState() {
    // This call takes the mutex itself, so it must finish before the lock below; the mutex is not
    // recursive.
    Crashlytics::SetReportUncaughtExceptionsAsFatal(false);
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.breadcrumbs.clear();
    s.keys.clear();
    s.folder.clear();
}

// The static initializer registers ResetState once per process. The functions that change the
// state call this first, so what they set is cleared on the next reset.
void EnsureResetRegistered() {
    static const int id = ClassState::OnReset(ResetState);
    (void)id;
}

// Tries the live engine's folder first, then the one cached when reporting was switched on, then a
// fresh lookup; empty when all three fail. It takes no lock because callers may already hold the
// mutex, so adding one here would deadlock.
std::filesystem::path CurrentFolder() {
    if (auto* rt = detail::SdkRuntime::Find()) {
        const auto dir = rt->DataDir();
        if (!dir.empty()) return dir / "crashes";
    }
    auto& s = state();
    if (!s.folder.empty()) return s.folder;
    if (auto dir = platform::DataDir::Resolve()) return *dir / "crashes";
    return {};
}

std::string DescribeCurrentException() {
    std::exception_ptr e = std::current_exception();
    if (!e) return "std::terminate called without an active exception";
    // An exception_ptr reveals nothing about its content, so it is rethrown to be caught by type.
    // typeid on the reference gives the thrown type, not std::exception, in the spelling of the
    // compiler's library.
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return fmt::format("uncaught exception of type {}: {}", typeid(ex).name(), ex.what());
    } catch (...) {
        return "uncaught exception of an unknown type";
    }
}

[[noreturn]] void OnTerminate() {
    Crashlytics::WriteCrashReport("fatal", DescribeCurrentException());
    auto previous = state().previous;
    // The comparison prevents endless recursion if this handler was itself saved as the previous
    // one. A terminate handler must not return, so abort follows when there is no previous handler
    // or it comes back.
    if (previous && previous != &OnTerminate) previous();
    std::abort();
}

}  // namespace

void Crashlytics::SetReportUncaughtExceptionsAsFatal(bool enabled) {
    EnsureResetRegistered();
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Without this return, enabling twice would save OnTerminate as its own predecessor and lose
    // the handler to restore.
    if (enabled == s.enabled) return;
    s.enabled = enabled;
    if (enabled) {
        // Cached now, because at the time of the crash the engine may no longer be there to ask.
        s.folder = CurrentFolder();
        s.previous = std::set_terminate(&OnTerminate);
    } else {
        std::set_terminate(s.previous);
        s.previous = nullptr;
    }
}

bool Crashlytics::ReportUncaughtExceptionsAsFatal() {
    return state().enabled;
}

void Crashlytics::Log(std::string_view message) {
    EnsureResetRegistered();
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.breadcrumbs.emplace_back(message);
    while (s.breadcrumbs.size() > kMaxBreadcrumbs) s.breadcrumbs.pop_front();
}

void Crashlytics::SetCustomKey(std::string_view key, std::string_view value) {
    EnsureResetRegistered();
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Setting a key again replaces its value; keys appear in the report in sorted order.
    s.keys[std::string(key)] = std::string(value);
}

// The enabled switch is not consulted, so non-fatal reports are written even when fatal reporting
// is off.
std::optional<std::filesystem::path> Crashlytics::LogException(std::string_view what) {
    return WriteCrashReport("non-fatal", what);
}

std::filesystem::path Crashlytics::ReportFolder() {
    return CurrentFolder();
}

std::optional<std::filesystem::path> Crashlytics::WriteCrashReport(std::string_view kind,
                                                                   std::string_view reason) {
    auto& s = state();
    // A crash on another thread while the lock is held must still get its report out.
    std::unique_lock lock(s.mutex, std::try_to_lock);
    // Works with or without the lock obtained above; when it was obtained, it is held until the
    // report is finished.
    const std::filesystem::path folder = CurrentFolder();
    if (folder.empty()) {
        Debug::LogError("Crashlytics: no data folder; the crash report is not written");
        return std::nullopt;
    }
    std::error_code ec;
    // The error is not examined here: if the folder could not be made, opening the file below
    // fails and is reported there.
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path file;
    // Takes the lowest free number, so with crash-1.txt and crash-2.txt present the report becomes
    // crash-3.txt.
    for (int n = 1; n < 100000; ++n) {
        file = folder / fmt::format("crash-{}.txt", n);
        if (!std::filesystem::exists(file, ec)) break;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        Debug::LogError(fmt::format("Crashlytics: cannot write {}", file.string()));
        return std::nullopt;
    }
    out << "Wobblecrest crash report\n";
    out << "kind: " << kind << '\n';
    out << "reason: " << reason << '\n';
    // Time and frame are read only while an engine exists, since a crash may come before or after
    // its life.
    if (Engine::Exists())
        out << fmt::format("engine time: {:.3f} s unscaled, frame {}\n", Time::unscaledTimeAsDouble(),
                           Time::frameCount());
    else
        out << "engine time: no engine running\n";
    out << "custom keys:\n";
    for (const auto& [k, v] : s.keys) out << "  " << k << " = " << v << '\n';
    out << "breadcrumbs (oldest first):\n";
    for (const auto& line : s.breadcrumbs) out << "  " << line << '\n';
    // Flushing first brings buffered write errors, such as a full disk, into the stream state, so
    // a path is returned only if the stream accepted the whole report.
    out.flush();
    if (!out) {
        Debug::LogError(fmt::format("Crashlytics: writing {} failed", file.string()));
        return std::nullopt;
    }
    return file;
}

}  // namespace platform::sdk::firebase
