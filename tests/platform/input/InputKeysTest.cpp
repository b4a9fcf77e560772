// Keys and mouse buttons through the real engine loop: Down and Up hold for exactly the frame after
// the event arrived, whichever hook reads them, and a frame nobody reads still counts.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

// Records what each hook saw of one key, frame by frame.
class KeyProbe : public Behaviour {
  public:
    // Must be set before the first Tick that runs a hook: calling an empty std::function throws.
    std::function<bool()> read;
    // One entry per hook call, so comparing a whole vector also checks how often the hook ran. The
    // fixed list can be shorter than the other two.
    std::vector<bool> fixed, update, late;
    void FixedUpdate() override { fixed.push_back(read()); }
    void Update() override { update.push_back(read()); }
    void LateUpdate() override { late.push_back(read()); }
};

// One way of pressing something, with the getters that should reflect it, so that the same
// sequence of checks can run on every input source.
struct Channel {
    const char* what;
    std::function<void(bool)> feed;
    std::function<bool()> held, down, up;
};

// The keyboard and on-screen entries both drive Space, so a test that loops over them must leave
// the key released, with its Up frame over, before it goes on to the next entry.
std::vector<Channel> Channels() {
    return {
        {"keyboard", [](bool d) { Input::FeedKey(KeyCode::Space, d); },
         [] { return Input::GetKey(KeyCode::Space); }, [] { return Input::GetKeyDown(KeyCode::Space); },
         [] { return Input::GetKeyUp(KeyCode::Space); }},
        {"on-screen button", [](bool d) { Input::SetVirtualKey(KeyCode::Space, d); },
         [] { return Input::GetKey(KeyCode::Space); }, [] { return Input::GetKeyDown(KeyCode::Space); },
         [] { return Input::GetKeyUp(KeyCode::Space); }},
        {"mouse button", [](bool d) { Input::FeedMouseButton(0, d); },
         [] { return Input::GetMouseButton(0); }, [] { return Input::GetMouseButtonDown(0); },
         [] { return Input::GetMouseButtonUp(0); }},
    };
}

class InputKeysTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.echoLog = false}};
};

TEST_F(InputKeysTest, DownAndUpLastExactlyOneFrame) {
    for (const auto& c : Channels()) {
        SCOPED_TRACE(c.what);
        c.feed(true);
        EXPECT_FALSE(c.down()) << "nothing changes before the next frame";
        engine.Tick(0.02f);
        EXPECT_TRUE(c.down());
        EXPECT_TRUE(c.held());
        engine.Tick(0.02f);
        EXPECT_FALSE(c.down());
        EXPECT_TRUE(c.held());
        c.feed(false);
        // The release waits for the next Tick just as the press did, so the key still reads as
        // held here.
        EXPECT_TRUE(c.held());
        engine.Tick(0.02f);
        EXPECT_TRUE(c.up());
        EXPECT_FALSE(c.held());
        engine.Tick(0.02f);
        EXPECT_FALSE(c.up());
    }
}

