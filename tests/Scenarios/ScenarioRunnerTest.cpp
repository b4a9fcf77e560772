// The scenario runner on a small shop scene built here: every command's pass and fail paths, malformed
// lines, `until` running out of time, and the commands that reach the SDK sandbox.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sandbox.h"
#include "platform/sdk/admob/InterstitialAd.h"
#include "platform/sdk/firebase/FirebaseAnalytics.h"
#include "platform/testing/ScenarioRunner.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Reads input, time and reachability the way game code does and writes what it saw to preferences.
class Probe : public Behaviour {
  public:
    // Scripts can only look at things such as preferences, labels and logs, so each frame copies
    // the engine's state into preferences for them. An input or network change shows there only
    // after a frame has run, which is why the scripts put a step between the change and the
    // expectation.
    void Update() override {
        elapsed_ += Time::deltaTime();
        // The flag keeps the line to one appearance, in the first frame whose summed time reaches
        // one second. The cases lean on that: a wait of 1.1 finds it, a wait of 0.5 does not.
        if (!ready_ && elapsed_ >= 1.0f) {
            ready_ = true;
            Debug::Log("Shop ready");
        }
        // The down edge lasts one frame, so one tap adds exactly one; asking for the held state
        // would count frames instead. An unset preference counts from 0.
        if (Input::GetKeyDown(KeyCode::Space)) PlayerPrefs::SetInt("jumps", PlayerPrefs::GetInt("jumps") + 1);
        if (Input::GetKeyUp(KeyCode::Space))
            PlayerPrefs::SetInt("landings", PlayerPrefs::GetInt("landings") + 1);
        // The 0 is written as well, so a released key reads as 0 and not as a preference left at
        // 1.
        PlayerPrefs::SetInt("holdingE", Input::GetKey(KeyCode::E) ? 1 : 0);
        // Scripts compare whole numbers and strings, so the axis is scaled by 100 and rounded: 0.5
        // becomes 50 and -1 becomes -100.
        PlayerPrefs::SetInt("stickX", static_cast<int>(std::lround(Input::GetAxisRaw("Horizontal") * 100)));
        PlayerPrefs::SetInt("stickY", static_cast<int>(std::lround(Input::GetAxisRaw("Vertical") * 100)));
        const bool offline = Application::internetReachability() == NetworkReachability::NotReachable;
        PlayerPrefs::SetString("network", offline ? "offline" : "online");
        // Lets a script prove that a key press reaches game code which changes the scene.
        if (Input::GetKeyDown(KeyCode::Return)) SceneManager::LoadScene("Empty");
    }

  private:
    float elapsed_ = 0;
    bool ready_ = false;
};

