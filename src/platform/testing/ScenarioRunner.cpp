/*
 * Runs a parsed scenario against a TestWorld and explains the first command that fails. Run hands
 * commands in order to Execute, which performs actions itself and passes expectations to Check,
 * once or repeatedly until a time limit. All of these report the same way: an empty string means
 * success, any other text is the reason and ends the run. Steering works beside the commands,
 * through a hook that the world calls before a frame, so it goes on while later commands let time
 * pass. The free functions at the end build a world for a single run.
 */
#include "platform/testing/ScenarioRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <variant>

#include "platform/core/Application.h"
#include "platform/core/Calendar.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sandbox.h"
#include "platform/sdk/firebase/AnalyticsLog.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace platform {

namespace {

GameObject* FindObject(std::string_view nameOrPath) {
    return FindScenarioObject(nameOrPath);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Names the stored type as well as the value, since a key holding the string "10" fails an int
// expectation of 10 and the value alone would not show why.
std::string DescribePref(const std::string& key) {
    const PrefValue* value = PlayerPrefs::Store().Find(key);
    if (!value) return key + " is not set";
    if (const auto* i = std::get_if<std::int32_t>(value)) return fmt::format("{} is the int {}", key, *i);
    if (const auto* f = std::get_if<float>(value)) return fmt::format("{} is the float {}", key, *f);
    // std::get throws for any type but string, so a type added to PrefValue needs its own branch
    // above.
    return key + " is the string " + Quoted(std::get<std::string>(*value));
}

// A panel is shown when it is active, fully opaque and takes taps through its canvas groups (as a view
// shows it); empty then, otherwise why not.
std::string WhyNotShown(const GameObject& object) {
    if (!object.activeInHierarchy()) return object.activeSelf() ? "a parent is inactive" : "it is inactive";
    const CanvasGroup::State state = CanvasGroup::EffectiveFor(object);
    // The limits leave room for rounding at the ends of a fade: up to 0.01 counts as gone, from
    // 0.99 as opaque. An alpha of 0.4 falls between and is reported as opacity 0.40.
    if (state.alpha <= 0.01f) return "its canvas group is faded out (alpha 0)";
    if (state.alpha < 0.99f) return fmt::format("its canvas group is at opacity {:.2f}", state.alpha);
    if (!state.blocksRaycasts) return "its canvas group lets taps through";
    return {};
}

// Hidden: inactive, or faded out to nothing (a hidden view).
bool IsHidden(const GameObject& object) {
    // Not the opposite of being shown: a panel at alpha 0.5, or an opaque one that lets taps
    // through, is neither, so both expectations fail on it.
    return !object.activeInHierarchy() || CanvasGroup::EffectiveFor(object).alpha <= 0.01f;
}

std::string CheckLog(const std::string& line) {
    // This test alone decides; what follows only looks for something useful to put in the report.
    if (Debug::WasLogged(line)) return {};
    const auto& lines = Debug::Captured();
    // Takes the first captured line that contains the wanted text or lies within it: expecting
    // "Shown" points to "Interstitial Shown". Empty lines are passed over, as an empty text is
    // found in every string.
    for (const auto& captured : lines)
        if (captured.text.find(line) != std::string::npos || line.find(captured.text) != std::string::npos)
            if (!captured.text.empty()) return "not logged exactly; nearest line: " + Quoted(captured.text);
    if (lines.empty()) return "not logged; nothing was logged";
    return fmt::format("not logged ({} lines, the last: {})", lines.size(), Quoted(lines.back().text));
}

// Numbers compare as written in listings ("3", "0.5"), texts as they are.
std::string ParameterText(const sdk::firebase::StoredParameter& parameter) {
    using Kind = sdk::firebase::StoredParameter::Kind;
    return parameter.kind == Kind::Text ? parameter.text : parameter.ValueText();
}

// One fitting event is enough, wherever it stands in the session. Events with the right name but
// another value are gathered in `valuesSeen`, so the report can list what was logged instead.
std::string CheckEvent(const ScenarioCommand& command) {
    const auto events = sdk::firebase::AnalyticsLog::CurrentSession();
    int matches = 0;
    std::string valuesSeen;
    for (const auto& event : events) {
        if (event.name != command.name) continue;
        ++matches;
        // Without a parameter the name alone satisfies the expectation.
        if (!command.parameter) return {};
        const auto* parameter = event.Find(*command.parameter);
        if (parameter && ParameterText(*parameter) == command.value) return {};
        if (!valuesSeen.empty()) valuesSeen += ", ";
        valuesSeen += parameter ? Quoted(ParameterText(*parameter)) : std::string("none");
    }
    // Getting here with matches means a parameter was asked for, as otherwise the first match
    // would have returned; that is why it can be dereferenced.
    if (matches > 0)
        return fmt::format("{} was logged {} time(s) with {}: {}", Quoted(command.name), matches,
                           *command.parameter, valuesSeen);
    std::string recent;
    // Lists at most the last five: with 8 events it starts at index 3. The size test keeps the
    // unsigned subtraction from wrapping round.
    const std::size_t first = events.size() > 5 ? events.size() - 5 : 0;
    for (std::size_t i = first; i < events.size(); ++i)
        recent += (recent.empty() ? "" : ", ") + events[i].name;
    if (events.empty()) return "no " + Quoted(command.name) + " event; no events in this session";
    return fmt::format("no {} event; {} events in this session, the last: {}", Quoted(command.name),
                       events.size(), recent);
}

}  // namespace

std::string ScenarioResult::Describe() const {
    if (passed) return fmt::format("passed ({} commands)", commandsRun);
    if (line == 0) return message;
    return fmt::format("line {}: `{}`: {}", line, command, message);
}

ScenarioRunner::ScenarioRunner(TestWorld& world) : world_(world) {
    // The hook captures this runner's address, so the runner must stay where it is and take the
    // hook back before it goes.
    world_.SetBeforeFrame([this] { steering_.Apply(); });
}

ScenarioRunner::~ScenarioRunner() {
    // The hook goes first, so no later frame can call into a destroyed runner. Steering is stopped
    // only while an engine still exists.
    world_.SetBeforeFrame({});
    if (Engine::Exists()) steering_.Stop();
}

ScenarioResult ScenarioRunner::Run(std::string_view source) {
    return Run(ScenarioScript::Parse(source));
}

ScenarioResult ScenarioRunner::Run(const ScenarioScript& script) {
    ScenarioResult result;
    // Checked before anything runs: a malformed last line means that not even the first command is
    // carried out.
    if (const auto& error = script.error()) {
        result.passed = false;
        result.line = error->line;
        result.command = error->text;
        result.message = "malformed: " + error->message;
        return result;
    }
    for (const ScenarioCommand& command : script.commands()) {
        std::string problem = Execute(command);
        if (!problem.empty()) {
            result.passed = false;
            result.line = command.line;
            result.command = command.text;
            result.message = std::move(problem);
            return result;
        }
        // Counts completed commands only; when the third one fails the result says 2.
        ++result.commandsRun;
    }
    return result;
}

ScenarioResult ScenarioRunner::RunFile(const std::filesystem::path& file) {
    // Binary mode passes line ends on unchanged; the parser treats a carriage return as a space.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ScenarioResult result;
        result.passed = false;
        // `line` stays 0, so Describe prints this message alone.
        result.message = "cannot read the scenario file " + file.string();
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Run(text.str());
}

std::string ScenarioRunner::Execute(const ScenarioCommand& command) {
    // Expectations leave here, so the switch below deals with actions only.
    if (command.IsExpectation()) {
        if (!command.until) return Check(command);
        std::string last;
        // `last` is overwritten by each check, so a timeout reports what was found at the latest
        // one and not at the start.
        const bool held = world_.AdvanceUntil(
            [&] {
                last = Check(command);
                return last.empty();
            },
            *command.until);
        return held ? std::string() : fmt::format("still not so after {} s: {}", *command.until, last);
    }
    switch (command.op) {
        case ScenarioOp::Load:
            // Asked first so that a misspelt scene becomes a failure of this line with a clear
            // reason.
            if (!SceneManager::HasScene(command.name))
                return "no scene named " + command.name + " is registered";
            world_.LoadScene(command.name);
            return {};
        case ScenarioOp::Wait:
            world_.Advance(command.seconds);
            return {};
        case ScenarioOp::Step:
            for (int i = 0; i < command.frames; ++i) world_.Step();
            return {};
        case ScenarioOp::Press:
            return Press(command.name);
        case ScenarioOp::Stick:
            // Nothing here sets the axes back afterwards; a script lets go of the stick with
            // `stick 0 0`.
            Input::SetVirtualAxis("Horizontal", command.x);
            Input::SetVirtualAxis("Vertical", command.y);
            return {};
        case ScenarioOp::Key:
            // A tap holds the key for one frame so the game sees both the press and the release.
            if (command.keyAction != KeyAction::Up) Input::SetVirtualKey(command.key, true);
            // Only a tap advances a frame. Down just sets the key and Up just clears it, so the
            // script itself decides how long a key is held.
            if (command.keyAction == KeyAction::Tap) world_.Step();
            if (command.keyAction != KeyAction::Down) Input::SetVirtualKey(command.key, false);
            return {};
        case ScenarioOp::Online:
            Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
            return {};
        case ScenarioOp::Offline:
            Application::SetReachabilityOverride(NetworkReachability::NotReachable);
            return {};
        case ScenarioOp::Fill:
            sdk::Sandbox::Current().SetFill(command.name, command.on);
            return {};
        case ScenarioOp::Deliver:
            world_.DeliverSdk();
            return {};
        case ScenarioOp::CloseAd:
            // Closing an ad that is not there fails the script, which catches a scenario that is
            // out of step with the game.
            if (!sdk::Sandbox::Current().IsShowingAd()) return "no full-screen ad is on screen";
            sdk::Sandbox::Current().CloseShownAd(command.on);
            return {};
        case ScenarioOp::SetPrefInt:
            PlayerPrefs::SetInt(command.name, command.number);
            return {};
        case ScenarioOp::SetPrefString:
            PlayerPrefs::SetString(command.name, command.value);
            return {};
        case ScenarioOp::SetDate:
            // Dereferenced without a test because the parser has already turned down dates that
            // ParseIso cannot read. A command built by other means must keep that rule.
            Calendar::SetToday(*Date::ParseIso(command.value));
            return {};
        case ScenarioOp::MoveDays:
            Calendar::MoveDays(command.number);
            return {};
        case ScenarioOp::Type:
            return Type(command);
        case ScenarioOp::Steer: {
            GameObject* mover = FindObject(command.steer.mover);
            if (!mover) return "no object named " + command.steer.mover + " to steer";
            // With `nearest` the target names a group, and having no such object at this moment is
            // not an error. A single target must exist now.
            if (!command.steer.nearest && !FindObject(command.steer.target))
                return "no object named " + command.steer.target + " to steer to";
            if (!command.steer.within.empty() && !FindObject(command.steer.within))
                return "no object named " + command.steer.within;
            // Reached only once the names have been resolved, so a failing `steer` leaves any
            // steering already under way as it was.
            steering_.Start(command.steer);
            return {};
        }
        case ScenarioOp::SteerOff:
            steering_.Stop();
            return {};
        default:
            // An action added to ScenarioOp without a case above ends the run with this text.
            return "internal: command without an action";
    }
}

std::string ScenarioRunner::Check(const ScenarioCommand& command) {
    switch (command.op) {
        case ScenarioOp::ExpectPrefInt: {
            const PrefValue* value = PlayerPrefs::Store().Find(command.name);
            // get_if yields null for another stored type, so a float 10 does not satisfy an int
            // expectation of 10.
            const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
            return number && *number == command.number ? std::string() : DescribePref(command.name);
        }
        case ScenarioOp::ExpectPrefString: {
            const PrefValue* value = PlayerPrefs::Store().Find(command.name);
            const auto* text = value ? std::get_if<std::string>(value) : nullptr;
            return text && *text == command.value ? std::string() : DescribePref(command.name);
        }
        case ScenarioOp::ExpectLabel: {
            GameObject* object = FindObject(command.name);
            if (!object) return "no object named " + command.name;
            const Text* label = object->GetComponent<Text>();
            if (!label) return command.name + " has no Text";
            if (label->plainText() == command.value) return {};
            return command.name + " reads " + Quoted(label->plainText());
        }
        case ScenarioOp::ExpectActive:
        case ScenarioOp::ExpectInactive: {
            GameObject* object = FindObject(command.name);
            if (!object) return "no object named " + command.name;
            const bool wantActive = command.op == ScenarioOp::ExpectActive;
            if (object->activeInHierarchy() == wantActive) return {};
            // Switched on itself yet not active in the hierarchy means that the cause lies further
            // up, and the report says so.
            if (wantActive)
                return command.name +
                       (object->activeSelf() ? " is switched on but a parent is inactive" : " is inactive");
            return command.name + " is active";
        }
        case ScenarioOp::ExpectShown:
        case ScenarioOp::ExpectHidden: {
            GameObject* object = FindObject(command.name);
            if (!object) return "no object named " + command.name;
            const std::string why = WhyNotShown(*object);
            if (command.op == ScenarioOp::ExpectShown)
                return why.empty() ? std::string() : command.name + " is hidden: " + why;
            // Past this test the object is at least partly visible. An empty `why` then means
            // fully shown; at alpha 0.4 the report reads "is partly visible: its canvas group is
            // at opacity 0.40".
            if (IsHidden(*object)) return {};
            return command.name + (why.empty() ? " is shown" : " is partly visible: " + why);
        }
        case ScenarioOp::ExpectLog:
            return CheckLog(command.name);
        case ScenarioOp::ExpectEvent:
            return CheckEvent(command);
        case ScenarioOp::ExpectScene: {
            const std::string& active = SceneManager::GetActiveScene().name();
            return active == command.name ? std::string() : "the active scene is " + active;
        }
        case ScenarioOp::ExpectPrefAbsent:
            // A value of any type counts as present.
            return PlayerPrefs::HasKey(command.name) ? DescribePref(command.name) : std::string();
        case ScenarioOp::ExpectLink: {
            const auto& links = world_.OpenedLinks();
            // The whole link has to match; part of an address is not enough.
            if (std::find(links.begin(), links.end(), command.name) != links.end()) return {};
            if (links.empty()) return "no link was opened";
            std::string opened;
            for (const auto& link : links) opened += (opened.empty() ? "" : ", ") + Quoted(link);
            return "the links opened were " + opened;
        }
        case ScenarioOp::ExpectCount:
            return CheckCount(command);
        case ScenarioOp::ExpectTouching:
            return CheckTouching(command);
        case ScenarioOp::ExpectNear: {
            GameObject* a = FindObject(command.name);
            GameObject* b = FindObject(command.value);
            if (!a) return "no object named " + command.name;
            if (!b) return "no object named " + command.value;
            const float d = Vec3::Distance(a->transform().position(), b->transform().position());
            // For this command `seconds` holds a distance in metres, 1.5 unless the script gives
            // another. A distance equal to the limit passes.
            if (d <= command.seconds) return {};
            return fmt::format("they are {:.2f} m apart", d);
        }
        default:
            return "internal: not an expectation";
    }
}

std::string ScenarioRunner::CheckCount(const ScenarioCommand& command) {
    const GameObject* within = nullptr;
    // A missing container is a failure, even when the expected count is 0; otherwise a misspelt
    // name would pass as "none there".
    if (command.parameter) {
        within = FindObject(*command.parameter);
        if (!within) return "no object named " + *command.parameter;
    }
    int count = 0;
    for (const auto& object : Engine::Current().Objects()) {
        // Objects that are being destroyed or are inactive do not count, so a coin taken this
        // frame is already left out.
        if (object->IsDestroying() || !ScenarioNameMatches(command.name, object->name) ||
            !object->activeInHierarchy())
            continue;
        // True from the start when no container was named. Otherwise the walk goes up the parents:
        // for a Coin on a Shelf in a Room it meets Shelf, then Room, and counts the coin for `in
        // Room`. It begins at the parent, so the container does not count itself.
        bool below = !within;
        for (const Transform* p = object->transform().parent(); p && !below; p = p->parent())
            below = p == &within->transform();
        if (below) ++count;
    }
    if (count == command.number) return {};
    return fmt::format("{} active {} {}", count, command.name,
                       command.parameter ? "below " + *command.parameter : std::string("in the scene"));
}

std::string ScenarioRunner::CheckTouching(const ScenarioCommand& command) {
    // Both entries are filled by the loop or the method has returned, so they can be dereferenced
    // after it.
    const Collider2D* colliders[2] = {};
    const std::string* names[2] = {&command.name, &command.value};
    for (int i = 0; i < 2; ++i) {
        GameObject* object = FindObject(*names[i]);
        if (!object) return "no object named " + *names[i];
        if (!object->activeInHierarchy()) return *names[i] + " is inactive";
        colliders[i] = object->GetComponent<Collider2D>();
        if (!colliders[i]) return *names[i] + " has no Collider2D";
        if (!colliders[i]->enabled()) return *names[i] + "'s Collider2D is off";
    }
    if (colliders[0]->IsTouching(*colliders[1])) return {};
    const Rect a = colliders[0]->bounds(), b = colliders[1]->bounds();
    // Gives the horizontal spans only: a box at x 10 with width 20 reads "10 to 30".
    return fmt::format("they do not overlap: {} spans x {:.0f} to {:.0f}, {} x {:.0f} to {:.0f}",
                       command.name, a.x, a.x + a.width, command.value, b.x, b.x + b.width);
}

std::string ScenarioRunner::Type(const ScenarioCommand& command) {
    GameObject* object = FindObject(command.name);
    if (!object) return "no object named " + command.name;
    // The states that would keep a user from typing are turned into failures before the field is
    // touched.
    if (!object->activeInHierarchy()) return command.name + " is inactive";
    auto* field = object->GetComponent<InputField>();
    if (!field) return command.name + " has no InputField";
    if (!field->IsInteractable()) return command.name + " is not interactable";
    field->Type(command.value);
    // `enter` reaches a single-line field as a typed newline. Other fields are ended by
    // deactivating them, so no newline is added to their text.
    if (command.on) {
        if (field->lineType == InputLineType::SingleLine)
            field->Type("\n");
        else
            field->DeactivateInputField();
    }
    return {};
}

std::string ScenarioRunner::Press(const std::string& name) {
    GameObject* object = FindObject(name);
    if (!object) return "no object named " + name;
    if (!object->activeInHierarchy()) return name + " is inactive";
    auto* button = object->GetComponent<Button>();
    if (!button) return name + " has no Button";
    if (!button->IsInteractable()) return name + " is not interactable";
    // The click can fail although the button is interactable, for instance when something covers
    // it. The hit test below does not click again; it only finds out what lies at the button's
    // centre, to name it in the report.
    if (world_.Click(*button)) return {};
    const auto* rect = button->GetComponent<RectTransform>();
    if (!rect) return "the click on " + name + " did not go through";
    const Graphic* hit = UI::HitTest(rect->GetScreenRect().center());
    if (!hit) return "the tap at the centre of " + name + " hit nothing that takes input";
    return "the tap at the centre of " + name + " landed on " + hit->gameObject().name;
}

ScenarioResult RunScenario(std::string_view source, const ScenarioSetup& setup) {
    // The world comes first because `setup` registers scenes on the engine it brings.
    TestWorld world;
    if (setup) setup();
    // The temporary runner is destroyed before `world`, which its destructor still needs.
    return ScenarioRunner(world).Run(source);
}

ScenarioResult RunScenarioFile(const std::filesystem::path& file, const ScenarioSetup& setup) {
    TestWorld world;
    // Runs before the file is opened, so `setup` has taken effect even when the file cannot be
    // read.
    if (setup) setup();
    return ScenarioRunner(world).RunFile(file);
}

}  // namespace platform
