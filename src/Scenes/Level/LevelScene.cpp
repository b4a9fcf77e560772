/*
 * Assembles a playable level scene in code: a canvas with its view registry, the audio objects,
 * the child, the HUD, the panels and one inactive entry per level. BuildLevelScene runs the
 * builders in dependency order, because later ones take references to what earlier ones made: the
 * loading view goes to the failed, complete and pause builders, the failed view to the survival
 * offer. What a level needs from the scene is gathered in Shared and captured by that level's
 * entry. On the entry's first activation BuildLevelContent makes the geometry, actors and pickups
 * under it and hands them to LEvelInfo and LevelContent.
 */
#include "Scenes/Level/LevelScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NpcSystem/Path/InterPoints.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "NpcSystem/PickUpSystem/PickUpSpawner.h"
#include "Scenes/Actors/BotBuilder.h"
#include "Scenes/Actors/ChildBuilder.h"
#include "Scenes/Actors/CommodeBuilder.h"
#include "Scenes/Actors/PickUpBuilders.h"
#include "Scenes/Actors/SeekerBuilder.h"
#include "Scenes/Level/LevelContent.h"
#include "Scenes/Level/LevelExtras.h"
#include "Scenes/Level/LevelOnDemand.h"
#include "Scenes/Level/LevelSounds.h"
#include "Scenes/Level/LevelUi.h"
#include "Scenes/Levels/LevelBuilder.h"
#include "Scenes/Levels/LevelLoader.h"
#include "Scenes/TutorialPrompts.h"
#include "Scripts/AudioManager.h"
#include "Scripts/GameManager.h"
#include "Scripts/GamePlayScripts/GameControlsEnableDisable.h"
#include "Scripts/GamePlayScripts/GameTimeStart.h"
#include "Scripts/GamePlayScripts/LEvelInfo.h"
#include "Scripts/GamePlayScripts/LevelComplete.h"
#include "Scripts/GamePlayScripts/LevelFailed.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/PausePanel.h"
#include "Scripts/GamePlayScripts/PushCommode.h"
#include "Scripts/GamePlayScripts/TimesUpPanel.h"
#include "Scripts/GamePlayScripts/TweenAnimationUI.h"
#include "Scripts/GamePlayScripts/WarmUpTimer.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/Player/ArrowPointer.h"
#include "Scripts/Player/ShapeSwitching.h"
#include "Scripts/RewardedVideoNotAvailable.h"
#include "Scripts/Tutorial/JumpButtonTutorial.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"
#include "Scripts/UIViewHandler/View.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchLookArea.h"