// Checks that Down is a property of the whole frame: reading it in one hook does not use it up for
// the hooks that run later.
TEST_F(InputKeysTest, EveryHookOfTheFrameSeesTheSameDown) {
    auto& probe = GameObject::Create("Probe").AddComponent<KeyProbe>();
    probe.read = [] { return Input::GetKeyDown(KeyCode::Space); };
    // Lets the probe start before the key is fed, so the press falls in a frame where all three
    // hooks run.
    engine.Tick(0.02f);
    Input::FeedKey(KeyCode::Space, true);
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    EXPECT_EQ(probe.fixed, (std::vector<bool>{true, false})) << "no fixed step before the probe's Start";
    EXPECT_EQ(probe.update, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(probe.late, (std::vector<bool>{false, true, false}));
}

// Feeds a key from its Update, the way an on-screen button reacts during a frame.
class Presser : public Behaviour {
  public:
    int pressOnFrame = 2;
    int frame = 0;
    void Update() override {
        // The counter goes up before the comparison, so frames count from 1, and the equality
        // makes the press happen once. Nothing releases the key afterwards.
        if (++frame == pressOnFrame) Input::SetVirtualKey(KeyCode::Space, true);
    }
};

TEST_F(InputKeysTest, PressDuringAFrameShowsNextFrameForEveryReader) {
    // One probe reads before the press in the frame, one after: both must see it one frame later.
    auto& before = GameObject::Create("Before").AddComponent<KeyProbe>();
    // Created between the two probes so that its Update runs between theirs. Changing the creation
    // order would leave one side of the press untested.
    GameObject::Create("Presser").AddComponent<Presser>();
    auto& after = GameObject::Create("After").AddComponent<KeyProbe>();
    before.read = after.read = [] { return Input::GetKeyDown(KeyCode::Space); };
    for (int i = 0; i < 4; ++i) engine.Tick(0.02f);
    // The press comes in the second Update, so Down is true in the third entry alone, for both
    // probes.
    EXPECT_EQ(before.update, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(after.update, (std::vector<bool>{false, false, true, false}));
}

// Down is tied to the frame in which the press took effect, not to the first read, so a late
// reader finds the key held but no longer Down.
TEST_F(InputKeysTest, UnreadFramesStillCount) {
    Input::FeedKey(KeyCode::Space, true);
    engine.Tick(0.02f);  // nobody reads in this frame
    engine.Tick(0.02f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

// Both changes are kept although the key ends the frame released. Code that polls only GetKey
// would miss such a tap.
TEST_F(InputKeysTest, TapWithinOneFrameIsBothDownAndUp) {
    Input::FeedKey(KeyCode::Space, true);
    Input::FeedKey(KeyCode::Space, false);
    engine.Tick(0.02f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// A key counts as held while at least one source holds it. Down comes with the first source to
// press and Up with the last to let go.
TEST_F(InputKeysTest, KeyboardAndOnScreenButtonShareOneKey) {
    Input::FeedKey(KeyCode::Space, true);
    engine.Tick(0.02f);
    Input::SetVirtualKey(KeyCode::Space, true);
    engine.Tick(0.02f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "already held: no second press";
    Input::FeedKey(KeyCode::Space, false);
    engine.Tick(0.02f);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "the button still holds it";
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    Input::SetVirtualKey(KeyCode::Space, false);
    engine.Tick(0.02f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

// A second key-down without a key-up in between changes nothing, so held keys that the system
// repeats do not trigger an action again.
TEST_F(InputKeysTest, KeyRepeatIsNotAnotherPress) {
    Input::FeedKey(KeyCode::W, true);
    engine.Tick(0.02f);
    Input::FeedKey(KeyCode::W, true);
    engine.Tick(0.02f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(InputKeysTest, MousePositionAndBadCodesAreSafe) {
    Input::FeedMousePosition(120, 45);
    // The position is taken over at the start of a frame like the buttons, so it still reads as
    // zero before the Tick. Its z stays 0.
    EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
    engine.Tick(0.02f);
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 45, 0));
    Input::FeedMouseButton(7, true);
    Input::FeedKey(KeyCode::None, true);
    Input::FeedKey(static_cast<KeyCode>(999), true);
    engine.Tick(0.02f);
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(999)));
    // Covers all three feeds above: had button 7, None or code 999 been recorded as held, this
    // would be true.
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputKeysTest, ResetReleasesStuckKeys) {
    Input::FeedKey(KeyCode::D, true);
    Input::FeedMouseButton(1, true);
    // Four frames are enough to reach 1 at 0.3 per frame; the fifth leaves a margin over the 0.9
    // checked next.
    for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.9f);
    Input::ResetInputAxes();  // focus lost: the key-up will never arrive
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // The reset clears held keys and axes at once, but the Up edge comes with the next frame, so
    // code waiting for a release still gets one.
    engine.Tick(0.1f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::anyKey());
}

TEST(KeyCodeNames, NamesAndSdlCodesMapBothWays) {
    // The round trip also requires distinct names: if two keys shared one, the lookup could return
    // only one of them and the other would fail. Index 0 is left out.
    for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(KeyCodeFromName("space"), std::nullopt) << "names are case-sensitive";
    EXPECT_EQ(KeyCodeFromSdl(' '), KeyCode::Space);
    EXPECT_EQ(KeyCodeFromSdl('w'), KeyCode::W);
    EXPECT_EQ(KeyCodeFromSdl('3'), KeyCode::Alpha3);
    // SDL codes for keys without a character are the scancode with bit 30 set: 0x4F becomes
    // 0x4000004F. Printable keys use their character, lower case for letters.
    EXPECT_EQ(KeyCodeFromSdl(0x4000004F), KeyCode::RightArrow);  // SDLK_RIGHT
    EXPECT_EQ(KeyCodeFromSdl(0x40000045), KeyCode::F12);         // SDLK_F12
    // A code with no matching key maps to None, whereas an unknown name gives nullopt.
    EXPECT_EQ(KeyCodeFromSdl('@'), KeyCode::None);
}

}  // namespace
