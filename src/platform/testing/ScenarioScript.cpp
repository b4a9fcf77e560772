/*
 * Turns scenario text into a list of commands, or into one error for the first bad line. Parse
 * cuts the source into lines, Tokenize splits a line into words and quoted texts, and a Cursor
 * hands these to ParseCommand, which fills a ScenarioCommand. Any of them reports a problem by
 * throwing Malformed, caught per line in Parse. Ranges, dates and key names are checked here, so
 * whoever runs the commands can rely on them. ScenarioCommand's fields are shared between
 * commands, and what `name`, `value` or `on` means depends on `op`.
 */
#include "platform/testing/ScenarioScript.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/core/Date.h"

namespace platform {

namespace {

struct Token {
    std::string text;
    // Keeps a quoted "in" or "off" apart from the keyword of the same spelling.
    bool quoted = false;
};

// Thrown inside the parser only; Parse turns it into the error of its line.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool IsSpace(char c) {
    // Counting the carriage return as space lets files with Windows line ends parse like the
    // others.
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line into words and quoted texts; stops at a '#' that starts a word. `written` receives the
// line up to its comment, trimmed.
std::vector<Token> Tokenize(std::string_view line, std::string& written) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    // Marks where the last token ended, so trailing spaces and the comment can be cut from
    // `written`.
    std::size_t end = 0;
    while (true) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        // Tested only where a word would begin, so `Item#2` stays one word.
        if (i >= line.size() || line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            // Tells a text ended by its quote from one that ran out of line.
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // Only a quote or a backslash can be escaped: `"a\"b"` gives a"b, while `\n`
                    // is an error rather than being kept as it stands.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
                        throw Malformed("a backslash in quotes must be followed by \" or \\");
                    token.text += line[i++];
                    continue;
                }
                token.text += c;
            }
            if (!closed) throw Malformed("a quoted text is not closed");
            // `"a"b` is refused because it could be meant as one word or two; a comment may follow
            // the quote directly.
            if (i < line.size() && !IsSpace(line[i]) && line[i] != '#')
                throw Malformed("a quoted text must be followed by a space");
        } else {
            while (i < line.size() && !IsSpace(line[i])) {
                if (line[i] == '"') throw Malformed("a quote in the middle of the word '" + token.text + "'");
                token.text += line[i++];
            }
        }
        end = i;
        // An empty quoted text is a token too, so a script can expect an empty label.
        tokens.push_back(std::move(token));
    }
    // For `  wait 2  # pause` the cut ends after the 2 and the leading spaces go, which leaves
    // "wait 2". A line with only a comment gives an empty text.
    written = std::string(line.substr(0, end));
    const auto first = written.find_first_not_of(" \t\r");
    written = first == std::string::npos ? std::string() : written.substr(first);
    return tokens;
}

// Walks once through the tokens of a line. The reading methods take a token or throw, so a caller
// needs no checks of its own; Accept is the one that may decline and leave the token in place.
class Cursor {
  public:
    explicit Cursor(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool AtEnd() const { return next_ >= tokens_.size(); }
    const Token* Peek() const { return AtEnd() ? nullptr : &tokens_[next_]; }

    // A name: bare or quoted.
    std::string Name(const char* what) {
        if (AtEnd()) throw Malformed(std::string("missing ") + what);
        return tokens_[next_++].text;
    }
    // A text: must be quoted so spaces and keywords inside it are never misread.
    std::string Text(const char* what) {
        if (AtEnd()) throw Malformed(std::string("missing ") + what + " in quotes");
        const Token& token = tokens_[next_++];
        if (!token.quoted) throw Malformed(std::string(what) + " must be in quotes, found " + token.text);
        return token.text;
    }
    std::string Word(const char* what) {
        if (AtEnd()) throw Malformed(std::string("missing ") + what);
        const Token& token = tokens_[next_++];
        // Keywords and numbers must be bare, so quoting one by mistake is reported instead of
        // being read as a name.
        if (token.quoted) throw Malformed(std::string(what) + " must not be quoted");
        return token.text;
    }
    void Expect(std::string_view word) {
        if (AtEnd()) throw Malformed("missing '" + std::string(word) + "'");
        const Token& token = tokens_[next_++];
        if (token.quoted || token.text != word)
            throw Malformed("expected '" + std::string(word) + "', found '" + token.text + "'");
    }
    bool Accept(std::string_view word) {
        // On a mismatch the token stays for the next read. As a quoted word never matches, `steer
        // "off" to Door` steers an object called off, while `steer off` stops the steering.
        if (AtEnd() || tokens_[next_].quoted || tokens_[next_].text != word) return false;
        ++next_;
        return true;
    }
    float Float(const char* what) {
        const std::string word = Word(what);
        float value = 0;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word has to be used up: for "3s" the conversion stops at the s, which is an
        // error. The last test turns away "inf" and "nan", which from_chars accepts.
        if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value))
            throw Malformed(std::string(what) + " must be a number, found '" + word + "'");
        return value;
    }
    std::int64_t Integer(const char* what, std::int64_t min, std::int64_t max) {
        const std::string word = Word(what);
        std::int64_t value = 0;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // "12.5" stops at the dot and fails here, and so does a number too large for 64 bits.
        if (ec != std::errc() || ptr != word.data() + word.size())
            throw Malformed(std::string(what) + " must be a whole number, found '" + word + "'");
        // Both limits are allowed values. Callers that cast to 32 bits depend on this check to
        // lose nothing.
        if (value < min || value > max)
            throw Malformed(std::string(what) + " " + word + " is out of range (" + std::to_string(min) +
                            " to " + std::to_string(max) + ")");
        return value;
    }
    void End() {
        // Leftover words are an error, so an option that a command does not know cannot pass
        // unnoticed.
        if (!AtEnd()) throw Malformed("unexpected '" + tokens_[next_].text + "' at the end");
    }

  private:
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
};

