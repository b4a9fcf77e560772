/*
 * Fills the active scene with fixed, hard-coded content, so each run gives the tests the same
 * picture to measure. Small helpers create one object each or a small group, and Build calls them
 * in turn for the room, the actors, the cameras and the HUD. Along the way it stores raw pointers
 * to the few objects the tests drive. The renderer count comes last because it walks the finished
 * object list.
 */
#include "SyntheticLevel.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CharacterRig.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace platform;

// Creates one object with one MeshRenderer. The position is local to the parent, or to the world
// when there is none, and the size goes to the renderer, not to the transform's scale. The
// returned reference lets a caller set what the parameters leave out, such as textureScale or
// emissive.
MeshRenderer& Prop(const char* name, MeshKind mesh, Vector3 pos, Vector3 size, Color color,
                   TextureKind texture = TextureKind::None, Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(pos);
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.size = size;
    r.material.color = color;
    r.material.texture = texture;
    return r;
}

// The parts are children in the table's own space, so moving the root moves them all. With meshes
// centred on their positions, a leg spans 0 to 0.74 in height and the top spans 0.74 to 0.86, so
// they meet without a gap. Changing one height means changing the other.
void Table(Vector3 at) {
    auto& t = GameObject::Create("Table");
    t.transform().SetPosition(at);
    const Color wood{0.75f, 0.5f, 0.3f, 1};
    Prop("Top", MeshKind::RoundedBox, {0, 0.8f, 0}, {2.4f, 0.12f, 1.4f}, wood, TextureKind::Wood,
         &t.transform());
    // The two loops give the four corners, set in from the edges of the 2.4 by 1.4 top.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-0.55f, 0.55f})
            Prop("Leg", MeshKind::Cylinder, {x, 0.37f, z}, {0.12f, 0.74f, 0.12f}, wood, TextureKind::None,
                 &t.transform());
}

// The back sits at negative z, so the sofa faces its local +z before yaw, in degrees, turns the
// whole group.
void Sofa(Vector3 at, float yaw, Color c) {
    auto& s = GameObject::Create("Sofa");
    s.transform().SetPosition(at);
    s.transform().SetEulerAngles({0, yaw, 0});
    Prop("Seat", MeshKind::RoundedBox, {0, 0.25f, 0}, {2.2f, 0.5f, 0.9f}, c, TextureKind::None,
         &s.transform());
    Prop("Back", MeshKind::RoundedBox, {0, 0.7f, -0.35f}, {2.2f, 0.8f, 0.25f}, c, TextureKind::None,
         &s.transform());
    for (float x : {-1.05f, 1.05f})
        Prop("Arm", MeshKind::RoundedBox, {x, 0.45f, 0}, {0.25f, 0.5f, 0.9f}, c, TextureKind::None,
             &s.transform());
}

// Both anchors and the pivot are the same point, so the rect does not stretch with its parent:
// size is its real size, and pos is the offset from that point of the parent. For the pause
// button, anchor {1, 1} with pos {-30, -30} puts its top right corner 30 units in from the
// canvas's corner.
RectTransform& Ui(const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto& go = GameObject::Create(name, &parent);
    auto& rt = RectTransform::Of(go);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

}  // namespace

