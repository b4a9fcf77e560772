#pragma once
// The text form of a scenario: one command per line, `#` starts a comment (outside quotes), blank lines
// are skipped. Names (scenes, objects, keys, ad units) may be bare words or quoted; texts (log lines,
// labels, string preferences) are always quoted, with \" and \\ as escapes. The whole script is read
// before anything runs, so a typo on the last line does not leave a half-run world behind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

namespace platform {

enum class ScenarioOp {
    Load,
    Wait,
    Step,
    Press,
    Stick,
    Key,
    Online,
    Offline,
    Fill,
    Deliver,
    CloseAd,
    SetPrefInt,
    SetPrefString,
    SetDate,   // date YYYY-MM-DD: the calendar's today
    MoveDays,  // days +N / days -N
    ExpectPrefInt,
    ExpectPrefString,
    ExpectLabel,
    ExpectActive,
    ExpectInactive,
    ExpectLog,
    ExpectEvent,
    ExpectScene,
};

enum class KeyAction { Down, Up, Tap };

struct ScenarioCommand {
    ScenarioOp op = ScenarioOp::Step;
    int line = 0;
    std::string text;  // the command as written, without its comment
    // `until <seconds> expect ...`: the expectation is retried frame by frame for this long.
    std::optional<float> until;

    std::string name;   // scene, object, key name, ad unit, preference key, log line, event name
    std::string value;  // expected or stored text; the parameter value of an event
    std::optional<std::string> parameter;  // event parameter name
    std::int32_t number = 0;               // int preference
    int frames = 1;
    float seconds = 0;
    float x = 0, y = 0;
    bool on = false;  // fill on, ad closed as earned
    KeyCode key = KeyCode::None;
    KeyAction keyAction = KeyAction::Tap;

    bool IsExpectation() const;
};

struct ScenarioParseError {
    int line = 0;
    std::string text;
    std::string message;
};

class ScenarioScript {
  public:
    // The commands in order, or the first line that could not be read.
    static ScenarioScript Parse(std::string_view source);

    bool ok() const { return !error_; }
    const std::optional<ScenarioParseError>& error() const { return error_; }
    const std::vector<ScenarioCommand>& commands() const { return commands_; }

  private:
    std::vector<ScenarioCommand> commands_;
    std::optional<ScenarioParseError> error_;
};

}  // namespace platform
