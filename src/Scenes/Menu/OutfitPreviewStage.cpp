#include "Scenes/Menu/OutfitPreviewStage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CharacterRig.h"
#include "platform/gfx/Light.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {
// Far below the menu's (empty) world, so nothing else is ever in the picture.
const Vector3 kSet{0, -500, 0};
}  // namespace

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
    cameraGo.transform().LookAt(kSet + Vector3(0, 0.6f, 0));
    Camera& cam = cameraGo.AddComponent<Camera>();
    cam.fieldOfView = 32;
    cam.targetTexture = kTexture;
    cam.targetSize = size * 0.8f;
    cam.backgroundColor = Color(0.2f, 0.27f, 0.45f, 1);
    cam.depth = -2;

    GameObject& screen = GameObject::Create("OutfitPreviewImage", &stageUi);
    auto& rect = screen.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {-24, -24};  // inside the stage's frame
    auto& image = screen.AddComponent<RawImage>();
    image.texture = kTexture;
    image.raycastTarget = false;

    auto& stage = set.AddComponent<OutfitPreviewStage>();
    stage.camera = &cam;
    stage.stageImage = &screen;
    stage.turntable = &table.transform();
    out.stage = &stage;
    return out;
}

void OutfitPreviewStage::LateUpdate() {
    if (turntable) turntable->Rotate(Vector3(0, turnSpeed * Time::deltaTime(), 0));
    if (!camera || !stageImage) return;
    const bool shown =
        stageImage->activeInHierarchy() && CanvasGroup::EffectiveFor(*stageImage).alpha > 0.01f;
    if (camera->enabled() != shown) camera->SetEnabled(shown);
}