// Reads what follows `expect`, for the plain form and for `until` alike. It checks the end of the
// line itself, so its callers must not read on.
void ParseExpectation(Cursor& in, ScenarioCommand& command) {
    const std::string what = in.Word("what to expect");
    if (what == "pref") {
        const std::string type = in.Word("preference type (int or string)");
        command.name = in.Name("preference key");
        in.Expect("==");
        if (type == "int") {
            command.op = ScenarioOp::ExpectPrefInt;
            command.number = static_cast<std::int32_t>(in.Integer("value", INT32_MIN, INT32_MAX));
        } else if (type == "string") {
            command.op = ScenarioOp::ExpectPrefString;
            command.value = in.Text("value");
        } else {
            throw Malformed("preference type must be int or string, found '" + type + "'");
        }
    } else if (what == "label") {
        command.op = ScenarioOp::ExpectLabel;
        command.name = in.Name("object name");
        in.Expect("==");
        command.value = in.Text("label text");
    } else if (what == "active" || what == "inactive") {
        command.op = what == "active" ? ScenarioOp::ExpectActive : ScenarioOp::ExpectInactive;
        command.name = in.Name("object name");
    } else if (what == "shown" || what == "hidden") {
        command.op = what == "shown" ? ScenarioOp::ExpectShown : ScenarioOp::ExpectHidden;
        command.name = in.Name("object name");
    } else if (what == "log") {
        command.op = ScenarioOp::ExpectLog;
        command.name = in.Text("log line");
    } else if (what == "event") {
        command.op = ScenarioOp::ExpectEvent;
        command.name = in.Name("event name");
        if (in.Accept("param")) {
            command.parameter = in.Name("parameter name");
            in.Expect("==");
            // Taken as text, bare or quoted: a number such as 3 is later compared with the event's
            // value as written, not as a number.
            command.value = in.Name("parameter value");
        }
    } else if (what == "scene") {
        command.op = ScenarioOp::ExpectScene;
        command.name = in.Name("scene name");
    } else if (what == "no") {
        in.Expect("pref");
        command.op = ScenarioOp::ExpectPrefAbsent;
        command.name = in.Name("preference key");
    } else if (what == "link") {
        command.op = ScenarioOp::ExpectLink;
        command.name = in.Text("link");
    } else if (what == "count") {
        command.op = ScenarioOp::ExpectCount;
        command.name = in.Name("object name");
        // The container stands before the `==`, as in `expect count Coin in Room == 3`. Without it
        // `parameter` stays unset and the whole scene is counted.
        if (in.Accept("in")) command.parameter = in.Name("object the counted ones lie below");
        in.Expect("==");
        // Zero is allowed and expects that no such object is active.
        command.number = static_cast<std::int32_t>(in.Integer("count", 0, INT32_MAX));
    } else if (what == "touching") {
        command.op = ScenarioOp::ExpectTouching;
        command.name = in.Name("object name");
        command.value = in.Name("the other object's name");
    } else if (what == "near") {
        command.op = ScenarioOp::ExpectNear;
        command.name = in.Name("object name");
        command.value = in.Name("the other object's name");
        // Default distance in metres; this expectation borrows the field that `wait` uses for
        // time.
        command.seconds = 1.5f;
        if (in.Accept("within")) {
            command.seconds = in.Float("metres");
            if (command.seconds < 0) throw Malformed("metres must not be negative");
        }
    } else {
        throw Malformed("unknown expectation '" + what +
                        "' (pref, no pref, label, active, inactive, shown, hidden, log, event, scene, link, "
                        "count, touching, near)");
    }
    in.End();
}

