// The HUD's chatter and player count, the scenery behaviours (valentine characters, shutters, the
// minimap, scrolling water, icons facing the camera) and the character selection offer.
#include <gtest/gtest.h>

#include "Scripts/GamePlayScripts/AIPlayerCount.h"
#include "Scripts/GamePlayScripts/AdImageLookAt.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/Minimap.h"
#include "Scripts/GamePlayScripts/MultiplayerCommentChatBox.h"
#include "Scripts/GamePlayScripts/PlayerChatBox.h"
#include "Scripts/GamePlayScripts/PlayerTriggerwater.h"
#include "Scripts/GamePlayScripts/Shutter.h"
#include "Scripts/GamePlayScripts/ValentineCharacters.h"
#include "Scripts/GamePlayScripts/WarmUpTimer.h"
#include "Scripts/GamePlayScripts/WaterAnimator.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/Player/PlayerSelection.h"
#include "Scripts/Player/PlayerSensor.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/gfx/Camera.h"
#include "platform/physics/SphereCollider.h"
#include "support/LevelTestHelpers.h"
#include "support/RewardedVideoFixture.h"

using namespace platform;

namespace {

using Counter = testsupport::EventCounter;
using testsupport::MakeSensor;

// Each behaviour is built without the rest of a level, its references wired by hand inside a
// BuildScope. The usual order is to build, step once so the components start, then act by raising
// a static event or calling a button method. Results are read from labels, active flags and
// transforms, at once where the handler does the work and after advancing time where something
// moves or fades. The comment bubble, the valentine character and the character selection each
// have a fixture, because several tests need the same wiring.
TEST(AIPlayerCount, CountsFoundBotsDownToZero) {
    TestWorld world;
    AIPlayerCount* count = nullptr;
    Text* label = nullptr;
    {
        BuildScope scope;
        auto& go = GameObject::Create("Count");
        label = &go.AddComponent<Text>();
        count = &go.AddComponent<AIPlayerCount>();
        // Alive and total start equal; only the alive number goes down afterwards.
        count->alivePlayers = count->totalAiPlayers = 3;
        count->collectionText = label;
    }
    world.Step();
    EXPECT_EQ(label->text(), "3 / 3");
    // Four finds are raised for three bots, so the last one has to leave the label at 0 / 3 and
    // not go below zero. The label is read straight after each raise, so the handler itself must
    // write it.
    for (const char* expected : {"2 / 3", "1 / 3", "0 / 3", "0 / 3"}) {
        FieldOfView::onTriggerFieldOfViewMultiPlayer.Raise();
        EXPECT_EQ(label->text(), expected);
    }
}

TEST(PlayerChatBox, MessagesShowDuringWarmUpAndEverythingGoesWhenItEnds) {
    TestWorld world;
    PlayerChatBox* chat = nullptr;
    std::vector<Button*> buttons;
    GameObject* bubble = nullptr;
    Text* label = nullptr;
    {
        BuildScope scope;
        auto& go = GameObject::Create("Chat");
        chat = &go.AddComponent<PlayerChatBox>();
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(&GameObject::Create("ChatButton" + std::to_string(i)).AddComponent<Button>());
            chat->chatboxBtn.push_back(buttons.back());
        }
        bubble = &GameObject::Create("Bubble");
        bubble->SetActive(false);
        label = &GameObject::Create("BubbleText").AddComponent<Text>();
        chat->chatBox = bubble;
        chat->chatText = label;
        // Three messages make 0 to 2 the valid range for ChatBox.
        chat->chatboxText = {"Hi!", "Catch me", "GG"};
    }
    world.Step();
    chat->ChatBox(1);
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(label->text(), "Catch me");
    // 3 is one past the end, -1 lies before the start and 100 is far outside. Each must leave the
    // text of the last good press in place.
    for (int bad : {3, -1, 100}) {
        chat->ChatBox(bad);
        EXPECT_EQ(label->text(), "Catch me") << bad;
    }
    // The handler hides the bubble and the buttons inside Raise, since no step follows before the
    // checks.
    WarmUpTimer::onWarmUpTimerCompleted.Raise();
    EXPECT_FALSE(bubble->activeSelf());
    for (Button* b : buttons) EXPECT_FALSE(b->gameObject().activeSelf());

    // With the list empty, even index 0 is out of range. The bubble was hidden just above, so it
    // would show if this call did anything.
    chat->chatboxText.clear();
    chat->ChatBox(0);
    EXPECT_FALSE(bubble->activeSelf()) << "an empty list does nothing";
}

