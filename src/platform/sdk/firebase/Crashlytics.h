#pragma once
// The simulated Crashlytics: with fatal reporting on, an uncaught exception (std::terminate) writes a crash
// report into <data folder>/crashes/ before the process aborts. The writer is callable directly (tests, and
// the app's own fatal paths).
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::sdk::firebase {

class Crashlytics {
  public:
    // Installs (true) or removes (false) the terminate handler that writes the report.
    static void SetReportUncaughtExceptionsAsFatal(bool enabled);
    static bool ReportUncaughtExceptionsAsFatal();
    // Breadcrumb kept for the next report (the last 64 lines).
    static void Log(std::string_view message);
    static void SetCustomKey(std::string_view key, std::string_view value);
    // A non-fatal report ("kind: non-fatal").
    static std::optional<std::filesystem::path> LogException(std::string_view what);

    // Writes crash-<n>.txt with the kind, the reason, engine time and frame, custom keys and breadcrumbs.
    // Returns the file, or nullopt (with an error line) when it could not be written.
    static std::optional<std::filesystem::path> WriteCrashReport(std::string_view kind,
                                                                 std::string_view reason);
    static std::filesystem::path ReportFolder();
};

}  // namespace platform::sdk::firebase