// Adds a named child with a RectTransform to the parent. The default size of 300 by 120 matters
// for the layout: elements placed 200 apart vertically keep a gap of 80, so a press on one does
// not land on its neighbour.
RectTransform& Element(GameObject& parent, const char* name, Vector2 position, Vector2 size = {300, 120}) {
    auto& rect = RectTransform::Of(GameObject::Create(name, &parent.transform()));
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// The Image gives a press something to land on; Cover, which blocks a press, has nothing but an
// Image either.
Button& MakeButton(GameObject& parent, const char* name, Vector2 position) {
    auto& rect = Element(parent, name, position);
    rect.gameObject().AddComponent<Image>();
    return rect.gameObject().AddComponent<Button>();
}

// Builds one object for nearly every way a command can pass or fail. The case tables below refer
// to these objects by name, path, text and position, so a change here can move a case onto a
// different failure.
void BuildShop() {
    auto& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    auto& label = Element(canvasObject, "Label", {0, 400}).gameObject().AddComponent<Text>();
    // The tags are there on purpose: the label cases expect "Coins: 0" and "Coins: 1" without
    // them.
    label.SetText("<b>Coins: 0</b>");
    Button& buy = MakeButton(canvasObject, "BuyButton", {0, 0});
    // The listener runs after this function has returned, so it captures a copied pointer to the
    // label.
    Text* labelPtr = &label;
    buy.onClick.AddListener(Action(
        [labelPtr] {
            // Counting on from the stored value, not from a counter of its own, lets a script set
            // coins to 41 and find 42 after one press.
            const int coins = PlayerPrefs::GetInt("coins") + 1;
            PlayerPrefs::SetInt("coins", coins);
            labelPtr->SetText("<b>Coins: " + std::to_string(coins) + "</b>");
            // The source parameter serves three cases: the matching value "shop", the differing
            // value "street", and a parameter that was not sent.
            sdk::firebase::FirebaseAnalytics::LogEvent("coin_bought", "source", "shop");
        },
        &buy));
    // Keeps its Image and its place on the canvas, so a press fails for the reason under test, the
    // button not being interactable.
    MakeButton(canvasObject, "LockedButton", {0, -200}).interactable = false;
    MakeButton(canvasObject, "CoveredButton", {0, -400});
    // Same centre as CoveredButton, larger at 400 by 200 against 300 by 120, and created after it,
    // so a press aimed at the button lands on Cover.
    Element(canvasObject, "Cover", {0, -400}, {400, 200}).gameObject().AddComponent<Image>();
    auto& panel = Element(canvasObject, "Panel", {0, 700}).gameObject();
    // Inner is not switched off itself. It is inactive through Panel alone, which gives the cases
    // their "a parent is inactive" answer.
    Element(panel, "Inner", {0, 0});
    panel.SetActive(false);
    GameObject::Create("Probe").AddComponent<Probe>();

    // A name entry that stores what was typed when the edit ends.
    auto& field = Element(canvasObject, "NameField", {0, -600}).gameObject().AddComponent<InputField>();
    InputField* fieldPtr = &field;
    // Runs when the edit ends, not on each change, so typing "Ann" without enter leaves playerName
    // unset. Typing "e" with enter afterwards stores "Anne", as the second text is added to the
    // first.
    field.onEndEdit.AddListener(Delegate<void(std::string)>(
        [](std::string name) { PlayerPrefs::SetString("playerName", name); }, &field));
    // The length is read from the field, not from the argument, so the case also shows that the
    // field already holds the new text when its listeners run. "Ann" gives 3.
    field.onValueChanged.AddListener(Delegate<void(std::string)>(
        [fieldPtr](std::string) {
            PlayerPrefs::SetInt("nameLength", static_cast<int>(fieldPtr->text().size()));
        },
        &field));
    // An InputField that refuses input, the counterpart of LockedButton for the type command.
    Element(canvasObject, "LockedField", {0, -800}).gameObject().AddComponent<InputField>().interactable =
        false;
    // Panels shown and hidden the way a view does it: by their canvas group's opacity.
    auto& shop = Element(canvasObject, "ShopView", {600, 0}).gameObject();
    // The group's opacity is left alone, so this view and its title count as shown.
    shop.AddComponent<CanvasGroup>();
    Element(shop, "ShopTitle", {0, 0});
    auto& settings = Element(canvasObject, "SettingsView", {-600, 0}).gameObject();
    // Opacity 0 while the object stays active: the view is hidden by its fading alone, and
    // SettingsTitle inherits that. Panel covers the other way of being hidden.
    settings.AddComponent<CanvasGroup>().SetAlpha(0);
    Element(settings, "SettingsTitle", {0, 0});
    // Opens the store page, and a link the browser must refuse.
    MakeButton(canvasObject, "RateButton", {600, -400})
        .onClick.AddListener(
            Action([] { Application::OpenURL("https://example.com/store?id=wobblecrest"); }, &canvasObject));
    // The press itself succeeds here. The case fails one line later, because a refused address
    // does not appear among the opened links.
    MakeButton(canvasObject, "BadLinkButton", {600, -600})
        .onClick.AddListener(Action([] { Application::OpenURL("file:///etc/passwd"); }, &canvasObject));
}

// Gives each test a world with two scenes registered but not loaded, so a script has to begin with
// load before it can touch the shop.
class ScenarioRunnerTest : public ::testing::Test {
  protected:
    // Members are built before the constructor's body runs, so the world already exists when the
    // scenes are registered. That order is needed, since a new world starts without the scenes of
    // an earlier one.
    ScenarioRunnerTest() {
        SceneManager::RegisterScene("Empty", [] {});
        SceneManager::RegisterScene("Shop", BuildShop);
    }
    // Repeated calls within one test share the runner and the world: scene, clock and preferences
    // carry over from one script to the next.
    ScenarioResult Run(const std::string& script) { return runner.Run(script); }

    // Declared before the runner, which is built from it; members are destroyed in reverse order,
    // so the world also outlives the runner.
    TestWorld world;
    ScenarioRunner runner{world};
};

struct Case {
    // Becomes the test's name, so it may hold only letters, digits and underscores and must be
    // unique within its table.
    const char* title;
    const char* script;
    int failingLine;      // 0: the script passes
    const char* message;  // part of the failure sentence
};

// Lets gtest print a case by its title; without an operator it would print the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.title;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& test) {
    return test.param.title;
}

