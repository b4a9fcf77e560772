#pragma once
// The text form of a scenario: one command per line, `#` starts a comment (outside quotes), blank lines
// are skipped. Names (scenes, objects, keys, ad units) may be bare words or quoted; texts (log lines,
// labels, string preferences, typed text, links) are always quoted, with \" and \\ as escapes. The whole
// script is read before anything runs, so a typo on the last line does not leave a half-run world behind.
//
// Commands (<object> is a name or a path such as Canvas/Shop/BuyButton; a leading / starts at a root):
//   load <scene>                     load a registered scene now
//   wait <seconds>                   advance the clock frame by frame
//   step [<frames>]                  advance one frame (or that many)
//   press <object>                   tap the object's button through the UI hit test
//   type <object> "text" [enter]     type into the object's input field (focusing it first); enter ends
//                                    the edit as the Enter key does
//   stick <x> <y>                    hold the joystick axes (-1 to 1)
//   key <name> [down|up|tap]         a key of the keyboard feed (tap: down for one frame, then up)
//   online | offline                 the reachability the machine reports
//   fill <ad unit> on|off            whether the ad unit id fills
//   deliver                          hand every pending SDK answer to its callback
//   close-ad earned|dismissed        close the full-screen ad on screen (earned: watched to the end)
//   pref int <key> = <n>             store a preference
//   pref string <key> = "text"
//   date YYYY-MM-DD                  the calendar's today
//   days +N | days -N                move the calendar's today by whole days
//   steer <mover> to <object> [straight] [jumping]
//   steer <mover> to nearest <name> [in <object>] [straight] [jumping]
//                                    from now on, before every frame, point the stick from the mover toward
//                                    the object (or the nearest active one of that name or name* prefix,
//                                    below the object given with in, never one the mover carries) along the
//                                    nav mesh path or straight; jumping taps Space when something solid
//                                    stands just ahead
//   steer off                        stop steering and let the stick rest
// Expectations, checked at once or, with `until <seconds> expect ...`, retried frame by frame that long:
//   expect pref int <key> == <n>     the stored int
//   expect pref string <key> == "text"
//   expect no pref <key>             the key holds nothing
//   expect label <object> == "text"  the object's Text, without its rich-text tags
//   expect active <object>           active in the hierarchy (inactive: not)
//   expect inactive <object>
//   expect shown <object>            active, fully opaque and taking taps through its canvas groups (a
//                                    panel shown by its view); hidden: inactive, or faded out to nothing
//   expect hidden <object>
//   expect log "line"                a log line, exactly
//   expect event <name> [param <p> == <value>]   an analytics event of this session
//   expect scene <scene>             the active scene
//   expect link "url"                a link the game opened in the browser (recorded, never launched)
//   expect count <name> [in <object>] == <n>   active objects of that name or name* prefix (below the object)
//   expect touching <object> <object>          their UI-space trigger volumes (Collider2D) overlap
//   expect near <object> <object> [within <m>]  their positions lie within m metres (1.5 by default)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/testing/ScenarioSteering.h"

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
    Type,
    Steer,
    SteerOff,
    // Expectations from here on.
    ExpectPrefInt,
    ExpectPrefString,
    ExpectLabel,
    ExpectActive,
    ExpectInactive,
    ExpectLog,
    ExpectEvent,
    ExpectScene,
    ExpectPrefAbsent,
    ExpectShown,
    ExpectHidden,
    ExpectLink,
    ExpectCount,
    ExpectTouching,
    ExpectNear,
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
    float seconds = 0;  // also the metres of expect near
    float x = 0, y = 0;
    bool on = false;  // fill on, ad closed as earned, typing ended with Enter
    KeyCode key = KeyCode::None;
    KeyAction keyAction = KeyAction::Tap;
    ScenarioSteer steer;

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