ScenarioCommand ParseCommand(Cursor& in) {
    ScenarioCommand command;
    const std::string verb = in.Word("command");
    if (verb == "load") {
        command.op = ScenarioOp::Load;
        command.name = in.Name("scene name");
    } else if (verb == "wait") {
        command.op = ScenarioOp::Wait;
        command.seconds = in.Float("seconds");
        if (command.seconds < 0) throw Malformed("seconds must not be negative");
    } else if (verb == "step") {
        command.op = ScenarioOp::Step;
        // A bare `step` means one frame. Zero is refused, so the command advances at least one.
        command.frames = in.AtEnd() ? 1 : static_cast<int>(in.Integer("frame count", 1, 1'000'000));
    } else if (verb == "press") {
        command.op = ScenarioOp::Press;
        command.name = in.Name("object name");
    } else if (verb == "type") {
        command.op = ScenarioOp::Type;
        command.name = in.Name("object name");
        command.value = in.Text("text to type");
        // The one word allowed after the text is `enter`; anything else is an error.
        if (!in.AtEnd()) {
            in.Expect("enter");
            command.on = true;
        }
    } else if (verb == "stick") {
        command.op = ScenarioOp::Stick;
        command.x = in.Float("x");
        command.y = in.Float("y");
        if (std::abs(command.x) > 1 || std::abs(command.y) > 1)
            throw Malformed("stick values must lie between -1 and 1");
    } else if (verb == "key") {
        command.op = ScenarioOp::Key;
        command.name = in.Word("key name");
        const auto key = KeyCodeFromName(command.name);
        // None and Count are enumerators without a key behind them, so naming one is treated as an
        // unknown key.
        if (!key || *key == KeyCode::None || *key == KeyCode::Count)
            throw Malformed("unknown key '" + command.name + "'");
        command.key = *key;
        // Without an action word the command keeps the default that ScenarioCommand gives
        // `keyAction`.
        if (!in.AtEnd()) {
            const std::string action = in.Word("key action");
            if (action == "down")
                command.keyAction = KeyAction::Down;
            else if (action == "up")
                command.keyAction = KeyAction::Up;
            else if (action == "tap")
                command.keyAction = KeyAction::Tap;
            else
                throw Malformed("key action must be down, up or tap, found '" + action + "'");
        }
    } else if (verb == "online" || verb == "offline") {
        command.op = verb == "online" ? ScenarioOp::Online : ScenarioOp::Offline;
    } else if (verb == "fill") {
        command.op = ScenarioOp::Fill;
        command.name = in.Name("ad unit id");
        const std::string state = in.Word("on or off");
        if (state != "on" && state != "off") throw Malformed("fill must be on or off, found '" + state + "'");
        command.on = state == "on";
    } else if (verb == "deliver") {
        command.op = ScenarioOp::Deliver;
    } else if (verb == "close-ad") {
        command.op = ScenarioOp::CloseAd;
        const std::string how = in.Word("earned or dismissed");
        if (how != "earned" && how != "dismissed")
            throw Malformed("close-ad must be earned or dismissed, found '" + how + "'");
        // `on` carries whether the reward was earned; `fill` uses the same field for its state and
        // `type` for a final enter.
        command.on = how == "earned";
    } else if (verb == "pref") {
        const std::string type = in.Word("preference type (int or string)");
        command.name = in.Name("preference key");
        in.Expect("=");
        if (type == "int") {
            command.op = ScenarioOp::SetPrefInt;
            command.number = static_cast<std::int32_t>(in.Integer("value", INT32_MIN, INT32_MAX));
        } else if (type == "string") {
            command.op = ScenarioOp::SetPrefString;
            command.value = in.Text("value");
        } else {
            throw Malformed("preference type must be int or string, found '" + type + "'");
        }
    } else if (verb == "date") {
        command.op = ScenarioOp::SetDate;
        command.value = in.Word("date (YYYY-MM-DD)");
        // Parsed only to test it; the text is kept and parsed again when the command runs, with no
        // further check there.
        if (!Date::ParseIso(command.value))
            throw Malformed("the date must be an existing YYYY-MM-DD, found '" + command.value + "'");
    } else if (verb == "days") {
        command.op = ScenarioOp::MoveDays;
        const std::string word = in.Word("days (+N or -N)");
        // A sign is required, which makes it plain that the number is a shift and not a day of the
        // month.
        if (word.empty() || (word[0] != '+' && word[0] != '-'))
            throw Malformed("days must be signed, +N or -N, found '" + word + "'");
        // from_chars does not take a leading plus, so it is cut off: "+3" is read as "3", while
        // "-3" goes in whole. A lone "+" leaves an empty word, which Integer refuses.
        Cursor number({Token{word[0] == '+' ? word.substr(1) : word, false}});
        command.number = static_cast<std::int32_t>(number.Integer("days", -100000, 100000));
    } else if (verb == "steer") {
        if (in.Accept("off")) {
            command.op = ScenarioOp::SteerOff;
        } else {
            command.op = ScenarioOp::Steer;
            command.steer.mover = in.Name("object to steer");
            in.Expect("to");
            command.steer.nearest = in.Accept("nearest");
            command.steer.target =
                in.Name(command.steer.nearest ? "name of the objects to steer to" : "object to steer to");
            // A container is accepted only after `nearest`; with a single target the word `in`
            // ends up among the options below and is refused there.
            if (command.steer.nearest && in.Accept("in"))
                command.steer.within = in.Name("object the targets lie below");
            // The options may come in any order, and repeating one changes nothing.
            while (!in.AtEnd()) {
                const std::string option = in.Word("steering option");
                if (option == "straight")
                    command.steer.straight = true;
                else if (option == "jumping")
                    command.steer.jumping = true;
                else
                    throw Malformed("steering options are straight and jumping, found '" + option + "'");
            }
        }
    } else if (verb == "expect") {
        ParseExpectation(in, command);
        return command;
    } else if (verb == "until") {
        const float seconds = in.Float("seconds");
        if (seconds < 0) throw Malformed("seconds must not be negative");
        in.Expect("expect");
        ParseExpectation(in, command);
        // Having a value here is what makes the runner check repeatedly, so `until 0` still takes
        // that path.
        command.until = seconds;
        return command;
    } else {
        throw Malformed("unknown command '" + verb + "'");
    }
    // Covers the action commands; both expectation forms returned above after their own check.
    in.End();
    return command;
}

}  // namespace

