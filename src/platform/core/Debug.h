#pragma once
// Debug log: every line goes to the log sink (spdlog) and, while capture is on, to an in-memory list
// that tests read.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
  public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    static void SetCapture(bool on);
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    // True when some captured line equals text exactly.
    static bool WasLogged(std::string_view text);
    static int CountLogged(std::string_view text);
    // Send lines to the sink as well (off keeps test output quiet).
    static void SetEcho(bool on);
};

}  // namespace platform