// Holds one comment box with a single bubble, while the number of comments and labels is chosen by
// the test.
struct CommentBox : ::testing::Test {
    TestWorld world;
    MultiplayerCommentChatBox* box = nullptr;
    GameObject* bubble = nullptr;
    std::vector<Text*> labels;
    // Comments and labels are counted separately so that a test can give them different lengths.
    // The bubble is left active at scale 1, which is how a test recognises one that was never
    // touched. Call it once per test, because the labels are appended and never cleared.
    void Build(std::vector<std::string> comments, int labelCount, int t = 0) {
        BuildScope scope;
        auto& go = GameObject::Create("Comments");
        box = &go.AddComponent<MultiplayerCommentChatBox>();
        box->commentsChat = std::move(comments);
        for (int i = 0; i < labelCount; ++i) {
            labels.push_back(&GameObject::Create("Label" + std::to_string(i)).AddComponent<Text>());
            box->commentText.push_back(labels.back());
        }
        bubble = &GameObject::Create("Bubble");
        box->chatBox.push_back(bubble);
        box->t = t;
    }
};

TEST_F(CommentBox, BubblePopsInAt3sStaysAndIsGoneAt11s) {
    Build({"nice", "hide!", "lol"}, 3);
    world.Step();
    // Both bounds are asserted before the value is used as an index, since a negative number cast
    // to size_t would become a huge one.
    ASSERT_GE(box->z, 0);
    ASSERT_LT(box->z, 3);
    EXPECT_EQ(labels[static_cast<std::size_t>(box->z)]->text(),
              box->commentsChat[static_cast<std::size_t>(box->z)]);
    // The checks at 2.9 s and 3.1 s stand 0.1 s either side of the start at 3 s, which leaves room
    // for the first step and for rounding.
    world.Advance(2.9f);
    EXPECT_NEAR(bubble->transform().localScale().x, 1.0f, 1e-3f) << "untouched before 3 s";
    world.Advance(0.2f);
    EXPECT_LT(bubble->transform().localScale().x, 0.9f) << "popping in from 0";
    world.Advance(1.0f);  // 4.1 s
    EXPECT_NEAR(bubble->transform().localScale().x, 1.0f, 1e-3f);
    world.Advance(5.0f);  // 9.1 s
    // By 9.1 s the bubble is already shrinking, so any scale under 1 will do here; the exact end
    // value is checked a second later.
    EXPECT_LT(bubble->transform().localScale().x, 1.0f);
    world.Advance(1.0f);  // 10.1 s
    EXPECT_NEAR(bubble->transform().localScale().x, 0.0f, 1e-3f);
    // Shrinking to 0 and being switched off are separate events: at 10.1 s the bubble has no size
    // but is still active.
    EXPECT_TRUE(bubble->activeSelf());
    world.Advance(1.0f);  // 11.1 s
    EXPECT_FALSE(bubble->activeSelf());
    // This reaches about 26.1 s. A bubble that repeated every 11 s would be 4.1 s into its third
    // round and fully shown.
    world.Advance(15.0f);
    EXPECT_FALSE(bubble->activeSelf()) << "seen once";
}

