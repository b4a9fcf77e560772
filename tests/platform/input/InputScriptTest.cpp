// Scripted input on the hand-advanced clock: when holds and presses start and end, what a script
// does to a reader behaviour, and the text form with its error lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

// Runs input scripts on an engine whose clock moves only through Tick, and checks per frame what
// the normal getters report. Scripts are built in code with HoldAxis and PressKey or read from
// text with InputScript::Parse, then handed to Input::RunScript. A frame sees the script time
// reached at the end of its own step, so with 0.25 s frames the second Tick after the start is at
// 0.5 s. Several scripts can run side by side, and StopScripts ends them all.
class InputScriptTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.echoLog = false}};
};

TEST_F(InputScriptTest, HoldCoversItsHalfOpenSpan) {
    Input::RunScript(InputScript().HoldAxis("Vertical", 0.8f, 0.5f, 1.0f));
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        engine.Tick(0.25f);
        seen.push_back(Input::GetAxis("Vertical"));
    }
    // The frames stand at 0.25, 0.5, 0.75, 1.0 and 1.25 s. The hold starts at 0.5 inclusive and
    // ends at 1.0 exclusive, so two frames see 0.8.
    EXPECT_EQ(seen, (std::vector<float>{0, 0.8f, 0.8f, 0, 0}));
    EXPECT_FALSE(Input::scriptRunning());
}

TEST_F(InputScriptTest, PressesGoDownAtTheirTimeAndUpAfterTheirHold) {
    Input::RunScript(InputScript().PressKey(KeyCode::Space, 0.5f).PressKey(KeyCode::Return, 0.5f, 0.5f));
    std::string space, ret;  // per frame: D down, H held, U up, . nothing
    auto mark = [](KeyCode k) {
        // Down is tested before held because both are true in the frame of the press; the other
        // order would never show a D for a key that stays down.
        return Input::GetKeyDown(k) ? 'D' : Input::GetKeyUp(k) ? 'U' : Input::GetKey(k) ? 'H' : '.';
    };
    for (int i = 0; i < 6; ++i) {
        engine.Tick(0.25f);
        space += mark(KeyCode::Space);
        ret += mark(KeyCode::Return);
    }
    // Without a hold time the press is short enough to end by the next 0.25 s frame. Return, held
    // for 0.5 s, gets one H frame and goes up at 1.0 s.
    EXPECT_EQ(space, ".DU...");
    EXPECT_EQ(ret, ".DHU..");
}