namespace Scenes {

namespace {

using namespace platform;
namespace U = LevelUi;

// Every view of the scene, registered with the scene's view registry.
struct Views {
    UIViewHandler* registry = nullptr;
    Transform* canvas = nullptr;
    // A panel's builder must call this for its view, since the registry's opening hide reaches
    // only what is in this list. Only the address is stored.
    void Add(View& view) { registry->allViews.push_back(&view); }
};

// Non-owning handles that later builders take from the HUD: the timer and view go to
// GameTimeStart, the pause button to PausePanel, and the goal and found labels to the levels
// through Shared.
struct Hud {
    View* view = nullptr;
    Text* timer = nullptr;
    Text* goal = nullptr;
    Text* found = nullptr;
    Button* pause = nullptr;
};

// Returns the source and not the manager, because BuildPause hands the source on to the pause
// panel for its sound switch.
AudioSource& BuildAudio() {
    auto& go = GameObject::Create("AudioManager");
    auto& source = go.AddComponent<AudioSource>();
    LevelSounds::Assign(go.AddComponent<AudioManager>());
    return source;
}

AudioSource& BuildMusic() {
    auto& go = GameObject::Create("BackgroundMusic");
    auto& music = go.AddComponent<AudioSource>();
    music.clip = LevelSounds::Music();
    music.SetLoop(true);
    music.SetVolume(0.4f);
    music.playOnAwake = true;  // plays whenever the pause panel's music switch leaves it active
    return music;
}

// The shared "no rewarded video" popup, made once per run (it survives scene loads).
void EnsureNoVideoPopup() {
    // The static instance is the guard: a later scene load finds it set and builds no second
    // canvas.
    if (RewardedVideoNotAvailable::instance) return;
    Canvas& canvas = ui::MakeCanvas("NoVideoCanvas", 100);
    // The holder sits on the canvas object, not on the popup, so it stays active while the popup
    // it controls is switched off.
    auto& holder = canvas.gameObject().AddComponent<RewardedVideoNotAvailable>();
    GameObject& popup = ui::FullScreen("NoVideoPopup", canvas.transform());
    popup.AddComponent<Image>().color = Color(0, 0, 0, 0.6f);
    Image& card = ui::MakeImage("NoVideoCard", popup.transform(), {0, 0}, {900, 500}, "panel_card");
    ui::MakeLabel("NoVideoText", card.transform(), {0, 60}, {800, 200},
                  "No video available right now.\nTry again soon!", 52);
    Button& ok = U::PushButton("NoVideoOk", card.transform(), {0, -150}, {360, 130}, "btn_green", "OK");
    // The popup is held through a Ref and tested, so a click that comes after the popup is gone
    // does nothing.
    ok.onClick.AddPersistentListener(Action(
        [p = Ref<GameObject>(&popup)] {
            if (p) p->SetActive(false);
        },
        &ok));
    popup.SetActive(false);
    holder.rewardedVideoPanel = &popup;
}

// Child order matters here: later siblings lie over earlier ones, so the controls must be added
// after the look area to receive their own touches. The child has to exist already, because the
// shape button and the extras are wired to its parts.
Hud BuildHud(Views& views, ChildParts& child) {
    Hud hud;
    Transform& canvas = *views.canvas;
    GameObject& root = ui::FullScreen("GameHUD", canvas);
    root.AddComponent<CanvasGroup>();
    auto& view = root.AddComponent<View>();
    view.viewID = "GameHUD";
    views.Add(view);
    hud.view = &view;
    Transform& t = root.transform();
    // The look area lies under everything else on the HUD.
    GameObject& look = ui::Element("LookArea", t, {0, 0}, {0, 0});
    auto& lookRect = RectTransform::Of(look);
    // With zero size the area stretches between its anchors, covering the right 60% of the width
    // at full height. On a canvas 1920 wide it starts at x = 768, which leaves the joystick's side
    // free.
    lookRect.anchorMin = {0.4f, 0};
    lookRect.anchorMax = {1, 1};
    // Alpha 0 makes the image invisible, yet it still gives touches a surface to land on.
    look.AddComponent<Image>().color = Color(1, 1, 1, 0);
    look.AddComponent<TouchLookArea>().sensitivity = 1.0f;

    ui::MakeImage("TimerBack", t, {0, -70}, {300, 100}, "hud_timer", ui::kTop);
    hud.timer = &ui::MakeLabel("TimerText", t, {0, -70}, {280, 90}, "00:00", 60, ui::kTop);
    ui::MakeImage("GoalIcon", t, {90, -70}, {90, 90}, "icon_soda", ui::kTopLeft);
    hud.goal = &ui::MakeLabel("GoalLabel", t, {230, -70}, {220, 90}, "0 / 0", 56, ui::kTopLeft);
    hud.found = &ui::MakeLabel("FoundLabel", t, {0, -190}, {1000, 80}, "", 48, ui::kTop);
    // Hidden and empty at first; each level's seeker gets this label as its caughtLabel.
    hud.found->gameObject().SetActive(false);
    hud.pause = &U::PushButton("PauseButton", t, {-90, -90}, {120, 120}, "btn_pause", "", ui::kTopRight);

    GameObject& stick = ui::Element("Joystick", t, {260, 260}, {320, 320}, ui::kBottomLeft);
    stick.AddComponent<Image>().sprite = "joystick_ring";
    auto& joystick = stick.AddComponent<OnScreenJoystick>();
    Image& thumb = ui::MakeImage("JoystickHandle", stick.transform(), {0, 0}, {140, 140}, "joystick_thumb");
    // The ring carries the joystick component, so a touch that starts on the thumb has to pass
    // through to it.
    thumb.raycastTarget = false;
    joystick.handle = &RectTransform::Of(thumb.gameObject());

    GameObject& jump = ui::Element("JumpButton", t, {-200, 220}, {200, 200}, ui::kBottomRight);
    jump.AddComponent<Image>().sprite = "btn_jump";
    // The button acts as the Space key, so jump code that reads that key needs no separate touch
    // path.
    jump.AddComponent<OnScreenButton>().key = KeyCode::Space;
    Image& hint = ui::MakeImage("JumpHint", t, {-110, 130}, {120, 120}, "tutorial_hand", ui::kBottomRight);
    // The hand overlaps the jump button's corner: placed by their centres, it spans x -170 to -50
    // and the button -300 to -100. It must therefore not take touches meant for the button.
    hint.raycastTarget = false;
    Text& hintText =
        ui::MakeLabel("JumpHintText", t, {-200, 370}, {360, 70}, "Tap to jump!", 40, ui::kBottomRight);
    auto& jumpTutorial = root.AddComponent<JumpButtonTutorial>();
    jumpTutorial.jumpButtonTutorial = &hint.gameObject();
    jumpTutorial.jumpText = &hintText;

    Button& shape =
        U::PushButton("ShapeButton", t, {-430, 160}, {160, 160}, "btn_shape", "", ui::kBottomRight);
    // The shape component is optional on the child; the listener is added only when there is one
    // to call.
    if (child.shapes)
        shape.onClick.AddPersistentListener(Action(child.shapes, &ShapeSwitching::ShapeChangeButton));

    root.AddComponent<GameControlsEnableDisable>().gameControlsView = &view;
    LevelExtras::BuildHudExtras(t, child);
    return hud;
}

// The HUD must be built first, because the timer takes its view as gameStartView, next to the
// panel's own view. The starting text 00:10 is only what the label holds before the timer writes
// to it; a level's real duration travels in LevelContent's warmUpTime.
WarmUpTimer& BuildWarmUp(Views& views, View& hud) {
    Transform* card = nullptr;
    View& view = U::Panel("WarmUpPanel", *views.canvas, {900, 520}, &card, "Get ready!");
    views.Add(view);
    Text& text = ui::MakeLabel("WarmUpText", *card, {0, -20}, {500, 200}, "00:10", 140);
    ui::MakeLabel("WarmUpHint", *card, {0, -180}, {800, 80}, "Hide, collect, deliver!", 44);
    auto& timer = view.gameObject().AddComponent<WarmUpTimer>();
    timer.timerText = &text;
    timer.warmUpTimerView = &view;
    timer.gameStartView = &hud;
    LevelExtras::BuildWarmUpChat(*card);
    return timer;
}

// The timer has an object of its own and only points at the HUD's label and view, so it does not
// depend on the HUD object being active.
GameTimeStart& BuildGameTimer(Hud& hud) {
    auto& timer = GameObject::Create("GameTimer").AddComponent<GameTimeStart>();
    timer.timerText = hud.timer;
    timer.gameTimeStartView = hud.view;
    return timer;
}

void BuildTimeUp(Views& views) {
    Transform* card = nullptr;
    View& view = U::Panel("TimeUpPanel", *views.canvas, {1000, 640}, &card, "Time's up!", true);
    views.Add(view);
    ui::MakeLabel("TimeUpText", *card, {0, 80}, {860, 100}, "Watch a video for 20 more seconds?", 48);
    Button& add = U::PushButton("AddTimeButton", *card, {0, -70}, {460, 150}, "btn_video", "+ Time");
    Button& no = U::TextButton("TimeUpNoThanks", *card, {0, -230}, {360, 90}, "No thanks");
    // At scale zero the link can be neither seen nor pressed. The panel's script receives the
    // button and can grow it later; the failed, survival and complete panels start their links the
    // same way.
    no.transform().SetLocalScale(Vector3(0));
    auto& panel = view.gameObject().AddComponent<TimesUpPanel>();
    panel.timeUpPanelView = &view;
    panel.addTimeButton = &add;
    panel.noThanksButton = &no;
}

// The loss panel first: the survival offer leads to it.
View& BuildFailed(Views& views, View& loading) {
    Transform* card = nullptr;
    View& view = U::Panel("LevelFailedPanel", *views.canvas, {1000, 640}, &card, "Level failed", true);
    views.Add(view);
    ui::MakeImage("FailedIcon", *card, {0, 40}, {220, 220}, "icon_crying");
    Button& no = U::TextButton("FailedNoThanks", *card, {0, -220}, {420, 90}, "Main menu");
    no.transform().SetLocalScale(Vector3(0));
    auto& failed = view.gameObject().AddComponent<LevelFailed>();
    failed.levelFailPanelView = &view;
    // TextButton puts the Button on the label's own object, so this lookup finds the Text, and the
    // script gets the same object both as text and as button.
    failed.no_Thanks_Text = no.GetComponent<Text>();
    failed.noThanksTextBtn = &no;
    failed.loadingScreen = &loading;
    return view;
}

void BuildSurvival(Views& views, View& failed) {
    Transform* card = nullptr;
    View& view = U::Panel("SurvivalPanel", *views.canvas, {1000, 700}, &card, "You were found!", true);
    views.Add(view);
    // Panel builds the card with MakeImage, so the Image is there to dereference.
    Image& bg = *card->GetComponent<Image>();
    // Zero height flattens the card and, as they are its children, everything on it. The script
    // receives this image as BG, so the card opens when its y scale grows back to 1.
    bg.transform().SetLocalScale(Vector3(1, 0, 1));
    ui::MakeLabel("SurvivalText", *card, {0, 90}, {860, 100}, "Watch a video to keep playing?", 48);
    Button& survive = U::PushButton("SurviveButton", *card, {0, -70}, {460, 150}, "btn_video", "Revive");
    Button& no = U::TextButton("SurvivalNoThanks", *card, {0, -240}, {360, 90}, "No thanks");
    no.transform().SetLocalScale(Vector3(0));
    auto& survival = view.gameObject().AddComponent<YourSurvivalScript>();
    survival.YourSurvivalPanel = &view;
    survival.BG = &bg;
    survival.surviveButton = &survive;
    survival.nothanksButn = &no;
    survival.no_Thanks_Text = no.GetComponent<Text>();
    survival.levelFailedAppear = &failed;
}

// The reward bar's segment and pointer triggers count only while the panel shows, which is when the
// pointer swings: live on the hidden panel, the pointer's resting segment would be entered at every level
// start (its cue playing under the warm-up) and the UI trigger pass would run every frame of play.
void LiveWhileShown(View& view, GameObject& bar) {
    std::vector<Ref<Collider2D>> triggers;
    // The search includes inactive children and runs once, so it sees only the triggers that are
    // on the bar at this moment.
    for (Collider2D* trigger : bar.GetComponentsInChildren<Collider2D>(true)) {
        trigger->SetEnabled(false);
        triggers.emplace_back(trigger);
    }
    // The list is captured by value because the local vector is gone by the time the view shows or
    // hides. Each listener carries its own copy, and the Refs let it skip a trigger that has since
    // been destroyed.
    auto setLive = [triggers](bool live) {
        for (const Ref<Collider2D>& trigger : triggers)
            if (trigger) trigger->SetEnabled(live);
    };
    view.onShow.AddPersistentListener(Action([setLive] { setLive(true); }, &view));
    view.onHide.AddPersistentListener(Action([setLive] { setLive(false); }, &view));
}

// Builds the win panel in an order that matters: the bar and pointer first, then the extras that
// put segments on the bar, then the switch that ties their triggers to the panel being shown.
// LevelComplete comes last, as it is handed the finished pieces.
void BuildComplete(Views& views, View& loading) {
    Transform* card = nullptr;
    View& view = U::Panel("LevelCompletePanel", *views.canvas, {1100, 720}, &card, "Level complete!", true);
    views.Add(view);
    // The multiplier bar and its swinging pointer.
    Image& bar = ui::MakeImage("RewardBar", *card, {0, 60}, {1060, 110}, "reward_bar");
    Image& pointer = ui::MakeImage("Pointer", bar.transform(), {0, 80}, {60, 90}, "reward_pointer");
    auto clip = std::make_shared<AnimationClip>("PointerSwing");
    // The curve finds its target by name among the bar's children, so it must match the pointer
    // image's name. It runs from x = -513 to 530 in 1.2 s, and ping-pong brings it back in the
    // next 1.2 s, a cycle of 2.4 s. The bar is 1060 wide, so 530 is its right edge and -513 stops
    // 17 short of the left one.
    clip->SetCurve("Pointer", "anchoredPosition.x", AnimationCurve::Linear(0, -513, 1.2f, 530));
    clip->wrapMode = WrapMode::PingPong;
    auto& swing = bar.gameObject().AddComponent<Animation>();
    swing.clip = clip;
    // The swing stays off while the panel is hidden; LevelComplete receives it as pointerAnim.
    swing.SetEnabled(false);
    Button& no = U::TextButton("CompleteNoThanks", *card, {0, -290}, {360, 90}, "No thanks");
    no.transform().SetLocalScale(Vector3(0));
    LevelExtras::BuildRewardPointer(view, *card, bar, pointer, swing, no.gameObject());
    // Has to follow BuildRewardPointer: a trigger added to the bar after this call would stay live
    // on the hidden panel.
    LiveWhileShown(view, bar.gameObject());
    // The title bounces in every time the panel shows.
    Transform* title = card->Find("LevelCompletePanelTitle");
    auto& punch = view.gameObject().AddComponent<TweenAnimation>();
    // Panel names the title label after the view plus "Title", and the lookup relies on that. If
    // the names drift apart the target is null.
    punch.target = title ? &title->gameObject() : nullptr;
    punch.animationType = TweenAnimationType::Scale;
    punch.endValueV3 = Vector3(1.15f, 1.15f, 1);
    punch.duration = 0.4f;
    // Two yoyo loops make one bounce: 0.4 s up to 1.15 and 0.4 s back, so the title ends at its
    // starting size.
    punch.loops = 2;
    punch.loopType = LoopType::Yoyo;
    // TweenAnimationUI holds this tween in its list and replays it, so it must not start by
    // itself.
    punch.autoPlay = false;
    // Lets the bounce run even when the time scale is 0.
    punch.ignoreTimeScale = true;
    auto& replay = view.gameObject().AddComponent<TweenAnimationUI>();
    replay.tweenAnimation.push_back(&punch);

    // The banner lives outside the panel: it shows 1 s after the win, before the panel.
    Image& banner = ui::MakeImage("LevelCompleteBanner", *views.canvas, {0, 200}, {1000, 200}, "banner_win");
    ui::MakeLabel("LevelCompleteBannerText", banner.transform(), {0, 0}, {900, 160}, "Level Complete!", 90);
    // The banner is not a registered view, so the registry will not hide it; it has to be switched
    // off here.
    banner.gameObject().SetActive(false);

    auto& complete = view.gameObject().AddComponent<LevelComplete>();
    complete.levelCompletePanel = &view;
    complete.levelCompleteText = &banner.gameObject();
    complete.no_Thanks_Text = no.GetComponent<Text>();
    complete.noThanksTextBtn = &no;
    complete.pointerAnim = &swing;
    complete.loadingScreen = &loading;
}

// The empty title makes Panel leave out its title label, so the centred text is all the card
// holds.
View& BuildLoading(Views& views) {
    Transform* card = nullptr;
    View& view = U::Panel("LoadingPanel", *views.canvas, {700, 300}, &card, "");
    views.Add(view);
    ui::MakeLabel("LoadingText", *card, {0, 0}, {600, 120}, "Loading...", 64);
    return view;
}

// The controller lives on its own object instead of the panel, so it can answer the HUD's pause
// button while the panel is hidden. Resume and restart are wired straight to its methods; the
// other buttons are handed to it as fields.
void BuildPause(Views& views, Hud& hud, AudioSource& music, AudioSource& effects, View& loading) {
    Transform* card = nullptr;
    View& view = U::Panel("PausePanel", *views.canvas, {900, 760}, &card, "Paused");
    views.Add(view);
    Button& close = U::PushButton("PauseClose", *card, {380, 300}, {110, 110}, "btn_close", "X");
    Button& resume = U::PushButton("PauseResume", *card, {0, 130}, {460, 130}, "btn_green", "Resume");
    Button& restart = U::PushButton("PauseRestart", *card, {0, -20}, {460, 130}, "btn_blue", "Restart");
    Button& home = U::PushButton("PauseHome", *card, {0, -170}, {460, 130}, "btn_orange", "Home");
    Button& musicButton = U::PushButton("MusicButton", *card, {-120, -310}, {130, 130}, "sound_on", "");
    Button& soundButton = U::PushButton("SoundButton", *card, {120, -310}, {130, 130}, "sound_on", "");
    auto& pause = GameObject::Create("PauseController").AddComponent<PausePanel>();
    pause.pauseButton = hud.pause;
    pause.closeButton = &close;
    pause.homeButton = &home;
    pause.musicButton = &musicButton;
    pause.soundButton = &soundButton;
    pause.pausePanel = &view;
    pause.loadingPanel = &loading;
    // Music is passed as an object because its switch works through the active state, with
    // playOnAwake starting the clip again. The effects are passed as a source, since their object
    // also carries the AudioManager.
    pause.bgMusic = &music.gameObject();
    pause.AmAudioSource = &effects;
    // Scene wiring: resume closes the panel as its close control does; restart reloads the level.
    resume.onClick.AddPersistentListener(Action(&pause, &PausePanel::CloseButton));
    restart.onClick.AddPersistentListener(Action(&pause, &PausePanel::Restart));
}

// What a level's content is wired to in the scene; held by the level's entry until it is built.
struct Shared {
    // These are Refs because a level may be built long after BuildLevelScene has returned, and by
    // then an object may be gone.
    Ref<GameObject> childRoot;
    Ref<ArrowPointer> arrow;
    Ref<PushCommode> push;
    Ref<Text> foundLabel;
    Ref<Text> goalLabel;
    Ref<WarmUpTimer> warmUp;
    Ref<GameTimeStart> gameTimer;
    bool tutorial = false;
    // May be empty. Each entry copies it with the rest of the struct, so state it captures by
    // value is separate for each level.
    LevelExtrasBuilder modeExtras;
};

// The level's content under its (inactive) level object.
void BuildLevelContent(GameObject& level, const LevelData& data, const Shared& s) {
    // Geometry comes first because the spawn point and the tables it returns are needed further
    // down. Everything is parented to the level object, so it sleeps and wakes with it.
    Transform* t = &level.transform();
    const LevelGeometry geometry = LevelBuilder::BuildGeometry(data, t);

    PickUpCollector& collector = BuildSubmitPoint(data.submitPoint, t);
    InterPoints& points = BuildInterestPoints(data.interestPoints, t);
    // Switched off on its own account: activating the level later switches on only the level
    // object, so the points stay asleep until something enables them. LevelContent receives them
    // for that, as it does the bots.
    points.gameObject().SetActive(false);
    SpawnerSettings spawnerSettings;
    // The same number feeds LEvelInfo's itemsToCollected below. With a goal of 5 the spawner is
    // asked for 5 pickups and the level counts to 5, so the two must stay in step.
    spawnerSettings.pickUpsToSpawn = data.goal;
    spawnerSettings.parent = t;
    spawnerSettings.tutorialPickUps = s.tutorial;
    PickUpSpawner& spawner = BuildSpawner(spawnerSettings);
    LevelExtras::BuildLevelExtras(level, spawner, data);

    SeekerSettings seeker;
    // The seeker starts on the first point of its own route, so a level's route must hold at least
    // one point.
    seeker.position = data.seekerRoute.front();
    seeker.route = data.seekerRoute;
    seeker.speed = data.seekerSpeed;
    seeker.caughtLabel = s.foundLabel;
    seeker.parent = t;
    BuildSeeker(seeker);

    // One parent for all bots lets a single SetActive start or stop them together. They are built
    // after the submit point because each takes its collector.
    GameObject& bots = GameObject::Create("MultiPlayers", t);
    for (const LevelBot& bot : data.bots) {
        BotSettings b;
        b.position = bot.start;
        b.name = bot.name;
        b.names = {bot.name};
        b.collector = &collector;
        b.arrow = s.arrow.get();
        b.parent = &bots.transform();
        BuildBot(b);
    }
    bots.SetActive(false);

    auto& info = level.AddComponent<LEvelInfo>();
    // The child's root can be null, in which case the level is still built and has no player.
    info.player = s.childRoot ? &s.childRoot->transform() : nullptr;
    info.itemsToCollected = data.goal;
    info.collectionText = s.goalLabel;
    info.pickUpSpawner = &spawner;
    info.spawnPoint = geometry.spawnPoint;
    // The table is an index into the tables just built: with 2 tables, index 1 passes and index 2
    // does not. When the test fails, no commode is made and LEvelInfo keeps its own values for
    // pushCommode and dateTable.
    if (data.commode && data.commode->table < static_cast<int>(geometry.tables.size())) {
        // For example, a centre at y = 0.6 with a height of 1.2 puts the base at y = 0.
        const LevelPiece& piece = data.commode->piece;
        // The commode's object stands on its base; the file gives its centre.
        BuildCommode(piece.center - Vector3(0, piece.size.y * 0.5f, 0), piece.size, 2.0f, t);
        info.pushCommode = s.push;
        info.dateTable = geometry.tables[static_cast<std::size_t>(data.commode->table)];
    }
    GameObject& cutScene = GameObject::Create("LevelCompleteCutScene", t);
    // The celebration takes place at the commode if the level's data has one, otherwise at the
    // submit point.
    cutScene.transform().SetLocalPosition(data.commode ? data.commode->piece.center : data.submitPoint);
    auto& confetti = cutScene.AddComponent<ParticleSystem>();
    confetti.main.loop = false;
    // Left off and handed to LEvelInfo; without looping, the confetti plays through once after it
    // is activated.
    cutScene.SetActive(false);
    info.levelCompleteCutScene = &cutScene;

    // Carries this level's own times next to the timers that all levels of the scene share.
    auto& content = level.AddComponent<LevelContent>();
    content.warmUpTime = data.warmUpTime;
    content.playTime = data.playTime;
    content.additionalTime = data.additionalTime;
    content.warmUpTimer = s.warmUp;
    content.gameTimer = s.gameTimer;
    content.pickupSpawner = &spawner.gameObject();
    content.multiPlayers = &bots;
    content.interPoints = &points.gameObject();

    // Runs last, so the mode's builder finds the level's geometry, actors and components already
    // in place.
    if (s.modeExtras) s.modeExtras(level, data, s.childRoot ? &s.childRoot->transform() : nullptr);
}

// A light entry per level: the level object, inactive, that builds its content when first activated.
GameObject& BuildLevelEntry(std::shared_ptr<const LevelData> data, int index, const Shared& s) {
    GameObject& level = GameObject::Create("Level_" + std::to_string(index + 1));
    // Must come before LevelOnDemand is added: on an active object its Awake would run with build
    // still empty and return without making anything.
    level.SetActive(false);
    // The recipe owns what it needs: the shared pointer keeps the level's data alive and Shared is
    // copied in. LevelOnDemand moves the recipe out before running it, so both are released once
    // the level is built.
    level.AddComponent<LevelOnDemand>().build = [data = std::move(data), s](GameObject& go) {
        BuildLevelContent(go, *data, s);
    };
    return level;
}

}  // namespace

// The levels are only read during this call, since each entry gets its own copy; callers may pass
// a local vector, as the two builders below do. No level content is made here.
void BuildLevelScene(const LevelSceneSettings& settings, const std::vector<LevelData>& levels,
                     LevelExtrasBuilder modeExtras) {
    // The view registry first: its first frame hides every panel before the warm-up shows its own.
    Canvas& canvas = ui::MakeCanvas("LevelCanvas", 0);
    Views views;
    views.canvas = &canvas.transform();
    views.registry = &canvas.gameObject().AddComponent<UIViewHandler>();

    GameObject::Create("GameManager").AddComponent<GameManager>();
    AudioSource& effects = BuildAudio();
    AudioSource& music = BuildMusic();
    EnsureNoVideoPopup();
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(Quat::Euler(50, -30, 0));
    sun.AddComponent<Light>().intensity = 1.1f;

    ChildSettings childSettings;
    // The child starts at the first level's spawn; with no levels it keeps the default position
    // and yaw.
    if (!levels.empty()) {
        childSettings.position = levels.front().spawn;
        childSettings.yaw = levels.front().spawnYaw;
    }
    childSettings.isTutorial = settings.isTutorial;
    ChildParts child = BuildChild(childSettings);

    // Loading first (others refer to it), then the HUD and every panel, back to front.
    View& loading = BuildLoading(views);
    Hud hud = BuildHud(views, child);
    // The tutorial level's prompts sit on the HUD, below every panel built after it.
    if (settings.isTutorial) BuildTutorialPrompts(*views.canvas);
    WarmUpTimer& warmUp = BuildWarmUp(views, *hud.view);
    if (!settings.isTutorial) LevelExtras::BuildCharacterSelection(warmUp.gameObject(), child, *hud.view);
    GameTimeStart& gameTimer = BuildGameTimer(hud);
    BuildTimeUp(views);
    View& failed = BuildFailed(views, loading);
    BuildSurvival(views, failed);
    BuildComplete(views, loading);
    BuildPause(views, hud, music, effects, loading);
    // Loading covers everything else when shown.
    loading.transform().SetAsLastSibling();

    Shared shared;
    shared.childRoot = child.root;
    shared.arrow = child.arrow;
    shared.push = child.push;
    shared.foundLabel = hud.found;
    shared.goalLabel = hud.goal;
    shared.warmUp = &warmUp;
    shared.gameTimer = &gameTimer;
    shared.tutorial = settings.isTutorial;
    shared.modeExtras = std::move(modeExtras);
    auto& manager = GameObject::Create("LevelManager").AddComponent<LevelManager>();
    manager.soda = settings.soda;
    manager.isTutorial = settings.isTutorial;
    // Entries keep the order of the input, so manager.levels[i] belongs to levels[i] and its
    // object is named Level_ plus i + 1: the first is Level_1.
    for (std::size_t i = 0; i < levels.size(); ++i)
        manager.levels.push_back(
            &BuildLevelEntry(std::make_shared<const LevelData>(levels[i]), static_cast<int>(i), shared));
}

void BuildTutorial() {
    const std::vector<LevelData> levels = LevelLoader::LoadMode("tutorial");
    // The isTutorial flag adds the prompts, leaves out the character selection, and reaches the
    // spawner and the child as well as the level manager.
    BuildLevelScene(LevelSceneSettings{.mode = "tutorial", .soda = true, .isTutorial = true}, levels);
}

void BuildSodaCollection() {
    const std::vector<LevelData> levels = LevelLoader::LoadMode("soda");
    // The default settings already describe the soda mode, so nothing is set here; the loader's
    // folder above has to agree with them.
    BuildLevelScene(LevelSceneSettings{}, levels);
}

}  // namespace Scenes
