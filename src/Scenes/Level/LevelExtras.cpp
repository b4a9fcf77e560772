/*
 * Adds the extras around a level's core: the bonus bar of the completion card, the ability buttons
 * and minimap of the HUD, the warm-up chat and character choice, and the gate, moving bars and
 * offers of the level itself. Each builder creates objects, then hands references to the gameplay
 * scripts that drive them. The HUD builder also stores the players label, its icon and the two
 * reward bursts in file-level references, which the level builder reads. The HUD therefore has to
 * be built first; otherwise the offers and the player count receive empty references.
 */
#include "Scenes/Level/LevelExtras.h"

#include <cmath>
#include <string>

#include "NpcSystem/PickUpSystem/PickUpSpawner.h"
#include "Scenes/Actors/ActorLayers.h"
#include "Scenes/Actors/ActorParts.h"
#include "Scenes/Actors/ChildBuilder.h"
#include "Scenes/Level/LevelUi.h"
#include "Scenes/Levels/LevelData.h"
#include "Scripts/GamePlayScripts/AIPlayerCount.h"
#include "Scripts/GamePlayScripts/AdImageLookAt.h"
#include "Scripts/GamePlayScripts/CashRewardPointer.h"
#include "Scripts/GamePlayScripts/GamePlayAdCollection.h"
#include "Scripts/GamePlayScripts/GamePlayGemsCollection.h"
#include "Scripts/GamePlayScripts/GamePlayMagnetBooster.h"
#include "Scripts/GamePlayScripts/GamePlaySpeedBooster.h"
#include "Scripts/GamePlayScripts/MagnetAbility.h"
#include "Scripts/GamePlayScripts/Minimap.h"
#include "Scripts/GamePlayScripts/MovingObstacle.h"
#include "Scripts/GamePlayScripts/MultiplayerCommentChatBox.h"
#include "Scripts/GamePlayScripts/PlayerChatBox.h"
#include "Scripts/GamePlayScripts/Shutter.h"
#include "Scripts/GamePlayScripts/SpeedAbility.h"
#include "Scripts/GamePlayScripts/TriggerDetection.h"
#include "Scripts/Player/Player.h"
#include "Scripts/Player/PlayerSelection.h"
#include "Scripts/UIViewHandler/View.h"
#include "TPS/Tps/TpsMovement.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassState.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CharacterRig.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticle.h"

using namespace platform;

