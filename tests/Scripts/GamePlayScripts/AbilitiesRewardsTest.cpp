// The in-level extras paid with rewarded videos: the speed and magnet abilities with their booster
// objects, the level-complete multiplier pointer and the coin and gem ad points.
#include <gtest/gtest.h>

#include <vector>

#include "NpcSystem/PickUpSystem/PickUp.h"
#include "Scripts/GamePlayScripts/CashRewardPointer.h"
#include "Scripts/GamePlayScripts/GamePlayAdCollection.h"
#include "Scripts/GamePlayScripts/GamePlayGemsCollection.h"
#include "Scripts/GamePlayScripts/GamePlayMagnetBooster.h"
#include "Scripts/GamePlayScripts/GamePlaySpeedBooster.h"
#include "Scripts/GamePlayScripts/MagnetAbility.h"
#include "Scripts/GamePlayScripts/SpeedAbility.h"
#include "Scripts/GamePlayScripts/TriggerDetection.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "support/LevelTestHelpers.h"
#include "support/RewardedVideoFixture.h"

using namespace platform;

namespace {

using Counter = testsupport::EventCounter;
using testsupport::MakeSensor;

// Plays through the rewards a level offers for a rewarded video: a test builds a small scene,
// clicks a button or walks a sensor into a trigger, ends the video as earned or not, and checks
// what was granted. The fixtures inherit the world, the popup and the video helpers from
// RewardedVideoFixture. Grants show up in PlayerPrefs, in active flags and in event counters. The
// order counts: video state and prefs are set first, then the scene is built and stepped, and a
// grant is expected only after FinishVideo(true).
template <class Booster>
Booster& MakeBooster(const char* name, Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.AddComponent<BoxCollider>().SetIsTrigger(true);
    go.AddComponent<TriggerDetection>();
    return go.AddComponent<Booster>();
}

// The object jumps to the place instead of crossing the space between, and the steps give the
// trigger contact time to be noticed before the caller checks.
void WalkTo(TestWorld& world, GameObject& who, Vector3 at) {
    who.transform().SetPosition(at);
    world.Step(3);
}

class Abilities : public testsupport::RewardedVideoFixture {
  protected:
    // Called by each test and not by the constructor, so that a test can first set the prefs or
    // the video state that the abilities meet when they start.
    void BuildSpeed() {
        BuildScope scope;
        auto& hud = GameObject::Create("HUD");
        auto& buttonGo = GameObject::Create("SpeedButton", &hud.transform());
        speedButton = &buttonGo.AddComponent<Button>();
        hand = &GameObject::Create("Hand", &hud.transform());
        hand->SetActive(false);
        img = &GameObject::Create("BoostedImg", &hud.transform());
        img->SetActive(false);
        auto& spawnerGo = GameObject::Create("Spawner");
        spawnerGo.SetActive(false);  // the level starts it later
        spawner = &spawnerGo.AddComponent<PickUpSpawner>();
        // As a child of the inactive spawner the booster stays out of play until a test activates
        // the spawner, yet its own active flag is on. That lets a test see the flag go off even
        // while the parent is inactive.
        booster = &MakeBooster<GamePlaySpeedBooster>("SpeedBooster", &spawnerGo.transform());
        // Ten units from the origin, where the child's sensor starts, so nothing touches it before
        // WalkTo.
        booster->transform().SetPosition(Vector3(10, 0, 0));
        speed = &hud.AddComponent<SpeedAbility>();
        speed->speedAbilityBtn = speedButton;
        speed->tutorialHand = hand;
        speed->boosterImg = img;
        speed->pickupSpawner = spawner;
        boosted = &GameObject::Create("Listener").AddComponent<Counter>();
        // The event is reached through the class, not through one ability, so the counter hears a
        // boost whether the button or the booster caused it.
        SpeedAbility::onPlayerBoosted += Action(boosted, &Counter::Hit);
    }
    SpeedAbility* speed = nullptr;
    Button* speedButton = nullptr;
    GameObject* hand = nullptr;
    GameObject* img = nullptr;
    PickUpSpawner* spawner = nullptr;
    GamePlaySpeedBooster* booster = nullptr;
    Counter* boosted = nullptr;
};

TEST_F(Abilities, SpeedButtonBoostsAfterAnEarnedVideoAndGoesTwoSecondsLater) {
    ASSERT_TRUE(VideoReady());
    BuildSpeed();
    world.Step();
    EXPECT_TRUE(hand->activeSelf()) << "the hand points while the boost was never used";
    speedButton->Click();
    EXPECT_EQ(Events("Rewarded_Video_Watched_", "On_Speed_Ability_Activated"), 1)
        << "logged before the video";
    // The click alone grants nothing; the boost waits for the video's end.
    EXPECT_EQ(boosted->raised, 0);
    ASSERT_TRUE(FinishVideo(true));
    EXPECT_EQ(boosted->raised, 1);
    EXPECT_TRUE(speed->boosted());
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(img->activeSelf());
    // The same value that HandStaysHiddenOnceTheBoostWasEverUsed sets beforehand to keep the hand
    // away.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::tutspeed, 0), 1);
    EXPECT_FALSE(booster->gameObject().activeSelf()) << "the booster lying in the level goes too";
    // The two advances bracket the delay: at 1.8 s the button is still there, at 2.1 s it is gone.
    world.Advance(1.8f);
    EXPECT_TRUE(speedButton->gameObject().activeSelf());
    world.Advance(0.3f);
    EXPECT_FALSE(speedButton->gameObject().activeSelf());
}

TEST_F(Abilities, NoVideoOrAnUnfinishedOneGrantsNothing) {
    ASSERT_TRUE(VideoReady());
    BuildSpeed();
    world.Step();
    speedButton->Click();
    ASSERT_TRUE(FinishVideo(false));
    EXPECT_EQ(boosted->raised, 0);
    EXPECT_TRUE(hand->activeSelf());
    // Longer than the two seconds after which a granted boost would have removed the button.
    world.Advance(3);
    EXPECT_TRUE(speedButton->gameObject().activeSelf()) << "the button stays for another try";
    NoFill();
    world.Advance(40);  // the loaded video expires or is replaced by nothing
    // A video may still be ready at this point; then the popup part does not apply and is skipped.
    if (!plugin.manager->IsRewardedReady()) {
        speedButton->Click();
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_EQ(boosted->raised, 0);
    }
}

TEST_F(Abilities, HandStaysHiddenOnceTheBoostWasEverUsed) {
    // Must be set before the scene is built and stepped, as the hand's state is settled by then.
    PlayerPrefs::SetInt(PrefKeys::tutspeed, 1);
    BuildSpeed();
    world.Step();
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(Abilities, BoostersAreAbsentForTheLevelWhenNoVideoWasReadyAtItsStart) {
    // Fill is off before the offers exist, so that they find no video when they start.
    NoFill();
    world.Advance(3);
    std::vector<Behaviour*> offers;
    {
        // The inner block ends the BuildScope before the world is stepped.
        BuildScope scope;
        offers = {&MakeBooster<GamePlaySpeedBooster>("SpeedBooster"),
                  &MakeBooster<GamePlayMagnetBooster>("MagnetBooster"),
                  &MakeBooster<GamePlayAdCollection>("CoinPoint"),
                  &MakeBooster<GamePlayGemsCollection>("GemPoint")};
    }
    world.Step();
    for (Behaviour* b : offers) EXPECT_FALSE(b->gameObject().activeSelf()) << b->gameObject().name;
}

TEST_F(Abilities, SpeedBoosterTouchedWithAVideoBoostsAndTheButtonGoesTwoSecondsLater) {
    ASSERT_TRUE(VideoReady());
    BuildSpeed();
    spawner->gameObject().SetActive(true);
    GameObject& child = MakeSensor(Vector3(0, 0, 0));
    // Differs from the child's sensor in its tag, and starts five units away from it so that the
    // two can be moved separately.
    GameObject& other = MakeSensor(Vector3(0, 0, 5), "Untagged");
    world.Step(2);
    WalkTo(world, other, Vector3(10, 0, 0));
    EXPECT_FALSE(world.Logged("Ad Show On Trigger")) << "only the child's sensor counts";
    EXPECT_FALSE(ShowingAd());
    WalkTo(world, child, Vector3(10, 0, 0));
    // One showing for one touch, although WalkTo makes three steps with the child inside the
    // trigger.
    EXPECT_EQ(world.CountLogged("Ad Show On Trigger"), 1);
    EXPECT_EQ(Events("Rewarded_Video_Watched_"), 0) << "the booster logs no analytics";
    ASSERT_TRUE(FinishVideo(true));
    EXPECT_EQ(boosted->raised, 1);
    EXPECT_FALSE(booster->gameObject().activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    // Just past the two-second delay, which is the same as after a button boost.
    world.Advance(2.1f);
    EXPECT_FALSE(speedButton->gameObject().activeSelf());
}

TEST_F(Abilities, BoosterTouchedWithoutAVideoOpensThePopupAndStays) {
    ASSERT_TRUE(VideoReady());
    BuildSpeed();
    spawner->gameObject().SetActive(true);
    GameObject& child = MakeSensor(Vector3(0, 0, 0));
    world.Step(2);
    NoFill();
    sdk::Sandbox::Current().SetFill(testsupport::kRewardedId, false);
    // Use up the loaded video elsewhere so none is ready when the child arrives.
    speedButton->Click();
    // Ended unearned on purpose: an earned video would boost the player and take the booster out
    // of the level before the child gets there.
    ASSERT_TRUE(FinishVideo(false));
    world.Advance(1);
    // If a video were still ready the touch would show it instead of the popup, and the checks
    // below would mean nothing.
    ASSERT_FALSE(plugin.manager->IsRewardedReady());
    WalkTo(world, child, Vector3(10, 0, 0));
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(booster->gameObject().activeSelf()) << "walking in again retries";
    EXPECT_EQ(boosted->raised, 0);
}

struct Magnet : testsupport::RewardedVideoFixture {
    // Builds a child at the origin with the magnet ability, its button and two boosters. The
    // optional out-pointers hand the boosters to tests that need them; the others pass nothing.
    MagnetAbility* Build(GamePlayMagnetBooster** first = nullptr, GamePlayMagnetBooster** second = nullptr) {
        BuildScope scope;
        auto& child = GameObject::Create("Child");
        auto& ability = child.AddComponent<MagnetAbility>();
        auto& button = GameObject::Create("MagnetButton");
        magnetButton = &button.AddComponent<Button>();
        ability.magnetButton = magnetButton;
        magnetObject = &GameObject::Create("Magnet", &child.transform());
        magnetObject->SetActive(false);
        ability.magnet = magnetObject;
        auto& spawnerGo = GameObject::Create("Spawner");
        ability.pickupSpawner = &spawnerGo.AddComponent<PickUpSpawner>();
        auto& a = MakeBooster<GamePlayMagnetBooster>("MagnetBoosterA", &spawnerGo.transform());
        auto& b = MakeBooster<GamePlayMagnetBooster>("MagnetBoosterB", &spawnerGo.transform());
        // The boosters lie 20 units off on opposite sides, so the child can reach one without
        // touching the other.
        a.transform().SetPosition(Vector3(20, 0, 0));
        b.transform().SetPosition(Vector3(-20, 0, 0));
        if (first) *first = &a;
        if (second) *second = &b;
        return &ability;
    }
    // Makes a pickup with a trigger collider. It starts free; a test marks it as carried through
    // isPickedUp.
    PickUp& Can(Vector3 at) {
        BuildScope scope;
        auto& go = GameObject::Create("Can");
        go.transform().SetPosition(at);
        go.AddComponent<SphereCollider>().SetIsTrigger(true);
        return go.AddComponent<PickUp>();
    }
    Button* magnetButton = nullptr;
    GameObject* magnetObject = nullptr;
};

TEST_F(Magnet, PullsFreePickupsWithinItsRadiusOnly) {
    MagnetAbility* magnet = Build();
    PickUp& near = Can(Vector3(3, 0, 0));
    PickUp& carried = Can(Vector3(0, 0, 2));
    // At 2 units it is well inside the radius, so only this flag can keep it in place.
    carried.isPickedUp = true;
    PickUp& far = Can(Vector3(-6, 0, 0));
    world.Step();
    // Called directly, so the pull is tested without any video.
    magnet->MagnetAttract();
    EXPECT_TRUE(magnet->magnetEnabled);
    EXPECT_TRUE(magnetObject->activeSelf());
    EXPECT_FALSE(magnetButton->gameObject().activeSelf());
    // At 5 units per second the can covers 2.5 of its 3 units in this time and is at about x =
    // 0.5.
    world.Advance(0.5f);
    EXPECT_GT(near.transform().position().x, 0.2f) << "3 units at 5 per second take about 0.6 s";
    // After 0.65 s in all the can could have gone 3.25 units, so landing on 0 also shows that it
    // does not overshoot the child.
    world.Advance(0.15f);
    EXPECT_NEAR(near.transform().position().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(carried.transform().position().z, 2.0f) << "a carried pickup is never moved";
    EXPECT_FLOAT_EQ(far.transform().position().x, -6.0f) << "outside the radius";
    // Together with the can left alone at 6 units, this places the radius between 4.9 and 6.
    far.transform().SetPosition(Vector3(-4.9f, 0, 0));
    world.Advance(0.2f);
    EXPECT_GT(far.transform().position().x, -4.9f) << "pulled once within the radius";
}

TEST_F(Magnet, ASecondGrantKeepsTheMagnetOn) {
    ASSERT_TRUE(VideoReady());
    GamePlayMagnetBooster *a = nullptr, *b = nullptr;
    MagnetAbility* magnet = Build(&a, &b);
    world.Step(2);
    ASSERT_TRUE(a->gameObject().activeSelf());
    // Raises the grant without a touch or a video, as if a booster had just paid out.
    GamePlayMagnetBooster::onMagnetBoosterActive.Raise();
    EXPECT_TRUE(magnet->magnetEnabled);
    // The ability holds the first booster under the spawner, so this grant removes that one and
    // leaves the second for the next.
    EXPECT_EQ(magnet->_gamePlayMagnetBooster.get(), a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    // The other booster still lies in the level; its video grants the magnet again.
    GameObject& child = MakeSensor(Vector3(0, 0, 0));
    world.Step();
    WalkTo(world, child, Vector3(-20, 0, 0));
    // A grant that flipped the flag would switch the magnet off here, since it is already on.
    ASSERT_TRUE(FinishVideo(true));
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(magnet->magnetEnabled) << "never toggled off";
}

// Neither ability has a button, hand, image, magnet object or spawner assigned; the grants must
// still set their own state.
TEST_F(Magnet, GrantsWithNothingWiredSkipTheAbsentParts) {
    MagnetAbility* magnet = nullptr;
    SpeedAbility* speed = nullptr;
    {
        BuildScope scope;
        auto& bare = GameObject::Create("Bare");
        magnet = &bare.AddComponent<MagnetAbility>();
        speed = &bare.AddComponent<SpeedAbility>();
    }
    world.Step();
    magnet->MagnetAttract();
    speed->PlayerBoosted();
    // Runs past the two-second delay, so the late removal of the speed button is also tried with
    // no button there.
    world.Advance(2.5f);
    EXPECT_TRUE(magnet->magnetEnabled);
    EXPECT_TRUE(speed->boosted());
}

TEST_F(Magnet, ButtonBuysTheMagnetWithAnEarnedVideo) {
    ASSERT_TRUE(VideoReady());
    MagnetAbility* magnet = Build();
    world.Step();
    magnetButton->Click();
    EXPECT_EQ(Events("Rewarded_Video_Watched_", "On_Magnet_Ability"), 1);
    // Between the click and the end of the video the magnet must stay off.
    EXPECT_FALSE(magnet->magnetEnabled);
    ASSERT_TRUE(FinishVideo(true));
    EXPECT_TRUE(magnet->magnetEnabled);
}

// A multiplier of 1 means an unmultiplied payment. Between -104 and -103, 107 and 108, and 320 and
// 321 lies a gap: -104 gives 3, -103.5 gives 1 and -103 gives 5. There is none next to -317, where
// -316.5 already gives 3. Positions beyond the outer ranges, such as -514 or 2000, give 1 too.
TEST(CashRewardPointer, PaymentRangesKeepTheirOneUnitGaps) {
    struct Case {
        float x;
        int multiplier;
    } cases[] = {{0, 5},   {-317, 2},   {-316.5f, 3}, {-103.5f, 1}, {-104, 3},   {-103, 5},
                 {107, 5}, {107.5f, 1}, {108, 3},     {320, 3},     {320.5f, 1}, {321, 2},
                 {530, 2}, {530.5f, 1}, {-513, 2},    {-514, 1},    {2000, 1}};
    for (const Case& c : cases) EXPECT_EQ(CashRewardPointer::MultiplierAt(c.x), c.multiplier) << c.x;
}

class Pointer : public testsupport::RewardedVideoFixture {
  protected:
    Pointer() {
        // The menu must be registered before a payment, because the scene change that follows
        // loads it by name.
        SceneManager::RegisterScene("MainMenu", [] { GameObject::Create("MenuMarker"); });
        BuildScope scope;
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        auto& panelGo = GameObject::Create("LevelComplete", &canvas.transform());
        panel = &panelGo.AddComponent<View>();
        // With rects centred on these positions, the middle segment covers -101 to 105 and its
        // left neighbour -305 to -115. The 4-wide pointer at -103.5 covers -105.5 to -101.5 and so
        // touches neither.
        const float xs[] = {-415, -210, 2, 214, 425};
        // The tags mirror left to right, and they carry the multiplier that the label shows on
        // entering a segment.
        const char* tags[] = {"2", "3", "5", "3", "2"};
        for (int i = 0; i < 5; ++i) {
            auto& seg = GameObject::Create("Segment" + std::to_string(i), &panelGo.transform());
            seg.tag = tags[i];
            auto& rt = RectTransform::Of(seg);
            rt.anchoredPosition = {xs[i], 0};
            rt.sizeDelta = {i == 2 ? 206.0f : 190.0f, 60};
            seg.AddComponent<Collider2D>().isTrigger = true;
            segments[i] = &seg;
        }
        auto& pointerGo = GameObject::Create("Pointer", &panelGo.transform());
        pointerRect = &RectTransform::Of(pointerGo);
        pointerRect->sizeDelta = {4, 100};
        // Left of the first segment, which begins at -510, so no segment is entered before the
        // pointer moves.
        pointerRect->anchoredPosition = {-600, 0};
        pointerGo.AddComponent<Collider2D>().isTrigger = true;
        auto clip = std::make_shared<AnimationClip>();
        // Swings from -500 to 500 in one second and, by PingPong, back in the next: at 1.5 s it
        // passes 0 again.
        clip->SetCurve("", "anchoredPosition.x", AnimationCurve::Linear(0, -500, 1, 500));
        clip->wrapMode = WrapMode::PingPong;
        animation = &pointerGo.AddComponent<Animation>();
        animation->clip = clip;
        // Off at first, so that a test can tell that showing the panel is what starts the swing.
        animation->SetEnabled(false);
        pointer = &pointerGo.AddComponent<CashRewardPointer>();
        auto& claimGo = GameObject::Create("Claim", &panelGo.transform());
        claim = &claimGo.AddComponent<Button>();
        noThanks = &GameObject::Create("NoThanks", &panelGo.transform());
        multiplierLabel = &GameObject::Create("Multiplier", &panelGo.transform()).AddComponent<Text>();
        rewardLabel = &GameObject::Create("Reward", &panelGo.transform()).AddComponent<Text>();
        pointer->controlButton = claim;
        pointer->levelCompleteView = panel;
        pointer->pointerAnimator = animation;
        pointer->pointerImg = pointerRect;
        pointer->nothanksButton = noThanks;
        pointer->rewardTextMultiplier = multiplierLabel;
        pointer->rewardText = rewardLabel;
    }
    // The first step lets the components start before the panel is shown, the second lets them
    // react to it.
    void ShowPanel() {
        world.Step();
        panel->Show(0);
        world.Step();
    }
    View* panel = nullptr;
    GameObject* segments[5] = {};
    RectTransform* pointerRect = nullptr;
    Animation* animation = nullptr;
    CashRewardPointer* pointer = nullptr;
    Button* claim = nullptr;
    GameObject* noThanks = nullptr;
    Text* multiplierLabel = nullptr;
    Text* rewardLabel = nullptr;
};

TEST_F(Pointer, StoppedOnTheFiveSegmentPays500CoinsAndAGemThenTheMenuIn4s) {
    ASSERT_TRUE(VideoReady());
    PlayerPrefs::SetInt(PrefKeys::coin, 1000);
    PlayerPrefs::SetInt(PrefKeys::gems, 5);
    ShowPanel();
    EXPECT_TRUE(animation->enabled()) << "the pointer swings once the panel shows";
    EXPECT_EQ(rewardLabel->text(), "100");
    // The curve drives the same x position and would overwrite the value set on the next line.
    animation->SetEnabled(false);
    pointerRect->anchoredPosition = {0, 0};
    world.Step(2);
    EXPECT_EQ(multiplierLabel->text(), "500") << "the label shows the segment last entered";
    // The base reward of 100 times the 5 of the middle segment.
    EXPECT_EQ(pointer->newReward, 500);
    claim->Click();
    EXPECT_EQ(Events("Rewarded_Video_Watched", "On_Multiplier_Pointer"), 1);
    ASSERT_TRUE(FinishVideo(true));
    EXPECT_FALSE(animation->enabled());
    // The 1000 coins from the start plus 500. The gem is a flat one and is not multiplied, so 5
    // becomes 6.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::coin, 0), 1500);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::gems, 0), 6);
    EXPECT_TRUE(world.Logged("5x"));
    EXPECT_FALSE(noThanks->activeSelf());
    EXPECT_EQ(rewardLabel->text(), "500");
    // A second claim in the 4 s before the menu: no video, no more coins, one load.
    ASSERT_TRUE(VideoReady());
    claim->Click();
    // After the button, the two methods are called directly too, so each way to a payment is
    // closed once the reward is claimed.
    pointer->StopPointerWithAd();
    pointer->StopPointer();
    EXPECT_FALSE(ShowingAd());
    EXPECT_EQ(Events("Rewarded_Video_Watched", "On_Multiplier_Pointer"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::coin, 0), 1500);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::gems, 0), 6);
    // Still short of the four seconds, so the extra claims have not brought the menu forward.
    world.Advance(3.5f);
    EXPECT_NE(SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(Pointer, MenuFollowsFourSecondsAfterThePayment) {
    ASSERT_TRUE(VideoReady());
    ShowPanel();
    animation->SetEnabled(false);
    pointerRect->anchoredPosition = {-103.5f, 0};  // in a gap: paid unmultiplied
    world.Step();
    claim->Click();
    ASSERT_TRUE(FinishVideo(true));
    // The gap's multiplier of 1 leaves the base reward of 100, and the gem is paid all the same.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::coin, 0), 100);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::gems, 0), 1);
    // 3.8 s and then 4.2 s after the payment bracket the four-second delay.
    world.Advance(3.8f);
    EXPECT_NE(SceneManager::GetActiveScene().name(), "MainMenu");
    world.Advance(0.4f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(Pointer, NoVideoOrAnUnfinishedOneKeepsThePointerSwinging) {
    ASSERT_TRUE(VideoReady());
    ShowPanel();
    claim->Click();
    ASSERT_TRUE(FinishVideo(false));
    // The swing goes on and the no-thanks button stays, so the player can still try again or
    // leave.
    EXPECT_TRUE(animation->enabled());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::coin, 0), 0);
    EXPECT_TRUE(noThanks->activeSelf());
    NoFill();
    world.Advance(2);
    // Skipped when a video is still loaded, since the popup appears only without one.
    if (!plugin.manager->IsRewardedReady()) {
        claim->Click();
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_TRUE(animation->enabled());
    }
    // Neither a refused nor an unfinished video may use up the one claim.
    EXPECT_FALSE(pointer->claimed());
}

TEST_F(Pointer, SegmentsGrowWhileThePointerIsOverThem) {
    ShowPanel();
    animation->SetEnabled(false);
    // The centre of the second segment, tagged 3, hence a label of 300 from the base of 100.
    pointerRect->anchoredPosition = {-210, 0};
    // Long enough for the growth to reach its full 1.2, and after the next move for the shrinking
    // to end at 1.
    world.Advance(0.3f);
    EXPECT_NEAR(segments[1]->transform().localScale().y, 1.2f, 1e-3f);
    EXPECT_EQ(multiplierLabel->text(), "300");
    // Moves to the centre of the last segment, tagged 2: the label falls to 200, and the segment
    // left behind must shrink while this one grows.
    pointerRect->anchoredPosition = {425, 0};
    world.Advance(0.3f);
    EXPECT_NEAR(segments[1]->transform().localScale().y, 1.0f, 1e-3f);
    EXPECT_NEAR(segments[4]->transform().localScale().y, 1.2f, 1e-3f);
    EXPECT_EQ(multiplierLabel->text(), "200");
}

class AdPoints : public testsupport::RewardedVideoFixture {};

TEST_F(AdPoints, CoinAndGemPointsPayOnceAfterAnEarnedVideo) {
    ASSERT_TRUE(VideoReady());
    GamePlayAdCollection* coins = nullptr;
    GamePlayGemsCollection* gems = nullptr;
    {
        BuildScope scope;
        coins = &MakeBooster<GamePlayAdCollection>("CoinPoint");
        gems = &MakeBooster<GamePlayGemsCollection>("GemPoint");
        // Keeps the gem point clear of the coin point at the origin, so each walk touches just one
        // of them.
        gems->transform().SetPosition(Vector3(10, 0, 0));
    }
    // Starts eight units to the side, away from both points, so that no video is shown before the
    // first walk.
    GameObject& child = MakeSensor(Vector3(0, 0, 8));
    world.Step(2);
    WalkTo(world, child, Vector3(0, 0, 0));
    EXPECT_EQ(Events("Rewarded_Video_Watched_", "On_Coin_Points_From_GamePlay"), 1);
    ASSERT_TRUE(FinishVideo(true));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::coin, 0), 100);
    EXPECT_FALSE(coins->gameObject().activeSelf());
    // Calls the payment again by hand, as a late second grant would; the balance must stay at 100.
    coins->GiftCoins();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::coin, 0), 100) << "a gone point pays no more";
    // The coin point used up the first video, so the gem point needs another one.
    ASSERT_TRUE(VideoReady());
    WalkTo(world, child, Vector3(10, 0, 0));
    EXPECT_EQ(Events("Rewarded_Video_Watched_", "On_Free_Gems_from_GamePlay_Points"), 1);
    EXPECT_TRUE(world.Logged("Ad Show On Trigger"));
    ASSERT_TRUE(FinishVideo(true));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::gems, 0), 1);
    EXPECT_FALSE(gems->gameObject().activeSelf());
}

}  // namespace
