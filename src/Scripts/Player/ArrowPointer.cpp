#include "Scripts/Player/ArrowPointer.h"

#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/tween/Tweens.h"

using namespace platform;

void ArrowPointer::Awake() {
    if (PickUpCollector* c = FindObjectOfType<PickUpCollector>()) pickUpCollector = c;
}

void ArrowPointer::Start() {
    WC_INVOKE(FindPickUps, 3.0f);
}

void ArrowPointer::FindPickUps() {
    pickupList.clear();
    for (PickUp* p : FindObjectsOfType<PickUp>()) pickupList.emplace_back(p);
}

void ArrowPointer::UpdateArrow() {
    target_.reset();
    if (!pickupList.empty()) {
        gameObject().SetActive(true);
        std::erase_if(pickupList, [](const Ref<PickUp>& p) { return !p || !p->IsFree(); });
        if (pickupList.empty()) return;
        Aim(pickupList.front()->transform());
        return;
    }
    // With no submit point there is nothing to point at: the arrow stays as it is.
    if (gameObject().activeInHierarchy() && pickUpCollector) Aim(pickUpCollector->transform());
}

// One turn at a time: the previous turn is replaced, not stacked (a new one starts every frame).
void ArrowPointer::Aim(Transform& target) {
    target_ = &target;
    turn_.Kill();
    turn_ = tween::DOLookAt(transform(), target.position(), 1.0f, AxisConstraint::Y);
}

Quaternion ArrowPointer::FacingRotation(const Vector3& aim, const Vector3& cameraForward) {
    // Its face toward the camera; its tip along the aim as the screen shows it (straight along the view:
    // up, the way "ahead" reads).
    Vector3 up = Vec3::ProjectOnPlane(aim, cameraForward);
    if (Vec3::SqrMagnitude(up) < 1e-4f) up = Vec3::ProjectOnPlane(Vec3::up, cameraForward);
    return Quat::LookRotation(cameraForward, up);
}

void ArrowPointer::LateUpdate() {
    if (!look) return;
    // Only while play runs: no arrow over the caught child or the level-complete banner.
    const bool playing = LevelPlayState::IsPlaying();
    if (look->gameObject().activeSelf() != playing) look->gameObject().SetActive(playing);
    if (!playing) return;
    Vector3 aim = transform().forward();
    aim.y = 0;
    if (Vec3::SqrMagnitude(aim) < 1e-6f) return;
    aim = Vec3::Normalized(aim);
    Camera* camera = Camera::main();
    if (!camera) {
        look->SetPosition(transform().position());
        return;
    }
    const Transform& view = camera->transform();
    Vector3 right = view.rotation() * Vec3::right;
    right.y = 0;
    if (Vec3::SqrMagnitude(right) > 1e-6f) right = Vec3::Normalized(right);
    look->SetPosition(transform().position() + right * lookSide);
    look->SetRotation(FacingRotation(aim, view.forward()));
}