bool ScenarioCommand::IsExpectation() const {
    // Rests on the order of ScenarioOp: actions must be declared before ExpectPrefInt and
    // expectations from it onwards. An action placed after it would be sent to the runner's Check
    // and fail there.
    return op >= ScenarioOp::ExpectPrefInt;
}

ScenarioScript ScenarioScript::Parse(std::string_view source) {
    ScenarioScript script;
    int lineNumber = 0;
    // The second test lets an empty source through once, as a single blank line; it gives a script
    // with no commands and no error.
    while (!source.empty() || lineNumber == 0) {
        const auto newline = source.find('\n');
        const std::string_view line = source.substr(0, newline);
        // A newline at the very end leaves nothing over, so it adds no extra line.
        source = newline == std::string_view::npos ? std::string_view() : source.substr(newline + 1);
        ++lineNumber;
        std::string written;
        try {
            auto tokens = Tokenize(line, written);
            // Blank and comment lines are skipped after the counter has moved, so reported numbers
            // match the file.
            if (tokens.empty()) continue;
            Cursor cursor(std::move(tokens));
            ScenarioCommand command = ParseCommand(cursor);
            command.line = lineNumber;
            command.text = written;
            script.commands_.push_back(std::move(command));
        } catch (const Malformed& problem) {
            // `written` may still be empty, as Tokenize fills it only at its end. The report
            // therefore uses the raw line, trimmed but with its comment.
            std::string text(line);
            while (!text.empty() && IsSpace(text.back())) text.pop_back();
            const auto first = text.find_first_not_of(" \t");
            script.error_ = ScenarioParseError{
                lineNumber, first == std::string::npos ? "" : text.substr(first), problem.what()};
            // Commands already read are dropped, so a script with an error has none to run by
            // mistake.
            script.commands_.clear();
            return script;
        }
    }
    return script;
}

}  // namespace platform