// The fixture already derives from testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScenarioCommandTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<Case> {};

// A failing script has to name the right line, say what was found, and quote the command. The
// fragment is searched for within the message, so the rest of the sentence may change without
// breaking a case.
TEST_P(ScenarioCommandTest, PassesOrFailsOnTheRightLineSayingWhatWasFound) {
    const Case& c = GetParam();
    const ScenarioResult result = Run(c.script);
    // A passing case ends here; line, message and command have a meaning only for a failure.
    if (c.failingLine == 0) {
        EXPECT_TRUE(result.passed) << result.Describe();
        return;
    }
    ASSERT_FALSE(result.passed) << "the script should fail";
    EXPECT_EQ(result.line, c.failingLine) << result.Describe();
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.Describe();
    EXPECT_NE(result.Describe().find("line " + std::to_string(c.failingLine) + ": `" + result.command + "`"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ScenarioCommandTest,
    ::testing::Values(
        Case{"LoadAndScene", "load Shop\nexpect scene Shop", 0, ""},
        Case{"LoadUnknownScene", "load Nowhere", 1, "no scene named Nowhere is registered"},
        Case{"SceneMismatch", "load Shop\nexpect scene Empty", 2, "the active scene is Shop"},
        Case{"PressSetsPreference", "load Shop\npress BuyButton\nexpect pref int coins == 1", 0, ""},
        Case{"PressByPathUpdatesLabelWithoutTags",
             "load Shop\npress /Canvas/BuyButton\nexpect label Label == \"Coins: 1\"", 0, ""},
        Case{"PressMissingObject", "load Shop\npress Ghost", 2, "no object named Ghost"},
        Case{"PressInactiveObject", "load Shop\npress Panel", 2, "Panel is inactive"},
        Case{"PressWithoutButton", "load Shop\npress Label", 2, "Label has no Button"},
        Case{"PressNotInteractable", "load Shop\npress LockedButton", 2, "LockedButton is not interactable"},
        Case{"PressCovered", "load Shop\npress CoveredButton", 2, "landed on Cover"},
        Case{"SetIntThenPress",
             "load Shop\npref int coins = 41\npress BuyButton\nexpect pref int coins == 42", 0, ""},
        Case{"StringWithEscapes",
             "pref string name = \"Ann \\\"the\\\" Bold\"\nexpect pref string name == \"Ann \\\"the\\\" "
             "Bold\"",
             0, ""},
        Case{"IntUnset", "load Shop\nexpect pref int coins == 1", 2, "coins is not set"},
        Case{"IntWrongValue", "pref int coins = 2\nexpect pref int coins == 3", 2, "coins is the int 2"},
        Case{"IntStoredAsString", "pref string coins = \"3\"\nexpect pref int coins == 3", 2,
             "coins is the string \"3\""},
        Case{"StringWrongValue", "pref string name = \"Ann\"\nexpect pref string name == \"Bob\"", 2,
             "name is the string \"Ann\""},
        Case{"LabelMismatch", "load Shop\nexpect label Label == \"Coins: 5\"", 2, "Label reads \"Coins: 0\""},
        Case{"LabelWithoutText", "load Shop\nexpect label BuyButton == \"Buy\"", 2, "BuyButton has no Text"},
        Case{"LabelMissingObject", "load Shop\nexpect label Ghost == \"x\"", 2, "no object named Ghost"},
        Case{"ActiveAndInactive",
             "load Shop\nexpect active BuyButton\nexpect inactive Panel\nexpect inactive Panel/Inner", 0, ""},
        Case{"ActiveButInactive", "load Shop\nexpect active Panel", 2, "Panel is inactive"},
        Case{"ActiveUnderInactiveParent", "load Shop\nexpect active Panel/Inner", 2, "a parent is inactive"},
        Case{"InactiveButActive", "load Shop\nexpect inactive BuyButton", 2, "BuyButton is active"},
        Case{"ActiveMissing", "load Shop\nexpect active Ghost", 2, "no object named Ghost"},
        Case{"LogAfterWait", "load Shop\nwait 1.1\nexpect log \"Shop ready\"", 0, ""},
        Case{"LogTooEarly", "load Shop\nwait 0.5\nexpect log \"Shop ready\"", 3, "not logged"},
        Case{"LogNotExact", "load Shop\nwait 1.1\nexpect log \"Shop\"", 3, "nearest line: \"Shop ready\""},
        Case{"UntilHolds", "load Shop\nuntil 2 expect log \"Shop ready\"", 0, ""},
        Case{"UntilTimesOut", "load Shop\nuntil 0.5 expect log \"Shop ready\"", 2,
             "still not so after 0.5 s: not logged"},
        Case{"Event",
             "load Shop\npress BuyButton\nexpect event \"coin_bought\"\nexpect event coin_bought param "
             "source == \"shop\"",
             0, ""},
        Case{"EventMissing", "load Shop\nexpect event \"coin_bought\"", 2, "no \"coin_bought\" event"},
        Case{"EventParameterDiffers",
             "load Shop\npress BuyButton\nexpect event coin_bought param source == \"street\"", 3,
             "with source: \"shop\""},
        Case{"EventParameterAbsent",
             "load Shop\npress BuyButton\nexpect event coin_bought param price == \"1\"", 3,
             "with price: none"},
        Case{
            "KeyTapIsSeenDownThenUp",
            "load Shop\nstep\nkey Space tap\nexpect pref int jumps == 1\nstep\nexpect pref int landings == 1",
            0, ""},
        Case{"KeyTapIsTheDefault", "load Shop\nstep\nkey Space\nexpect pref int jumps == 1", 0, ""},
        Case{"KeyHeldUntilUp",
             "load Shop\nkey E down\nstep 3\nexpect pref int holdingE == 1\nkey E up\nstep\nexpect pref int "
             "holdingE == 0",
             0, ""},
        Case{"KeyLoadsScene", "load Shop\nstep\nkey Return tap\nexpect scene Empty", 0, ""},
        Case{"Stick",
             "load Shop\nstick 0.5 -1\nstep\nexpect pref int stickX == 50\nexpect pref int stickY == -100", 0,
             ""},
        Case{"OfflineThenOnline",
             "load Shop\noffline\nstep\nexpect pref string network == \"offline\"\nonline\nstep\nexpect pref "
             "string "
             "network == \"online\"",
             0, ""},
        Case{"CloseAdWithoutAd", "load Shop\nclose-ad earned", 2, "no full-screen ad is on screen"},
        Case{"TypeThenEnter",
             "load Shop\ntype NameField \"Ann\"\nexpect pref int nameLength == 3\nexpect no pref "
             "playerName\ntype NameField \"e\" enter\nexpect pref string playerName == \"Anne\"",
             0, ""},
        Case{"TypeMissingField", "load Shop\ntype Ghost \"x\"", 2, "no object named Ghost"},
        Case{"TypeIntoAButton", "load Shop\ntype BuyButton \"x\"", 2, "BuyButton has no InputField"},
        Case{"TypeIntoInactive", "load Shop\ntype Panel \"x\"", 2, "Panel is inactive"},
        Case{"TypeNotInteractable", "load Shop\ntype LockedField \"x\"", 2,
             "LockedField is not interactable"},
        Case{"PrefAbsent", "load Shop\nexpect no pref coins", 0, ""},
        Case{"PrefNotAbsent", "load Shop\npress BuyButton\nexpect no pref coins", 3, "coins is the int 1"},
        Case{"ShownAndHidden",
             "load Shop\nexpect shown ShopView\nexpect shown ShopView/ShopTitle\nexpect hidden "
             "SettingsView\nexpect hidden SettingsTitle\nexpect hidden Panel",
             0, ""},
        Case{"ShownButFaded", "load Shop\nexpect shown SettingsTitle", 2,
             "SettingsTitle is hidden: its canvas group is faded out (alpha 0)"},
        Case{"ShownButInactive", "load Shop\nexpect shown Panel/Inner", 2,
             "Inner is hidden: a parent is inactive"},
        Case{"HiddenButShown", "load Shop\nexpect hidden ShopView", 2, "ShopView is shown"},
        Case{"ShownMissing", "load Shop\nexpect shown Ghost", 2, "no object named Ghost"},
        Case{"LinkOpened",
             "load Shop\npress RateButton\nexpect link \"https://example.com/store?id=wobblecrest\"", 0, ""},
        Case{"NoLinkOpened", "load Shop\nexpect link \"https://example.com/\"", 2, "no link was opened"},
        Case{"OtherLinkOpened", "load Shop\npress RateButton\nexpect link \"https://example.com/\"", 3,
             "the links opened were \"https://example.com/store?id=wobblecrest\""},
        Case{"RefusedLinkIsNotOpened", "load Shop\npress BadLinkButton\nexpect link \"file:///etc/passwd\"",
             3, "no link was opened"},
        Case{"CommentsAndBlankLines", "# a shop\n\n   load Shop   # first\n\t\nexpect scene Shop # then", 0,
             ""}),
    CaseName);

// A type of its own, so this table is tied to the test below and not to the one for well-formed
// commands.
class MalformedLineTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MalformedLineTest, FailsNamingTheLineBeforeAnythingRuns) {
    const Case& c = GetParam();
    const ScenarioResult result = Run(std::string("load Shop\n") + c.script);
    ASSERT_FALSE(result.passed);
    EXPECT_EQ(result.line, 2) << result.Describe();
    EXPECT_EQ(result.commandsRun, 0);
    // The prefix tells a line that could not be read from a command that ran and failed.
    EXPECT_NE(result.message.find("malformed: "), std::string::npos) << result.Describe();
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.Describe();
    EXPECT_NE(SceneManager::GetActiveScene().name(), "Shop") << "nothing of a malformed script runs";
}

// The 0 in each row only fills the field. The rows cover missing words, surplus words, wrong types
// and bounds: "wait inf" is refused though many number parsers accept it, and 99999999999 is a
// whole number but too large for a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedLineTest,
    ::testing::Values(Case{"UnknownCommand", "jump", 0, "unknown command 'jump'"},
                      Case{"MissingScene", "load", 0, "missing scene name"},
                      Case{"WaitNotANumber", "wait soon", 0, "seconds must be a number, found 'soon'"},
                      Case{"WaitNegative", "wait -1", 0, "must not be negative"},
                      Case{"WaitInfinite", "wait inf", 0, "must be a number"},
                      Case{"StepZero", "step 0", 0, "out of range"},
                      Case{"StepTrailingWord", "step 2 3", 0, "unexpected '3'"},
                      Case{"StickMissingY", "stick 0.5", 0, "missing y"},
                      Case{"StickOutOfRange", "stick 2 0", 0, "between -1 and 1"},
                      Case{"UnknownKey", "key Banana", 0, "unknown key 'Banana'"},
                      Case{"KeyAction", "key Space twice", 0, "down, up or tap"},
                      Case{"FillState", "fill unit-1 maybe", 0, "fill must be on or off"},
                      Case{"CloseAdHow", "close-ad later", 0, "earned or dismissed"},
                      Case{"PrefIntNotNumber", "pref int coins = many", 0, "whole number"},
                      Case{"PrefIntOverflow", "pref int coins = 99999999999", 0, "out of range"},
                      Case{"PrefStringUnquoted", "pref string name = Ann", 0, "must be in quotes"},
                      Case{"PrefType", "pref float x = 1", 0, "int or string"},
                      Case{"PrefMissingEquals", "pref int coins 3", 0, "expected '='"},
                      Case{"LogUnquoted", "expect log Shop ready", 0, "must be in quotes"},
                      Case{"UnclosedQuote", "expect log \"Shop ready", 0, "not closed"},
                      Case{"BadEscape", "expect log \"a\\q\"", 0, "backslash"},
                      Case{"QuoteInWord", "press Buy\"Button", 0, "quote in the middle"},
                      Case{"LabelSingleEquals", "expect label Label = \"x\"", 0, "expected '=='"},
                      Case{"UnknownExpectation", "expect colour Label", 0, "unknown expectation 'colour'"},
                      Case{"EventParameterNoEquals", "expect event e param p \"v\"", 0, "expected '=='"},
                      Case{"UntilNotANumber", "until soon expect scene Shop", 0, "must be a number"},
                      Case{"UntilWithoutExpect", "until 1 scene Shop", 0, "expected 'expect'"},
                      Case{"OnlineTrailingWord", "online now", 0, "unexpected 'now'"},
                      Case{"TypeUnquoted", "type NameField Ann", 0, "text to type must be in quotes"},
                      Case{"TypeTrailingWord", "type NameField \"Ann\" now", 0, "expected 'enter'"},
                      Case{"NoWithoutPref", "expect no label Label", 0, "expected 'pref'"},
                      Case{"LinkUnquoted", "expect link https://example.com", 0, "link must be in quotes"}),
    CaseName);