TEST_F(CommentBox, EmptyOrShortListsAndABadBubbleIndexDoNothing) {
    // With no comments and no labels there is no text to choose, so the bubble keeps its first
    // scale and stays active.
    Build({}, 0);
    world.Step();
    world.Advance(5);
    EXPECT_NEAR(bubble->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(bubble->activeSelf());
}

TEST_F(CommentBox, BubbleIndexOutOfRangeIsSkipped) {
    // The last argument, 4, lies past the single bubble, and there is one label for two comments.
    Build({"a", "b"}, 1, 4);
    world.Step();
    // A working bubble is switched off at 11 s, so one that is still active after 12 s was left
    // alone.
    world.Advance(12);
    EXPECT_TRUE(bubble->activeSelf());
}

// The character stands at the origin and the child 10 units away along z, so progress in the chase
// can be read straight from z.
struct Valentine : ::testing::Test {
    TestWorld world;
    ValentineCharacters* character = nullptr;
    GameObject* child = nullptr;
    GameObject* sensor = nullptr;
    Counter* caught = nullptr;
    // The chase follows the child's transform, while the catch comes from contact with the sensor
    // object. The character's own volume starts switched off, so touching alone is not enough
    // until the water event has been raised.
    void SetUp() override {
        BuildScope scope;
        child = &GameObject::Create("Child");
        child->transform().SetPosition(Vector3(0, 0, 10));
        sensor = &MakeSensor(Vector3(0, 0, 10), "Player", &child->transform());
        sensor->AddComponent<PlayerSensor>();
        auto& go = GameObject::Create("Valentine");
        auto& volume = go.AddComponent<SphereCollider>();
        volume.SetIsTrigger(true);
        volume.SetEnabled(false);
        character = &go.AddComponent<ValentineCharacters>();
        character->playerTransform = &child->transform();
        caught = &GameObject::Create("Listener").AddComponent<Counter>();
        ValentineCharacters::onTriggerPlayer += Action(caught, &Counter::Hit);
    }
};

TEST_F(Valentine, ChasesTheChildInTheWaterAndCatchesOnce) {
    // Catches are refused in several phases, so the phase is set before the chase begins.
    LevelPlayState::Set(LevelPhase::Playing);
    world.Step();
    world.Advance(1);
    EXPECT_FLOAT_EQ(character->transform().position().z, 0.0f) << "no chase out of the water";
    PlayerTriggerwater::onPlayerTriggerWater.Raise();
    world.Advance(1);
    // From z 0 at 5 units per second the character is near z 5 after 1 s, halfway to the child.
    // The 0.2 tolerance equals 0.04 s of movement.
    EXPECT_NEAR(character->transform().position().z, 5.0f, 0.2f) << "5 units per second";
    // About 5 units remain, which is 1 s or less at this speed; the 3 s only limits the wait if no
    // catch comes.
    world.AdvanceUntil([&] { return caught->raised > 0; }, 3);
    EXPECT_EQ(caught->raised, 1);
    EXPECT_TRUE(world.Logged("Triggered With Player"));
    EXPECT_FALSE(sensor->GetComponent<SphereCollider>()->enabled()) << "not caught twice";
    // Nobody moves the child away during this second, so the switched-off sensor is what prevents
    // another catch.
    world.Advance(1);
    EXPECT_EQ(caught->raised, 1);
}

TEST_F(Valentine, SteppingOutOfTheWaterEndsTheChaseAtOnce) {
    LevelPlayState::Set(LevelPhase::Playing);
    world.Step();
    PlayerTriggerwater::onPlayerTriggerWater.Raise();
    world.Advance(0.5f);
    PlayerTriggerwater::onPlayerTriggerWaterExit.Raise();
    // Read after the exit event, when about half a second of chase has been covered, so any later
    // drift would show as a difference.
    const float z = character->transform().position().z;
    EXPECT_FALSE(character->GetComponent<SphereCollider>()->enabled());
    // Putting the child right on the character removes distance as a reason for no catch; only the
    // switched-off volume is left.
    child->transform().SetPosition(character->transform().position());
    world.Advance(1);
    EXPECT_FLOAT_EQ(character->transform().position().z, z);
    EXPECT_EQ(caught->raised, 0) << "no catch once out of the water";
}

TEST_F(Valentine, NoCatchWhilePlayIsStopped) {
    // One character goes through all four phases in turn, so each round has to undo its own
    // changes before the next.
    for (LevelPhase phase : {LevelPhase::WarmUp, LevelPhase::TimeUp, LevelPhase::Won, LevelPhase::Over}) {
        LevelPlayState::Set(phase);
        world.Step();
        PlayerTriggerwater::onPlayerTriggerWater.Raise();
        child->transform().SetPosition(character->transform().position());
        world.Advance(0.5f);
        EXPECT_EQ(caught->raised, 0) << LevelPlayState::Name(phase);
        // Ends the chase first and then moves the child away, so the character does not set off
        // after it. The two steps let the old contact end before the next phase is set.
        PlayerTriggerwater::onPlayerTriggerWaterExit.Raise();
        child->transform().SetPosition(Vector3(0, 0, 10));
        world.Step(2);
    }
}

TEST(Shutter, RisesToItsOpenHeightWithItsSoundOnceWhenPlayStarts) {
    TestWorld world;
    std::vector<Shutter*> shutters;
    {
        BuildScope scope;
        // Two shutters listen to the same event, which shows that a single raise opens both.
        for (int i = 0; i < 2; ++i) {
            auto& go = GameObject::Create("Shutter" + std::to_string(i));
            go.transform().SetPosition(Vector3(static_cast<float>(i), -1.0f, 2.0f));
            // The tone lasts 0.5 s, so the sound is checked 0.1 s after the start, while it must
            // still be playing.
            go.AddComponent<AudioSource>().clip = AudioClip::Tone("shutter", 0.5f, 440);
            shutters.push_back(&go.AddComponent<Shutter>());
        }
    }
    world.Step();
    // A full second passes without the event, and the shutter must still be at its starting
    // height.
    world.Advance(1);
    EXPECT_FLOAT_EQ(shutters[0]->transform().position().y, -1.0f);
    WarmUpTimer::onWarmUpTimerCompleted.Raise();
    world.Advance(0.1f);
    for (Shutter* s : shutters) EXPECT_TRUE(s->GetComponent<AudioSource>()->isPlaying());
    world.Advance(1.0f);
    for (Shutter* s : shutters) {
        // The rise is 2.91 units, from -1 to 1.91, and has finished within 1.1 s. Depth has to
        // stay at 2 because only the height is animated.
        EXPECT_NEAR(s->transform().position().y, 1.91f, 1e-4f);
        EXPECT_FLOAT_EQ(s->transform().position().z, 2.0f);
    }
}

TEST(Scenery, MinimapFollowsTheChildLookingDownWithItsHeading) {
    TestWorld world;
    Transform* child = nullptr;
    Minimap* minimap = nullptr;
    Camera* camera = nullptr;
    {
        BuildScope scope;
        child = &GameObject::Create("Child").transform();
        auto& go = GameObject::Create("MinimapCamera");
        go.transform().SetPosition(Vector3(0, 30, 0));
        camera = &go.AddComponent<Camera>();
        // This camera draws into a texture and has no MainCamera tag, and the last check expects
        // Camera::main() to pass it over.
        camera->targetTexture = "minimap";
        minimap = &go.AddComponent<Minimap>();
        minimap->player = child;
    }
    // Only x and z are followed. The child's height of 1 must not be copied, or the camera would
    // drop from 30 to the ground.
    child->SetPosition(Vector3(4, 1, -7));
    // A yaw of 90 degrees turns the child towards +x, so the top of the downward view has to point
    // along +x as well.
    child->SetRotation(Quat::Euler(0, 90, 0));
    world.Step();
    EXPECT_FLOAT_EQ(minimap->transform().position().x, 4);
    EXPECT_FLOAT_EQ(minimap->transform().position().y, 30);
    EXPECT_FLOAT_EQ(minimap->transform().position().z, -7);
    const Vector3 forward = minimap->transform().forward();
    EXPECT_NEAR(forward.y, -1.0f, 1e-4f) << "looking straight down";
    const Vector3 up = minimap->transform().up();
    EXPECT_NEAR(up.x, 1.0f, 1e-4f) << "the top of the map is the child's heading";
    EXPECT_NE(Camera::main(), camera) << "the minimap is not the main camera";
}

TEST(Scenery, WaterScrollsItsTextureOffsetAndIconsFaceTheCamera) {
    TestWorld world;
    MeshRenderer* renderer = nullptr;
    Transform* icon = nullptr;
    {
        BuildScope scope;
        auto& go = GameObject::Create("Water");
        renderer = &go.AddComponent<MeshRenderer>();
        // The odd starting offset shows that scrolling begins again from 0: after 2 s at 0.1 per
        // second it is 0.2, where carrying on from 0.3 would give 0.5.
        renderer->material.textureOffset = Vector2(0.3f, 0.3f);
        go.AddComponent<WaterAnimator>();
        auto& cam = GameObject::Create("MainCamera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        cam.transform().SetPosition(Vector3(0, 0, -10));
        auto& point = GameObject::Create("AdPoint");
        icon = &GameObject::Create("Icon", &point.transform()).transform();
        point.AddComponent<AdImageLookAt>().adIconLookAtImage = icon;
    }
    world.Step();
    world.Advance(2.0f);
    EXPECT_NEAR(renderer->material.textureOffset.x, 0.2f, 0.01f) << "from (0, 0) at 0.1 per second";
    EXPECT_FLOAT_EQ(renderer->material.textureOffset.x, renderer->material.textureOffset.y);
    // After 12 s an offset that only grew would be 1.2, so staying below 1 means it is brought
    // back into range.
    world.Advance(10.0f);
    EXPECT_LT(renderer->material.textureOffset.x, 1.0f);
    // The camera is at z -10 and the icon at the origin, so facing it means looking along -z.
    EXPECT_NEAR(icon->forward().z, -1.0f, 1e-4f);
}

// Sets up the offer with a default model and two hidden ones under the same child. Build is called
// by each test and not by a constructor, because the tests first decide whether a video is
// available.
class Selection : public testsupport::RewardedVideoFixture {
  protected:
    void Build() {
        BuildScope scope;
        auto& childGo = GameObject::Create("Child");
        defaultModel = &GameObject::Create("DefaultModel", &childGo.transform());
        // Each model has its own Animator, since a swap must also change which one the player
        // drives.
        defaultModel->AddComponent<Animator>();
        for (int i = 0; i < 2; ++i) {
            auto& m = GameObject::Create("Baby" + std::to_string(i), &childGo.transform());
            m.AddComponent<Animator>();
            m.SetActive(false);
            babies.push_back(&m);
        }
        player = &childGo.AddComponent<Player>();
        shape = &childGo.AddComponent<ShapeSwitching>();
        shape->character = defaultModel;
        panelGo = &GameObject::Create("SelectionPanel");
        canvas = &GameObject::Create("MainCanvas");
        // The canvas starts hidden and the panel visible; closing the offer reverses both, so each
        // change can be observed.
        canvas->SetActive(false);
        controls = &GameObject::Create("Controls").AddComponent<View>();
        selection = &panelGo->AddComponent<PlayerSelection>();
        for (GameObject* b : babies) selection->babiesSelection.push_back(b);
        selection->defaultCharacter = defaultModel;
        selection->characterSelectionPanel = panelGo;
        selection->shapeSwitching = shape;
        selection->controls = controls;
        selection->mainCanvas = canvas;
        selection->player = player;
        shown = &GameObject::Create("Listener").AddComponent<Counter>();
        // Counts how often the controls are shown, which catches an offer that closes twice.
        controls->onShow.AddListener(Action(shown, &Counter::Hit));
    }
    GameObject* defaultModel = nullptr;
    std::vector<GameObject*> babies;
    Player* player = nullptr;
    ShapeSwitching* shape = nullptr;
    GameObject* panelGo = nullptr;
    GameObject* canvas = nullptr;
    View* controls = nullptr;
    PlayerSelection* selection = nullptr;
    Counter* shown = nullptr;
};

TEST_F(Selection, AnEarnedVideoSwapsInTheLastPressedChild) {
    NoFill();
    Build();
    world.Step();
    // With no video to play, the press still records the choice but only opens the popup, and the
    // offer stays up.
    selection->SelectionBabies(0);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(selection->selectedIndex, 0);
    EXPECT_TRUE(panelGo->activeSelf());
    sdk::Sandbox::Current().SetFill(testsupport::kRewardedId, true);
    ASSERT_TRUE(VideoReady(60));
    // Child 0 was remembered from the failed press, so the reward has to follow this newer choice.
    selection->SelectionBabies(1);
    ASSERT_TRUE(FinishVideo(true));
    EXPECT_FALSE(defaultModel->activeSelf());
    EXPECT_TRUE(babies[1]->activeSelf());
    EXPECT_FALSE(babies[0]->activeSelf());
    EXPECT_FALSE(panelGo->activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    // Shape switching and the player must both move to the new model; otherwise they would go on
    // acting on the hidden default one.
    EXPECT_EQ(shape->character.get(), babies[1]);
    EXPECT_EQ(player->anim.get(), babies[1]->GetComponent<Animator>());
    EXPECT_EQ(shown->raised, 1);
}

TEST_F(Selection, DecliningOrAWrongIndexKeepsTheDefaultChild) {
    ASSERT_TRUE(VideoReady());
    Build();
    world.Step();
    // Two children make 0 and 1 the valid choices. Calling the unlock directly with 7 reaches the
    // range check without a video.
    selection->selectedIndex = 7;
    selection->UnlockCharacter();
    EXPECT_TRUE(defaultModel->activeSelf());
    EXPECT_TRUE(panelGo->activeSelf()) << "a wrongly wired button changes nothing";
    selection->SelectionBabies(0);
    ASSERT_TRUE(FinishVideo(false));
    EXPECT_TRUE(panelGo->activeSelf()) << "a dismissed video leaves the offer open";
    selection->NoThanksButton();
    EXPECT_TRUE(defaultModel->activeSelf());
    EXPECT_FALSE(babies[0]->activeSelf());
    EXPECT_FALSE(panelGo->activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    // Only the refusal button showed the controls; the wrong index and the dismissed video added
    // nothing.
    EXPECT_EQ(shown->raised, 1);
}

}  // namespace