SyntheticLevel SyntheticLevel::Build() {
    // Stays alive until Build returns, so everything below is created inside the scope.
    BuildScope scope;
    SyntheticLevel level;
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.7f, 0.82f, 0.95f, 1};
    // The far corners of the room are about 24.6 from the main camera, just short of where the fog
    // starts, so only the lawn beyond fades.
    RenderSettings::fogStart = 25;
    RenderSettings::fogEnd = 80;

    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().intensity = 1.0f;

    Prop("Floor", MeshKind::Plane, {0, 0, 0}, {24, 1, 24}, {0.95f, 0.9f, 0.82f, 1}, TextureKind::Tiles)
        .material.textureScale = {0.5f, 0.5f};
    // Lies 0.01 below the floor, because two planes at the same height would flicker where they
    // overlap.
    Prop("Lawn", MeshKind::Plane, {0, -0.01f, 0}, {120, 1, 120}, {0.45f, 0.75f, 0.35f, 1}, TextureKind::Grass)
        .material.textureScale = {0.3f, 0.3f};
    const Color wall{0.85f, 0.88f, 0.95f, 1};
    // Walls 3 high are centred at 1.5 to stand on the floor. The -z side, behind the main camera,
    // has none.
    Prop("WallN", MeshKind::Box, {0, 1.5f, 12}, {24, 3, 0.3f}, wall, TextureKind::Stripes)
        .material.textureScale = {0.5f, 0.5f};
    Prop("WallW", MeshKind::Box, {-12, 1.5f, 0}, {0.3f, 3, 24}, wall, TextureKind::Stripes)
        .material.textureScale = {0.5f, 0.5f};
    Prop("WallE", MeshKind::Box, {12, 1.5f, 0}, {0.3f, 3, 24}, wall, TextureKind::Stripes)
        .material.textureScale = {0.5f, 0.5f};
    Table({-4, 0, 5});
    Table({5, 0, 6});
    Sofa({-7, 0, -3}, 90, {0.35f, 0.45f, 0.8f, 1});
    Sofa({7, 0, -5}, -90, {0.8f, 0.35f, 0.4f, 1});
    // i % 3 picks the level and the integer division i / 3 picks the unit. For i = 4 that is level
    // 1 of unit 1: the shelf is at y = 1.0 and z = 5, and its books at y = 1.22, resting just
    // above the board.
    for (int i = 0; i < 6; ++i) {
        Prop("Shelf", MeshKind::Box, {-10.5f, 0.4f + 0.6f * (i % 3), 8.0f - 3.0f * (i / 3)},
             {1.2f, 0.08f, 2.5f}, {0.6f, 0.4f, 0.25f, 1}, TextureKind::Wood);
        Prop("Books", MeshKind::Box, {-10.5f, 0.62f + 0.6f * (i % 3), 8.0f - 3.0f * (i / 3)},
             {0.5f, 0.35f, 2.0f}, {0.3f + 0.1f * i, 0.5f, 0.7f - 0.1f * i, 1}, TextureKind::Stripes);
    }
    Prop("Rug", MeshKind::Cylinder, {0, 0.01f, -2}, {6, 0.02f, 4}, {0.9f, 0.55f, 0.3f, 1}, TextureKind::Dots);
    auto& pool = Prop("Pool", MeshKind::Box, {3, 0.02f, -8}, {6, 0.06f, 4}, {0.3f, 0.6f, 0.95f, 0.75f},
                      TextureKind::Water);
    pool.material.textureScale = {0.5f, 0.5f};
    pool.castShadows = false;
    Prop("PoolEdge", MeshKind::Torus, {3, 0.05f, -8}, {7, 0.2f, 5}, {0.9f, 0.9f, 0.85f, 1});
    Prop("Ramp", MeshKind::Ramp, {8, 0.5f, 4}, {2, 1, 3}, {0.7f, 0.7f, 0.75f, 1}, TextureKind::Checker);
    Prop("Lamp", MeshKind::Cone, {-9, 1.4f, -9}, {0.8f, 0.6f, 0.8f}, {1, 0.95f, 0.7f, 1})
        .material.emissive = {0.5f, 0.45f, 0.2f, 1};
    Prop("LampPole", MeshKind::Cylinder, {-9, 0.55f, -9}, {0.1f, 1.1f, 0.1f}, {0.3f, 0.3f, 0.3f, 1});
    Prop("Ball", MeshKind::Sphere, {2, 0.3f, 2}, {0.6f, 0.6f, 0.6f}, {1, 0.85f, 0.2f, 1},
         TextureKind::Stripes);
    Prop("Sand", MeshKind::Box, {-3, 0.03f, -9}, {4, 0.06f, 3}, {0.95f, 0.85f, 0.6f, 1}, TextureKind::Sand);
    // Three rows of ten: i = 23 is column 3 of row 2, at x = -2.9 and z = 4.
    for (int i = 0; i < 30; ++i) {
        auto& can =
            Prop("Soda", MeshKind::Cylinder, {-8.0f + (i % 10) * 1.7f, 0.15f, -5.0f + (i / 10) * 4.5f},
                 {0.2f, 0.3f, 0.2f}, {0.9f, 0.15f, 0.2f, 1}, TextureKind::Stripes);
        can.material.smoothness = 0.8f;
    }

    auto ctl = std::make_shared<AnimatorController>("Actor");
    ctl->AddParameter("Input", AnimatorControllerParameterType::Float);
    ctl->AddState("Idle");
    auto& kid = GameObject::Create("Child");
    kid.transform().SetPosition({0, 0, -1});
    kid.AddComponent<Animator>().SetController(ctl);
    CharacterRig::Build(kid, CharacterRig::Kind::Child, {1.0f, 0.55f, 0.1f, 1});
    // A plain pointer that owns nothing: it is good only while the scene keeps the object.
    level.child = &kid;
    auto& seeker = GameObject::Create("Seeker");
    seeker.transform().SetPosition({-2, 0, 6});
    seeker.transform().SetEulerAngles({0, 160, 0});
    CharacterRig::Build(seeker, CharacterRig::Kind::Seeker, {0.25f, 0.5f, 0.3f, 1});
    const Color botColors[] = {
        {0.3f, 0.6f, 1, 1}, {0.9f, 0.3f, 0.6f, 1}, {0.5f, 0.8f, 0.3f, 1}, {0.7f, 0.5f, 0.9f, 1}};
    // The loop count must match the length of botColors. The i % 2 term staggers the bots between
    // z = 1.5 and 2.5.
    for (int i = 0; i < 4; ++i) {
        auto& bot = GameObject::Create("Bot");
        bot.transform().SetPosition({-5.0f + 3.3f * i, 0, 1.5f + (i % 2)});
        bot.transform().SetEulerAngles({0, 200.0f + 20 * i, 0});
        CharacterRig::Build(bot, CharacterRig::Kind::Bot, botColors[i]);
    }
    auto& gator = GameObject::Create("Alligator");
    gator.transform().SetPosition({3, 0, -8});
    gator.transform().SetEulerAngles({0, 60, 0});
    CharacterRig::Build(gator, CharacterRig::Kind::Alligator, {0.3f, 0.55f, 0.25f, 1});

    auto& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 4.5f, -9});
    cam.transform().LookAt(Vector3(0, 0.8f, 1));
    cam.AddComponent<Camera>();
    // Looks straight down. An orthographic size of 13 is half the view's height, so it shows 26
    // units, a little more than the 24-unit floor.
    auto& mini = GameObject::Create("Minimap Camera");
    mini.transform().SetPosition({0, 30, 0});
    mini.transform().SetEulerAngles({90, 0, 0});
    auto& miniCam = mini.AddComponent<Camera>();
    miniCam.orthographic = true;
    miniCam.orthographicSize = 13;
    // The RawImage in the HUD uses this same name to show the picture; the two must stay equal.
    miniCam.targetTexture = "Minimap";
    miniCam.depth = -1;

    auto& canvasGo = GameObject::Create("Canvas");
    auto& canvas = canvasGo.AddComponent<Canvas>();
    // The HUD sizes and offsets below are in units of this 1920 by 1080 reference, not in window
    // pixels.
    canvas.referenceResolution = {1920, 1080};
    canvas.matchWidthOrHeight = 0.5f;
    Transform& root = canvasGo.transform();
    auto& timerBg = Ui("TimerPanel", root, {0.5f, 1}, {0, -20}, {300, 90});
    timerBg.gameObject().AddComponent<Image>().sprite = "panel";
    timerBg.gameObject().GetComponent<Image>()->color = {0.1f, 0.12f, 0.2f, 0.8f};
    auto& timer = Ui("Timer", timerBg.transform(), {0.5f, 0.5f}, {0, 0}, {280, 80});
    level.timerText = &timer.gameObject().AddComponent<Text>();
    level.timerText->SetText("<color=#FFD23F>01:30</color>");
    level.timerText->fontSize = 56;
    level.timerText->alignment = TextAnchor::MiddleCenter;

    auto& coinIcon = Ui("CoinIcon", root, {0, 1}, {30, -30}, {80, 80});
    coinIcon.gameObject().AddComponent<Image>().sprite = "coin";
    auto& coins = Ui("Coins", root, {0, 1}, {120, -35}, {260, 70});
    auto& coinText = coins.gameObject().AddComponent<Text>();
    coinText.SetText("1250");
    coinText.fontSize = 52;
    coinText.alignment = TextAnchor::MiddleLeft;

    auto& barBack = Ui("GoalBarBack", root, {0.5f, 1}, {0, -130}, {600, 44});
    barBack.gameObject().AddComponent<Image>().sprite = "bar";
    barBack.gameObject().GetComponent<Image>()->color = {0, 0, 0, 0.45f};
    // Smaller than its back by 10 each way, which leaves a 5-unit border around it.
    auto& bar = Ui("GoalBar", barBack.transform(), {0.5f, 0.5f}, {0, 0}, {590, 34});
    level.goalBar = &bar.gameObject().AddComponent<Image>();
    level.goalBar->sprite = "fill";
    level.goalBar->color = {0.3f, 0.85f, 0.35f, 1};
    // The fill amount acts on a Filled image: 0.4 of the 590 units shows 236 of them. The window
    // test measures this starting share, so the two values go together.
    level.goalBar->type = ImageType::Filled;
    level.goalBar->fillMethod = FillMethod::Horizontal;
    level.goalBar->SetFillAmount(0.4f);

    auto& pause = Ui("PauseButton", root, {1, 1}, {-30, -30}, {110, 110});
    pause.gameObject().AddComponent<Image>().sprite = "btn_round";
    // The window test finds the button by this orange, about 255, 191, 51 in bytes, so a new
    // colour must stay within its limits.
    pause.gameObject().GetComponent<Image>()->color = {1, 0.75f, 0.2f, 1};
    level.pauseButton = &pause.gameObject().AddComponent<Button>();
    auto& pauseIcon = Ui("Icon", pause.transform(), {0.5f, 0.5f}, {0, 4}, {56, 56});
    pauseIcon.gameObject().AddComponent<Image>().sprite = "pause";
    // The icon lies over the button, so it is left out of hit testing and a click on it lands on
    // the button.
    pauseIcon.gameObject().GetComponent<Image>()->raycastTarget = false;

    auto& stick = Ui("Joystick", root, {0, 0}, {60, 60}, {300, 300});
    stick.gameObject().AddComponent<Image>().sprite = "joystick";
    auto& knob = Ui("Knob", stick.transform(), {0.5f, 0.5f}, {30, 20}, {130, 130});
    knob.gameObject().AddComponent<Image>().sprite = "knob";

    auto& jump = Ui("JumpButton", root, {1, 0}, {-80, 80}, {200, 200});
    jump.gameObject().AddComponent<Image>().sprite = "btn_jump";
    jump.gameObject().GetComponent<Image>()->color = {0.3f, 0.7f, 1, 1};
    jump.gameObject().AddComponent<Button>();
    auto& jumpText = Ui("Label", jump.transform(), {0.5f, 0.5f}, {0, 0}, {200, 80});
    auto& jt = jumpText.gameObject().AddComponent<Text>();
    jt.SetText("<b>JUMP</b>");
    jt.fontSize = 44;
    jt.alignment = TextAnchor::MiddleCenter;
    jt.raycastTarget = false;

    // The pause button takes up 30 to 140 units from the right edge, so starting at 170 leaves a
    // gap of 30.
    auto& mapFrame = Ui("MinimapFrame", root, {1, 1}, {-170, -30}, {260, 260});
    mapFrame.gameObject().AddComponent<Image>().sprite = "panel";
    mapFrame.gameObject().GetComponent<Image>()->color = {0.1f, 0.1f, 0.15f, 0.9f};
    auto& map = Ui("Minimap", mapFrame.transform(), {0.5f, 0.5f}, {0, 0}, {230, 230});
    map.gameObject().AddComponent<RawImage>().texture = "Minimap";

    auto& panel = Ui("HintPanel", root, {0.5f, 0}, {0, 40}, {700, 150});
    panel.gameObject().AddComponent<Image>().sprite = "panel";
    auto& hint = Ui("Hint", panel.transform(), {0.5f, 0.5f}, {0, 0}, {660, 130});
    level.panelText = &hint.gameObject().AddComponent<Text>();
    level.panelText->SetText(
        "Collect <color=#FFD23F>3 sodas</color> and bring them to the fridge before time runs out!");
    level.panelText->fontSize = 36;
    level.panelText->color = Color::white;
    level.panelText->alignment = TextAnchor::MiddleCenter;

    // Counts objects that have a MeshRenderer among all those of the current engine, so any that
    // existed before Build are counted too.
    level.renderers = 0;
    for (const auto& obj : Engine::Current().Objects())
        if (obj->GetComponent<MeshRenderer>()) ++level.renderers;
    return level;
}
