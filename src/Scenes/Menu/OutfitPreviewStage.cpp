/*
 * Films 3D looks and shows them as flat UI. Build makes the main set with its turntable, light and
 * camera and puts the stage component on the set's root; AddIcon then adds one small set and
 * camera per icon under that root, so Build has to come first. A camera and its RawImage are
 * linked only by the texture name they share. LateUpdate turns the turntable and enables each
 * camera according to whether its image can be seen.
 */
#include "Scenes/Menu/OutfitPreviewStage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CharacterRig.h"
#include "platform/gfx/CharacterRigLooks.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {
// Far below the menu's (empty) world, so nothing else is ever in the picture.
const Vector3 kSet{0, -500, 0};
}  // namespace

// The stage's rect must have its size before this call: the texture size is taken from it once, at
// 0.8 of each side, so a 500 x 600 stage is filmed at 400 x 480.
OutfitPreviewStage::Parts OutfitPreviewStage::Build(Transform& stageUi) {
    Parts out;
    GameObject& set = GameObject::Create("OutfitPreviewSet");
    set.transform().SetPosition(kSet);
    GameObject& table = GameObject::Create("OutfitTurntable", &set.transform());
    // The child faces the camera, a little turned so the band and the shape read in depth.
    table.transform().SetLocalEulerAngles({0, 20, 0});

    GameObject& character = GameObject::Create("OutfitCharacter", &table.transform());
    out.character = &character;
    out.rig = &CharacterRig::Build(character, CharacterRig::Kind::Child, Color(0.95f, 0.55f, 0.2f));
    GameObject& props = GameObject::Create("OutfitProps", &table.transform());
    out.props = &props.transform();

    GameObject& sun = GameObject::Create("OutfitPreviewLight", &set.transform());
    sun.transform().SetRotation(Quat::Euler(40, -30, 0));
    Light& light = sun.AddComponent<Light>();
    light.shadows = false;

    const Vector2 size = RectTransform::Of(stageUi.gameObject()).sizeDelta;
    GameObject& cameraGo = GameObject::Create("OutfitPreviewCamera", &set.transform());
    cameraGo.transform().SetLocalPosition({0, 0.75f, 2.7f});
    // LookAt takes a world point while the position above is local to the set, so kSet is added
    // here. The camera stands at y -499.25 and looks slightly down at y -499.4.
    cameraGo.transform().LookAt(kSet + Vector3(0, 0.6f, 0));
    Camera& cam = cameraGo.AddComponent<Camera>();
    cam.fieldOfView = 32;
    cam.targetTexture = kTexture;
    cam.targetSize = size * 0.8f;
    cam.backgroundColor = Color(0.2f, 0.27f, 0.45f, 1);
    cam.depth = -2;

    GameObject& screen = Screen(stageUi, kTexture, 24);  // inside the stage's frame
    screen.name = "OutfitPreviewImage";

    auto& stage = set.AddComponent<OutfitPreviewStage>();
    stage.camera = &cam;
    stage.stageImage = &screen;
    stage.turntable = &table.transform();
    out.stage = &stage;
    return out;
}

// The anchors span the whole parent, so a negative sizeDelta shrinks the image from the parent's
// size: an inset of 24 takes 24 off the width and off the height, 12 per side with a centred
// pivot. Raycasts are off so that taps reach the UI underneath.
GameObject& OutfitPreviewStage::Screen(Transform& ui, const std::string& texture, float inset) {
    GameObject& screen = GameObject::Create(ui.gameObject().name + "Screen", &ui);
    auto& rect = screen.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {-inset, -inset};
    auto& image = screen.AddComponent<RawImage>();
    image.texture = texture;
    image.raycastTarget = false;
    return screen;
}

// The icon's number is the count of icons so far, which keeps texture names distinct within the
// stage: "outfit_preview_icon0", then "outfit_preview_icon1". The iconUi rect must already be
// sized, as it sets the texture size.
void OutfitPreviewStage::AddIcon(Transform& iconUi, Icon kind, int index) {
    const int n = static_cast<int>(icons_.size());
    const std::string texture = std::string(kTexture) + "_icon" + std::to_string(n);
    // Each icon's set stands apart from the preview and from the others.
    GameObject& set = GameObject::Create(iconUi.gameObject().name + "Set", &transform());
    // Icon 0 stands at x 8 and icon 1 at x 16; the added 1 keeps x 0 for the main preview.
    set.transform().SetPosition(kSet + Vector3(8.0f * static_cast<float>(n + 1), 0, 0));
    Vector3 eye, look;
    if (kind == Icon::Band) {
        // The band on a head of its own, seen from the front and a little above.
        constexpr float kHead = 0.5f;
        GameObject& head = GameObject::Create("IconHead", &set.transform());
        head.transform().SetLocalPosition({0, kHead * 0.5f, 0});
        auto& face = head.AddComponent<MeshRenderer>();
        face.mesh = MeshKind::Sphere;
        face.size = Vector3(kHead);
        face.material.color = Color(1.0f, 0.82f, 0.68f);
        CharacterRigLooks::BuildBand(head.transform(), index, kHead, "IconBand");
        eye = {0.35f, 0.75f, 1.35f};
        look = {0, 0.4f, 0};
    } else {
        CharacterRigLooks::BuildDisguise(set.transform(), index, "IconProp");
        eye = {1.3f, 1.4f, 2.0f};
        look = {0, 0.5f, 0};
    }
    GameObject& cameraGo = GameObject::Create("IconCamera", &set.transform());
    cameraGo.transform().SetLocalPosition(eye);
    cameraGo.transform().LookAt(set.transform().position() + look);
    Camera& cam = cameraGo.AddComponent<Camera>();
    cam.fieldOfView = 35;
    // Sets are 8 apart and the camera sits at most 1.3 towards the next one, so that set's centre
    // is at least 6.7 away. Widening the sets or moving the eye has to respect this margin.
    cam.farClipPlane = 6;  // never the next set
    cam.targetTexture = texture;
    cam.targetSize = RectTransform::Of(iconUi.gameObject()).sizeDelta;
    cam.backgroundColor = Color(0.2f, 0.27f, 0.45f, 1);
    cam.depth = -2;
    // Starts off; LateUpdate turns it on once the icon's image is visible.
    cam.SetEnabled(false);
    // The icon takes the sprite's place.
    if (auto* sprite = iconUi.gameObject().GetComponent<Image>()) sprite->color = Color(1, 1, 1, 0);
    icons_.push_back({&cam, &Screen(iconUi, texture, 0)});
}

// A missing image counts as not shown. The alpha test also covers views that are faded out by a
// canvas group while their objects stay active.
bool OutfitPreviewStage::OnScreen(const GameObject* image) {
    return image && image->activeInHierarchy() && CanvasGroup::EffectiveFor(*image).alpha > 0.01f;
}

// At the default 30 degrees per second a full turn takes 12 seconds. Cameras are switched only
// when their visibility changes, and running late lets this frame's view changes count.
void OutfitPreviewStage::LateUpdate() {
    if (turntable) turntable->Rotate(Vector3(0, turnSpeed * Time::deltaTime(), 0));
    auto follow = [](Camera* cam, const GameObject* image) {
        if (!cam) return;
        const bool shown = OnScreen(image);
        if (cam->enabled() != shown) cam->SetEnabled(shown);
    };
    follow(camera.get(), stageImage.get());
    for (const Shot& shot : icons_) follow(shot.camera.get(), shot.image.get());
}