// The first script shows until stopping early, the second shows it giving up. Both run in the same
// world, so the second starts in the loaded shop.
TEST_F(ScenarioRunnerTest, UntilAdvancesFrameByFrameAndStopsAtItsLimit) {
    const ScenarioResult held = Run("load Shop\nuntil 3 expect log \"Shop ready\"");
    ASSERT_TRUE(held.passed) << held.Describe();
    // The probe logs in the first frame at or past one second; until stops right there.
    EXPECT_GE(Time::time(), 1.0);
    // The upper bound is two and a half frames past the second, about 1.042, far below the 3
    // seconds until was allowed.
    EXPECT_LT(Time::time(), 1.0 + 2.5 / 60);

    // The clock keeps running between scripts, so the second measurement needs its own start.
    const double before = Time::time();
    // The press would succeed in the shop and set coins, so the missing preference further down
    // proves it was not reached.
    const ScenarioResult timedOut = Run("until 0.25 expect scene Empty\npress BuyButton");
    ASSERT_FALSE(timedOut.passed);
    // One and a half frames of tolerance, 0.025 seconds, as time moves in whole frames: between
    // 0.225 and 0.275 is accepted.
    EXPECT_NEAR(Time::time() - before, 0.25, 1.5 / 60);
    // A command that fails is not counted as run.
    EXPECT_EQ(timedOut.commandsRun, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins")) << "the run stops at the first failure";
}

TEST_F(ScenarioRunnerTest, WaitAndStepAdvanceTheClock) {
    ASSERT_TRUE(Run("load Shop\nwait 0.5").passed);
    // The tolerance is far smaller than a frame of 1/60, so loading the scene must not add a frame
    // to the clock.
    EXPECT_NEAR(Time::time(), 0.5, 1e-4);
    const int frames = Time::frameCount();
    ASSERT_TRUE(Run("step\nstep 4").passed);
    // A bare step is one frame, so 1 and 4 make 5.
    EXPECT_EQ(Time::frameCount(), frames + 5);
}

// Follows two ad requests from the script's fill settings to their answers, then closes an ad that
// is on screen. Script commands and direct SDK calls alternate, and both act on the same sandbox.
TEST_F(ScenarioRunnerTest, FillDeliverAndCloseAdDriveTheSandbox) {
    using sdk::admob::InterstitialAd;
    // The fill settings come before the requests they are meant to decide.
    ASSERT_TRUE(Run("fill empty-unit off\nfill full-unit on").passed);
    // The callbacks write into these through references when the answer is delivered, so they have
    // to stay alive past the load calls.
    std::shared_ptr<InterstitialAd> empty, full;
    auto load = [](const char* id, std::shared_ptr<InterstitialAd>& into) {
        InterstitialAd::Load(id, sdk::admob::AdRequest{},
                             InterstitialAd::LoadCallback(
                                 Unowned([&into](std::shared_ptr<InterstitialAd> ad,
                                                 const sdk::admob::LoadAdError*) { into = std::move(ad); })));
    };
    load("empty-unit", empty);
    load("full-unit", full);
    // Time alone must not bring an answer; two seconds go by to show it.
    world.Advance(2);
    EXPECT_EQ(full, nullptr) << "manual delivery: nothing answers until the script delivers";
    ASSERT_TRUE(Run("deliver").passed);
    // The unit without fill still has no ad after delivery, while the other one received its own.
    EXPECT_EQ(empty, nullptr);
    ASSERT_NE(full, nullptr);

    full->Show();
    world.DeliverSdk();
    // Makes sure an ad is up first; close-ad fails when there is none on screen, as the
    // CloseAdWithoutAd case shows.
    ASSERT_TRUE(sdk::Sandbox::Current().IsShowingAd());
    const ScenarioResult closed = Run("close-ad dismissed\ndeliver");
    EXPECT_TRUE(closed.passed) << closed.Describe();
    EXPECT_FALSE(sdk::Sandbox::Current().IsShowingAd());
}

// The line is 0 because no line of a script was reached, and the reason is still given in the
// description.
TEST_F(ScenarioRunnerTest, UnreadableFileIsAFailureNotACrash) {
    const ScenarioResult result = runner.RunFile(world.dataDir() / "missing.scenario");
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.line, 0);
    EXPECT_NE(result.Describe().find("cannot read the scenario file"), std::string::npos);
}

// RunScenario takes no world from the caller. The setup registers Tiny before the script loads it,
// and the count of 3 shows that expectations are counted as commands too.
TEST(RunScenario, MakesItsOwnWorldAndRunsTheSetupFirst) {
    const ScenarioResult result = RunScenario("load Tiny\nexpect scene Tiny\nexpect active Thing", [] {
        SceneManager::RegisterScene("Tiny", [] { GameObject::Create("Thing"); });
    });
    EXPECT_TRUE(result.passed) << result.Describe();
    EXPECT_EQ(result.commandsRun, 3);
    // The same load without the setup has to fail, which shows that registered scenes do not leak
    // from one call into the next.
    EXPECT_FALSE(RunScenario("load Tiny").passed) << "a fresh world has none of the last one's scenes";
}

}  // namespace