namespace Scenes::LevelExtras {

namespace U = LevelUi;

namespace {

// The one label the level's players-left count writes (the HUD is shared by the levels).
Ref<Text> playersLabel;
// Shown and hidden together with the label, so that a level without other players leaves no lone
// icon behind.
Ref<Image> playersIcon;
// The integer's value is not used; initializing it is what registers the hook. The hook empties
// both references on a class-state reset, so the next HUD starts from nothing instead of from
// labels of an earlier one.
const int kReset = ClassState::OnReset([] {
    playersLabel = nullptr;
    playersIcon = nullptr;
});

// How far behind the submit point (away from the middle) the gate stands: past the pad's edge.
constexpr float kGateBehindPad = 1.2f;

// The left and right edges in the bar's x coordinates, and the multiplier as text. The tag is used
// three times: as the object's tag, as the ending of the sprite name and, after an "x", as the
// visible label, so a new value also needs its own sprite.
struct SegmentSpec {
    float from, to;
    const char* tag;
};
// Laid over the payment ranges; the bar's art matches them.
constexpr SegmentSpec kSegments[] = {
    {-513, -317, "2"}, {-317, -104, "3"}, {-103, 107, "5"}, {108, 320, "3"}, {321, 530, "2"},
};

// An offer lying in the level: a trigger box the child's sensor walks into, a look and its icon.
GameObject& OfferObject(const std::string& name, Transform& parent, const Vector3& at, const Color& color) {
    GameObject& go = GameObject::Create(name, &parent);
    // The lift of 0.6 is half the trigger's height of 1.2, so an offer given at floor height 0 has
    // a trigger reaching from 0 to 1.2 instead of being half sunk into the floor.
    go.transform().SetPosition(at + Vector3(0, 0.6f, 0));
    go.AddComponent<BoxCollider>().SetIsTrigger(true);
    go.GetComponent<BoxCollider>()->SetSize(Vector3(1.2f, 1.2f, 1.2f));
    go.AddComponent<TriggerDetection>();
    auto& look = go.AddComponent<MeshRenderer>();
    look.mesh = MeshKind::Sphere;
    look.size = Vector3(0.8f);
    look.material.color = color;
    // A glow of 30 percent of the offer's own colour: the speed booster's (0.2, 0.6, 1) gives
    // (0.06, 0.18, 0.3).
    look.material.emissive = Color(color.r * 0.3f, color.g * 0.3f, color.b * 0.3f, 1);
    GameObject& icon = GameObject::Create(name + "Icon", &go.transform());
    icon.transform().SetLocalPosition(Vector3(0, 0.9f, 0));
    // The icon is a child object of its own, so the script can turn it without turning the trigger
    // and the sphere.
    go.AddComponent<AdImageLookAt>().adIconLookAtImage = &icon.transform();
    return go;
}

// A burst of coins or gems from the middle of its parent: nothing shows until it plays (the burst's
// sprite follows from the name).
UIParticle& RewardEffect(const std::string& name, Transform& hud) {
    auto& effect = ui::Element(name, hud, {0, 0}, {80, 80}).AddComponent<UIParticle>();
    // Unscaled time lets the burst run on while the game's time scale is at zero.
    effect.useUnscaledTime = true;
    return effect;
}

// The other children on offer: a name for the button and an outfit for the model.
struct OtherChild {
    const char* name;
    Color outfit;
};
// A row's position is the index given to the selection script and also sets its button's height:
// 170, 5 and -160 for the three rows. A fourth would land at -325, on top of the "No thanks"
// button at -320, so the panel's layout has to change with the list.
constexpr OtherChild kOtherChildren[] = {
    {"Mia", Color(0.35f, 0.6f, 0.95f)},
    {"Leo", Color(0.4f, 0.8f, 0.35f)},
    {"Zoe", Color(0.85f, 0.35f, 0.75f)},
};

// A gate standing just behind the submit point's pad, facing the middle of the level: its shutter is down
// while the child waits for the warm-up to end and rises when play starts, marking the place to deliver.
// Behind the pad and no wider than it, it frames the delivery without standing between the camera and the
// child (nobody walks under it). Looks only.
void BuildSubmitGate(Transform& level, const LevelData& data) {
    GameObject& gate = GameObject::Create("SubmitGate", &level);
    const Vector3 at = data.submitPoint;
    // The height is dropped, so the gate stands at the level's floor whatever height the submit
    // point has.
    const Vector3 flat(at.x, 0, at.z);
    // A point within about 0.001 of the middle has no usable direction to normalize, so the gate
    // then faces forward.
    const Vector3 towardMiddle = Vec3::SqrMagnitude(flat) > 1e-6f ? Vec3::Normalized(-flat) : Vec3::forward;
    // The angle is measured from the z axis, hence x before z. A submit point at (5, 0, 0) gives
    // the direction (-1, 0, 0) and a yaw of -90 degrees; the next line then puts the gate at x = 5
    // + 1.2 = 6.2, on the far side of the pad.
    const float yaw = std::atan2(towardMiddle.x, towardMiddle.z) * Mathf::Rad2Deg;
    gate.transform().SetLocalPosition(flat - towardMiddle * kGateBehindPad);
    gate.transform().SetLocalRotation(Quat::Euler(0, yaw, 0));
    const Color frame(0.45f, 0.45f, 0.5f, 1);
    // The posts are 2.45 high and centred at 1.225, so they start at the floor. Their outer faces
    // lie at 1.11 on either side, just inside the lintel's half width of 1.125.
    for (float side : {-1.0f, 1.0f})
        ActorParts::Shape(gate, side < 0 ? "GatePostLeft" : "GatePostRight", MeshKind::Box,
                          {0.12f, 2.45f, 0.12f}, frame, Vector3(1.05f * side, 1.225f, 0));
    ActorParts::Shape(gate, "GateLintel", MeshKind::Box, {2.25f, 0.14f, 0.18f}, frame, Vector3(0, 2.45f, 0));
    GameObject& shutter = GameObject::Create("Shutter", &gate.transform());
    // Half of the shutter's height of 1, so its lower edge rests on the floor when down. Its half
    // width of 1 reaches slightly past the posts' inner faces at 0.99, which leaves no slit at the
    // sides.
    shutter.transform().SetLocalPosition(Vector3(0, 0.5f, 0));
    auto& look = shutter.AddComponent<MeshRenderer>();
    look.mesh = MeshKind::Box;
    look.size = Vector3(2.0f, 1.0f, 0.05f);
    look.material.color = Color(0.75f, 0.78f, 0.82f, 1);
    look.material.texture = TextureKind::Stripes;
    auto& sound = shutter.AddComponent<AudioSource>();
    sound.clip = AudioClip::Sweep("ShutterRoll", 0.9f, 180, 420);
    shutter.AddComponent<Shutter>()._shutterSound = &sound;
}

// A bar that slides or spins by the clock: a kinematic body with a box of its size.
void BuildMover(Transform& level, const LevelMover& mover) {
    const LevelPiece& piece = mover.piece;
    GameObject& go = GameObject::Create(piece.name, &level);
    go.transform().SetLocalPosition(piece.center);
    go.transform().SetLocalRotation(Quat::Euler(0, piece.yaw, 0));
    auto& look = go.AddComponent<MeshRenderer>();
    look.mesh = piece.look.mesh;
    look.size = piece.size;
    look.material = piece.look.material;
    // A piece that is not solid stays a moving picture: it gets no collider, no body and, further
    // down, no footprint for walkers to wait on.
    if (piece.solid) {
        go.AddComponent<BoxCollider>().SetSize(piece.size);
        auto& body = go.AddComponent<Rigidbody>();
        // Kinematic and without gravity, the body is moved by the motion script alone and neither
        // falls nor gets pushed off its path.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
    }
    auto& motion = go.AddComponent<MovingObstacle>();
    // Only Spin is tested for, so a kind added to the mover data would slide until it is mapped
    // here.
    motion.motion =
        mover.kind == LevelMover::Kind::Spin ? MovingObstacle::Motion::Spin : MovingObstacle::Motion::Slide;
    motion.travel = mover.travel;
    motion.period = mover.period;
    motion.phase = mover.phase;
    // Walkers wait for a solid bar to pass (they cannot jump it and have no body it could push).
    if (piece.solid) motion.footprint = piece.size;
}

// Filled by BuildHudExtras and copied into each coin and gem offer by BuildLevelExtras. All coin
// offers of a level share one burst, and all gem offers the other.
Ref<UIParticle> coinEffect, gemEffect;
const int kResetEffects = ClassState::OnReset([] { coinEffect = gemEffect = nullptr; });

}  // namespace

// Turns a finished bar, pointer and swing animation into the bonus game: tagged trigger segments
// go under the bar, a trigger tip goes on the pointer, and the script that needs both is added to
// the pointer's own object, beside the tip. The reward row and claim button are created here,
// while the "No thanks" button is the caller's.
void BuildRewardPointer(View& completeView, Transform& card, Image& bar, Image& pointer, Animation& swing,
                        GameObject& noThanks) {
    for (std::size_t i = 0; i < std::size(kSegments); ++i) {
        const SegmentSpec& s = kSegments[i];
        // The centre is the mean of the edges and the width their difference: the first segment,
        // -513 to -317, sits at -415 and is 196 wide.
        GameObject& segment = ui::Element("Segment" + std::to_string(i + 1), bar.transform(),
                                          {(s.from + s.to) / 2, 0}, {s.to - s.from, 110});
        segment.tag = s.tag;
        Image& look = segment.AddComponent<Image>();
        look.sprite = std::string("reward_segment_") + s.tag;
        look.raycastTarget = false;
        segment.AddComponent<Collider2D>().isTrigger = true;
        ui::MakeLabel("Segment" + std::to_string(i + 1) + "Label", segment.transform(), {0, 0}, {150, 80},
                      std::string("x") + s.tag, 48);
    }
    // Later siblings are drawn on top, so the pointer is moved to the end of its parent's list to
    // stay visible.
    pointer.transform().SetAsLastSibling();
    pointer.raycastTarget = false;
    // A narrow tip decides the segment entered, as the payment reads the pointer's centre.
    auto& tip = pointer.gameObject().AddComponent<Collider2D>();
    tip.isTrigger = true;
    // Without this the collider would follow the pointer image's rectangle instead of the size set
    // below. At 6 wide the tip is broader than the one-unit gaps between some segments, so it
    // cannot rest in a gap without touching a segment.
    tip.useRectSize = false;
    tip.size = {6, 200};
    tip.offset = {0, -80};

    // The row of what is paid, the multiplied sum under it, then the claim: each on its own line below
    // the bar and the pointer swinging over it.
    ui::MakeImage("CoinIcon", card, {-170, -50}, {70, 70}, "icon_coin");
    Text& reward = ui::MakeLabel("RewardText", card, {-60, -50}, {140, 70}, "100", 52);
    ui::MakeImage("GemIcon", card, {90, -50}, {70, 70}, "icon_gem");
    Text& gems = ui::MakeLabel("GemsRewardText", card, {170, -50}, {80, 70}, "1", 52);
    Text& multiplied = ui::MakeLabel("RewardMultiplierText", card, {0, -120}, {500, 50}, "", 40);
    Button& claim = U::PushButton("ClaimButton", card, {0, -200}, {420, 80}, "btn_video", "Claim");
    noThanks.transform().SetAsLastSibling();
    auto& effect = RewardEffect("RewardCoinParticle", card);

    auto& cash = pointer.gameObject().AddComponent<CashRewardPointer>();
    cash.controlButton = &claim;
    cash.levelCompleteView = &completeView;
    cash.pointerAnimator = &swing;
    cash.pointerImg = &RectTransform::Of(pointer.gameObject());
    cash.rewardText = &reward;
    cash.gemsRewardText = &gems;
    cash.rewardTextMultiplier = &multiplied;
    cash.rewardparticle = &effect;
    cash.nothanksButton = &noThanks;
}

// Needs a built child, as its root is used without a check: the speed trail, the magnet model and
// the magnet ability are attached to it and move with it. The speed ability sits on the HUD object
// instead. Must run before BuildLevelExtras, which picks up the label, icon and bursts stored
// here.
void BuildHudExtras(Transform& hud, const ChildParts& child) {
    Button& speed =
        U::PushButton("SpeedButton", hud, {-640, 160}, {160, 160}, "btn_speed", "", ui::kBottomRight);
    // On the button, so it hides with it.
    Image& speedHand =
        ui::MakeImage("SpeedTutorialHand", speed.transform(), {60, -60}, {110, 110}, "tutorial_hand");
    speedHand.raycastTarget = false;
    Image& boosted = ui::MakeImage("SpeedBoosted", hud, {300, -70}, {90, 90}, "icon_speed", ui::kTopLeft);
    // The active-booster icons and the magnet model start hidden; the ability scripts get
    // references to them for showing them.
    boosted.gameObject().SetActive(false);
    GameObject& trail = GameObject::Create("SpeedParticle", &child.root->transform());
    auto& particle = trail.AddComponent<ParticleSystem>();
    particle.main.loop = true;
    auto& ability = hud.gameObject().AddComponent<SpeedAbility>();
    ability.speedAbilityBtn = &speed;
    ability.speedParticle = &particle;
    ability.tutorialHand = &speedHand.gameObject();
    ability.boosterImg = &boosted.gameObject();

    Button& magnetButton =
        U::PushButton("MagnetButton", hud, {-850, 160}, {160, 160}, "btn_magnet", "", ui::kBottomRight);
    Image& magnetOn = ui::MakeImage("MagnetOn", hud, {400, -70}, {90, 90}, "icon_magnet", ui::kTopLeft);
    magnetOn.gameObject().SetActive(false);
    GameObject& magnetLook = GameObject::Create("Magnet", &child.root->transform());
    magnetLook.transform().SetLocalPosition(Vector3(0, 1.6f, 0));
    auto& magnetMesh = magnetLook.AddComponent<MeshRenderer>();
    magnetMesh.mesh = MeshKind::Box;
    magnetMesh.size = Vector3(0.3f, 0.3f, 0.1f);
    magnetMesh.material.color = Color(0.9f, 0.15f, 0.15f, 1);
    magnetLook.SetActive(false);
    auto& magnet = child.root->AddComponent<MagnetAbility>();
    // Limits the magnet to the pickup layer, so the child, walls and other bodies are not among
    // what it looks for.
    magnet.pickupLayer = ActorLayers::PickUpMask();
    magnet.magnetButton = &magnetButton;
    magnet.magnet = &magnetLook;
    magnet.boosterImg = &magnetOn.gameObject();

    // The text is a placeholder. The label is kept in the file-level reference because the count
    // that writes it belongs to a level, not to this HUD.
    playersLabel =
        &ui::MakeLabel("PlayersLeftLabel", hud, {-300, -70}, {260, 80}, "0 / 0", 48, ui::kTopRight);
    playersIcon =
        &ui::MakeImage("PlayersLeftIcon", hud, {-460, -70}, {80, 80}, "icon_players", ui::kTopRight);

    // The minimap: a camera above the child drawing into the texture the HUD's map shows.
    GameObject& mapCamera = GameObject::Create("MinimapCamera");
    // The camera stands alone rather than under the child, so it does not inherit the child's
    // turns; the minimap script is given the child's transform instead.
    mapCamera.transform().SetPosition(Vector3(0, 40, 0));
    auto& camera = mapCamera.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 14;
    // This name is the only link between the camera and the map image below, so both strings must
    // stay equal.
    camera.targetTexture = "minimap";
    camera.depth = -1;
    mapCamera.AddComponent<Minimap>().player = &child.root->transform();
    auto& map = ui::Element("Minimap", hud, {170, -250}, {260, 260}, ui::kTopLeft).AddComponent<RawImage>();
    map.texture = "minimap";
    map.raycastTarget = false;

    coinEffect = &RewardEffect("CoinPointEffect", hud);
    gemEffect = &RewardEffect("GemPointEffect", hud);
}

void BuildWarmUpChat(Transform& card) {
    auto& chat = card.gameObject().AddComponent<PlayerChatBox>();
    // Has to be filled before the loop below, which takes the number of buttons and their captions
    // from it. The buttons sit at x = -300, 0 and 300; a fourth phrase would go to 600.
    chat.chatboxText = {"Hi!", "Good luck!", "Catch me!"};
    Image& bubble = ui::MakeImage("PlayerChatBubble", card, {0, 330}, {600, 110}, "chat_bubble");
    bubble.raycastTarget = false;
    chat.chatText = &ui::MakeLabel("PlayerChatText", bubble.transform(), {0, 0}, {560, 90}, "", 40);
    bubble.gameObject().SetActive(false);
    chat.chatBox = &bubble.gameObject();
    for (int i = 0; i < static_cast<int>(chat.chatboxText.size()); ++i) {
        Button& button =
            U::PushButton("ChatButton" + std::to_string(i + 1), card, {-300.0f + 300.0f * i, -300}, {260, 90},
                          "btn_chat", chat.chatboxText[static_cast<std::size_t>(i)]);
        // The index is captured by value, as the loop variable is gone when the button is pressed.
        // The chat is held through a Ref and tested first, so a press after its destruction does
        // nothing.
        button.onClick.AddPersistentListener(Action(
            [c = Ref<PlayerChatBox>(&chat), i] {
                if (c) c->ChatBox(i);
            },
            &button));
        chat.chatboxBtn.push_back(&button);
    }

    // Another player's comment, to the card's left: it pops in 3 s after the start and away at 10 s.
    GameObject& comments = GameObject::Create("BotComments", &card);
    auto& box = comments.AddComponent<MultiplayerCommentChatBox>();
    box.commentsChat = {"Ready or not, here I come!", "I'll grab every soda!", "You can't catch me!",
                        "Good luck everyone!"};
    Image& commentBubble = ui::MakeImage("BotCommentBubble", card, {-560, 200}, {460, 150}, "chat_bubble");
    commentBubble.raycastTarget = false;
    ui::MakeLabel("BotCommentName", commentBubble.transform(), {0, 45}, {420, 50}, "Ava", 34);
    // One label for each comment, in the same order and all at the same spot. They start empty, so
    // they do not cover one another before the script writes a text.
    for (std::size_t i = 0; i < box.commentsChat.size(); ++i)
        box.commentText.push_back(&ui::MakeLabel("BotComment" + std::to_string(i + 1),
                                                 commentBubble.transform(), {0, -15}, {420, 80}, "", 36));
    // Hidden by a scale of zero, not by deactivation: the bubble stays active and can be popped in
    // by growing it.
    commentBubble.transform().SetLocalScale(Vector3(0));
    box.chatBox.push_back(&commentBubble.gameObject());
}

void BuildCharacterSelection(GameObject& warmUpPanel, const ChildParts& child, View& controls) {
    // Without a body to attach to or a default model to replace there is nothing to choose, so the
    // panel is left out altogether.
    if (!child.root || !child.model) return;
    Image& panel = ui::MakeImage("CharacterSelectionPanel", warmUpPanel.transform(), {-250, 0}, {420, 760},
                                 "panel_card", Vector2(1, 0.5f));
    Transform& t = panel.transform();
    ui::MakeLabel("CharacterSelectionTitle", t, {0, 310}, {380, 80}, "Play as", 56);
    auto& selection = panel.gameObject().AddComponent<PlayerSelection>();
    selection.defaultCharacter = child.model;
    selection.characterSelectionPanel = &panel.gameObject();
    selection.shapeSwitching = child.shapes;
    selection.controls = &controls;
    selection.mainCanvas = &controls.gameObject();
    selection.tpsMovement = child.movement;
    selection.player = child.player;
    // Each pass adds one model and one button with the same index, so babiesSelection[i] has to
    // remain the model that button i asks for. Skipping a model without its button would shift
    // every later choice.
    for (int i = 0; i < static_cast<int>(std::size(kOtherChildren)); ++i) {
        const OtherChild& other = kOtherChildren[static_cast<std::size_t>(i)];
        GameObject& model =
            GameObject::Create(std::string("ChildModel") + other.name, &child.root->transform());
        model.AddComponent<Animator>().SetController(ActorParts::ChildController());
        CharacterRig::Build(model, CharacterRig::Kind::Child, other.outfit);
        // The models all hang on the same child root, so they start hidden to leave only the
        // default one visible.
        model.SetActive(false);
        selection.babiesSelection.emplace_back(&model);
        Button& button = U::PushButton(std::string("SelectChild") + other.name, t, {0, 170.0f - 165.0f * i},
                                       {340, 140}, "btn_video", other.name);
        ui::MakeImage(std::string("SelectChild") + other.name + "Face", button.transform(), {-120, 0},
                      {90, 90}, "icon_child")
            .color = other.outfit;
        // Holds the selection through a Ref, as the chat buttons do, so a press is ignored once
        // the selection is gone.
        button.onClick.AddPersistentListener(Action(
            [s = Ref<PlayerSelection>(&selection), i] {
                if (s) s->SelectionBabies(i);
            },
            &button));
    }
    Button& no = U::TextButton("CharacterSelectionNoThanks", t, {0, -320}, {340, 70}, "No thanks", 40);
    no.onClick.AddPersistentListener(Action(&selection, &PlayerSelection::NoThanksButton));
}

// Fills one level object from its data. Boosters, coins and gems are parented to the spawner, so
// they become active and inactive together with the scattered pickups, while the gate and the
// movers belong to the level directly. Call it after BuildHudExtras, whose references it copies.
void BuildLevelExtras(GameObject& level, PickUpSpawner& spawner, const LevelData& data) {
    BuildSubmitGate(level.transform(), data);
    for (const LevelMover& mover : data.movers) BuildMover(level.transform(), mover);
    Transform& lying = spawner.transform();
    int n = 0;
    // One counter runs over both kinds: speed, magnet, speed gives SpeedBooster1, MagnetBooster2
    // and SpeedBooster3. Coins and gems each start again at 1.
    for (const LevelBooster& booster : data.boosters) {
        const bool speed = booster.kind == LevelBooster::Kind::Speed;
        GameObject& go =
            OfferObject((speed ? "SpeedBooster" : "MagnetBooster") + std::to_string(++n), lying,
                        booster.position, speed ? Color(0.2f, 0.6f, 1, 1) : Color(0.95f, 0.2f, 0.2f, 1));
        if (speed)
            go.AddComponent<GamePlaySpeedBooster>();
        else
            go.AddComponent<GamePlayMagnetBooster>();
    }
    n = 0;
    for (const Vector3& at : data.coinPoints) {
        GameObject& go = OfferObject("CoinPoint" + std::to_string(++n), lying, at, Color(1, 0.8f, 0.1f, 1));
        go.AddComponent<GamePlayAdCollection>().coinParticleImage = coinEffect;
    }
    n = 0;
    for (const Vector3& at : data.gemPoints) {
        GameObject& go = OfferObject("GemPoint" + std::to_string(++n), lying, at, Color(0.6f, 0.2f, 1, 1));
        // The field has the same name as in the coin script, but here it receives the gem burst.
        go.AddComponent<GamePlayGemsCollection>().coinParticleImage = gemEffect;
    }
    auto& count = level.AddComponent<AIPlayerCount>();
    // Everyone is alive at the start, so both numbers begin at the count of bots: three bots give
    // 3 and 3.
    count.totalAiPlayers = count.alivePlayers = static_cast<int>(data.bots.size());
    count.collectionText = playersLabel;
    // A level without other players shows no "0 / 0".
    const bool others = !data.bots.empty();
    // Set in both directions, not just hidden, because the HUD is shared: a level with bots has to
    // bring back what one without them switched off. The checks cover a HUD that was not built.
    if (playersLabel) playersLabel->gameObject().SetActive(others);
    if (playersIcon) playersIcon->gameObject().SetActive(others);
}

}  // namespace Scenes::LevelExtras