TEST_F(InputScriptTest, TimesCountFromTheFrameAfterTheStartOnTheUnscaledClock) {
    // Puts 1.5 s on the clock first. If script times counted from the engine's start, both spans
    // would already be over.
    for (int i = 0; i < 3; ++i) engine.Tick(0.5f);
    Time::SetTimeScale(0);  // a paused game still takes scripted input
    Input::RunScript(InputScript().PressKey(KeyCode::Escape, 0.0f).HoldAxis("Mouse X", 2.0f, 0.1f, 0.3f));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    engine.Tick(0.1f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    engine.Tick(0.15f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    // The steps add up to 0.1 + 0.15 + 0.05 = 0.3 s, the excluded end of the hold.
    engine.Tick(0.05f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

class JumpCounter : public Behaviour {
  public:
    int jumps = 0;
    // Adds 1 in a frame where Down is true, so a press seen in two frames would be counted twice.
    void Update() override { jumps += Input::GetKeyDown(KeyCode::Space); }
};

TEST_F(InputScriptTest, AReaderSeesEachScriptedPressOnce) {
    auto& counter = GameObject::Create("Player").AddComponent<JumpCounter>();
    Input::RunScript(InputScript().PressKey(KeyCode::Space, 0.1f, 0.3f).PressKey(KeyCode::Space, 0.6f));
    // One second in 60 frames: the first press is held for about 18 of them and must still count
    // once.
    for (int i = 0; i < 60; ++i) engine.Tick(1.0f / 60);
    EXPECT_EQ(counter.jumps, 2);
}

TEST_F(InputScriptTest, OverlappingScriptsHoldAKeyUntilBothLetGo) {
    Input::RunScript(InputScript().PressKey(KeyCode::W, 0, 0.5f));
    Input::RunScript(InputScript().PressKey(KeyCode::W, 0.25f, 0.75f));  // lets go at 1.0 s
    std::string w;
    for (int i = 0; i < 5; ++i) {
        engine.Tick(0.25f);
        w += Input::GetKeyDown(KeyCode::W) ? 'D'
             : Input::GetKeyUp(KeyCode::W) ? 'U'
             : Input::GetKey(KeyCode::W)   ? 'H'
                                           : '.';
    }
    // At 0.5 s the first script lets go while the second still holds, so there is neither a U nor
    // a second D. The key goes up at 1.0 s.
    EXPECT_EQ(w, "DHHU.");
}

TEST_F(InputScriptTest, StopLetsGoOfEverything) {
    Input::RunScript(InputScript().PressKey(KeyCode::Space, 0, 10).HoldAxis("Horizontal", 1, 0, 10));
    engine.Tick(0.1f);
    ASSERT_TRUE(Input::GetKey(KeyCode::Space));
    Input::StopScripts();
    // The scripted axis drops without a Tick, while the key's release shows in the next frame like
    // any other key-up.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    engine.Tick(0.1f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::scriptRunning());
}

TEST_F(InputScriptTest, TextFormReadsCommandsAndSkipsBadLines) {
    const auto script = InputScript::Parse(
        "# autoplay: walk, look, jump\n"
        "hold \"Vertical\" 1 from 0 to 2.5\n"
        "\n"
        "hold \"Mouse X\" -0.5 from 1 to 1.5   # look left\n"
        "press Space at 2\n"
        "press Space at 3 for 0.25\r\n"
        "hold Horizontal 0.5 from 1\n"
        "hold \"Mouse Y\" abc from 0 to 1\n"
        "hold \"Vertical\" 1 from 2 to 1\n"
        "press Jump at 1\n"
        "press Space at -1\n"
        "jump Space\n"
        "hold \"Open 1 from 0 to 1\n",
        "autoplay");
    ASSERT_EQ(script.axisHolds().size(), 2u);
    EXPECT_EQ(script.axisHolds()[1].axis, "Mouse X");
    EXPECT_FLOAT_EQ(script.axisHolds()[1].value, -0.5f);
    EXPECT_FLOAT_EQ(script.axisHolds()[1].to, 1.5f);
    ASSERT_EQ(script.keyPresses().size(), 2u);
    EXPECT_EQ(script.keyPresses()[1].key, KeyCode::Space);
    EXPECT_FLOAT_EQ(script.keyPresses()[1].hold, 0.25f);
    // The duration is the latest end of any entry: the press at 3 held for 0.25 outlasts the hold
    // that ends at 2.5.
    EXPECT_FLOAT_EQ(script.duration(), 3.25f);

    const char* errors[] = {
        "autoplay line 7: expected: hold \"Axis\" value from t1 to t2, skipped: hold Horizontal 0.5 from 1",
        "autoplay line 8: not a number, skipped: hold \"Mouse Y\" abc from 0 to 1",
        "autoplay line 9: the time span must start at 0 or later and end after it starts, skipped: "
        "hold \"Vertical\" 1 from 2 to 1",
        "autoplay line 10: unknown key 'Jump', skipped: press Jump at 1",
        "autoplay line 11: times must be 0 or later, skipped: press Space at -1",
        "autoplay line 12: unknown command 'jump', skipped: jump Space",
        "autoplay line 13: unclosed quote, skipped: hold \"Open 1 from 0 to 1",
    };
    for (const char* e : errors) EXPECT_TRUE(Debug::WasLogged(e)) << e;
    // The exact count shows that the comment, the blank line and the good lines logged no error,
    // and that each bad line logged just one.
    int errorLines = 0;
    for (const auto& line : Debug::Captured()) errorLines += line.level == LogLevel::Error;
    EXPECT_EQ(errorLines, 7);
}

TEST_F(InputScriptTest, ParsedScriptDrivesTheGame) {
    Input::RunScript(InputScript::Parse("hold \"Mouse X\" 3 from 0 to 0.2\npress Space at 0.2\n"));
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // At 0.2 s the hold has ended and the press begins, so entries that meet at the same time
    // neither overlap nor leave a gap.
    engine.Tick(0.1f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

}  // namespace
