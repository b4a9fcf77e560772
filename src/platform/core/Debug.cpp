/*
 * Sends each message through one function to two independent outputs, the spdlog sink and an
 * in-memory list, each with its own switch. The switches and the list are process-wide, and
 * turning capture off keeps the lines already held until ClearCaptured.
 */
#include "platform/core/Debug.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace platform {

namespace {
// The capture is bounded so a long headless run cannot grow without end.
constexpr std::size_t kMaxCaptured = 200000;
struct State {
    bool capture = false;
    bool echo = true;
    std::vector<LogLine> lines;
};
State& state() {
    static State s;
    return s;
}
void Write(LogLevel level, std::string_view message) {
    auto& s = state();
    if (s.echo) {
        switch (level) {
            case LogLevel::Info:
                // The message goes in as an argument, so braces in it are not read as format
                // fields.
                spdlog::info("{}", message);
                break;
            case LogLevel::Warning:
                spdlog::warn("{}", message);
                break;
            case LogLevel::Error:
                spdlog::error("{}", message);
                break;
        }
    }
    if (s.capture) {
        // At 200000 lines the oldest 100000 go in one erase, so the cost of shifting the rest
        // comes once per 100000 lines instead of on every new one.
        if (s.lines.size() >= kMaxCaptured)
            s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCaptured / 2);
        s.lines.push_back({level, std::string(message)});
    }
}
}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::SetCapture(bool on) {
    state().capture = on;
}
// This is the live list, not a snapshot: later logging can invalidate iterators into it.
const std::vector<LogLine>& Debug::Captured() {
    return state().lines;
}
void Debug::ClearCaptured() {
    state().lines.clear();
}
void Debug::SetEcho(bool on) {
    state().echo = on;
}

bool Debug::WasLogged(std::string_view text) {
    return CountLogged(text) > 0;
}

// Compares the whole text and ignores the level; lines already dropped by the cap are not counted.
int Debug::CountLogged(std::string_view text) {
    const auto& lines = state().lines;
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace platform
