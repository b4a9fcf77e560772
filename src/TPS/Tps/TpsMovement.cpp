/*
 * Walks a rigid body by replacing its velocity on each physics step. Update reads the input once a
 * frame and leaves a camera-relative direction and an input strength behind; FixedUpdate
 * multiplies them by the speed and adds gravity_, a vertical speed kept here that Jump sets and
 * falling lowers. Rays under the body decide whether it stands and at what height it is put down.
 * Events from other scripts change the speed or the flags behind IsRunning, which gates both
 * update methods.
 */
#include "TPS/Tps/TpsMovement.h"

#include <algorithm>
#include <cmath>

#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/GameTimeStart.h"
#include "Scripts/GamePlayScripts/SpeedAbility.h"
#include "Scripts/GamePlayScripts/TimesUpPanel.h"
#include "Scripts/GamePlayScripts/ValentineCharacters.h"
#include "Scripts/GamePlayScripts/WarmUpTimer.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/Player/ArrowPointer.h"
#include "Scripts/Player/ShapeSwitching.h"
#include "TPS/Camera/MainCamera.h"
#include "platform//core/Time.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

using namespace platform;

// These events are static and outlive this object, so every subscription here needs its
// counterpart in OnDisable; add or remove them in pairs.
void TpsMovement::OnEnable() {
    FieldOfView::onTriggerFieldOfViewPlayer += Action(this, &TpsMovement::GameStop);
    AligatorMovement::onTriggerPlayer += Action(this, &TpsMovement::GameStop);
    ValentineCharacters::onTriggerPlayer += Action(this, &TpsMovement::GameStop);
    GameTimeStart::onGameTimerCompleted += Action(this, &TpsMovement::GameStop);
    YourSurvivalScript::onPlayerSurvived += Action(this, &TpsMovement::GameStart);
    TimesUpPanel::onAdditionalTimeAdded += Action(this, &TpsMovement::GameStart);
    ShapeSwitching::onShapeChange += Action(this, &TpsMovement::ShapeChangeSpeed);
    ShapeSwitching::onOriginalShape += Action(this, &TpsMovement::OriginalShapeSpeed);
    WarmUpTimer::onWarmUpTimerCompleted += Action(this, &TpsMovement::ArrowPointerEnable);
    WarmUpTimer::onWarmUpTimerCompleted += Action(this, &TpsMovement::WarmUpEnded);
    SpeedAbility::onPlayerBoosted += Action(this, &TpsMovement::DoubleSpeed);
}

void TpsMovement::OnDisable() {
    FieldOfView::onTriggerFieldOfViewPlayer -= Action(this, &TpsMovement::GameStop);
    AligatorMovement::onTriggerPlayer -= Action(this, &TpsMovement::GameStop);
    ValentineCharacters::onTriggerPlayer -= Action(this, &TpsMovement::GameStop);
    GameTimeStart::onGameTimerCompleted -= Action(this, &TpsMovement::GameStop);
    YourSurvivalScript::onPlayerSurvived -= Action(this, &TpsMovement::GameStart);
    TimesUpPanel::onAdditionalTimeAdded -= Action(this, &TpsMovement::GameStart);
    ShapeSwitching::onShapeChange -= Action(this, &TpsMovement::ShapeChangeSpeed);
    ShapeSwitching::onOriginalShape -= Action(this, &TpsMovement::OriginalShapeSpeed);
    WarmUpTimer::onWarmUpTimerCompleted -= Action(this, &TpsMovement::ArrowPointerEnable);
    WarmUpTimer::onWarmUpTimerCompleted -= Action(this, &TpsMovement::WarmUpEnded);
    SpeedAbility::onPlayerBoosted -= Action(this, &TpsMovement::DoubleSpeed);
}

void TpsMovement::Start() {
    rb_ = GetComponent<Rigidbody>();
    if (!anim_) anim_ = GetComponentInChildren<Animator>();
    camera_ = MainCamera::Transform();
    // Set last: IsRunning stays false until the references above have been looked up.
    initialised_ = true;
}

// Asks MainCamera again whenever the cached reference is empty, as when no camera existed yet at
// Start.
Transform* TpsMovement::CameraTransform() const {
    if (camera_) return camera_.get();
    return MainCamera::Transform();
}

// Clearing inputAmount_ matters beyond this moment: moveDirection_ keeps its old value, and a
// physics step that runs after GameStart but before the next Update would otherwise push the body
// that way. TpsSounds reads the same amount, so footsteps stop too.
void TpsMovement::GameStop() {
    isGameOver = true;
    if (anim_) anim_->SetFloat(kInput, 0.0f);
    if (rb_) rb_->SetVelocity(Vector3(0));
    inputAmount_ = 0;
}

void TpsMovement::GameStart() {
    isGameOver = false;
}

void TpsMovement::DoubleSpeed() {
    isBoosted = true;
}

void TpsMovement::ShapeChangeSpeed() {
    moveSpeed = shapeSpeed;
}

// Goes to characterSpeed, not to the value moveSpeed had before the shape change: with the default
// fields the speed runs 6, then 1, then 2.
void TpsMovement::OriginalShapeSpeed() {
    moveSpeed = characterSpeed;
}

void TpsMovement::ArrowPointerEnable() {
    if (arrowPointer) arrowPointer->gameObject().SetActive(true);
}

void TpsMovement::WarmUpEnded() {
    waitForWarmUp = false;
}

std::optional<Vector3> TpsMovement::FloorRaycasts(float offsetX, float offsetZ, float length) const {
    // The offset is in local space, so it turns and scales with the body. At scale 1 a length of
    // 0.6 reaches 0.4 below the body's origin and 1.6 reaches 1.4 below.
    const Vector3 origin = transform().TransformPoint(Vector3(offsetX, 0.2f, offsetZ));
    RaycastHit hit;
    if (Physics::Raycast(origin, Vec3::down, hit, length, groundLayer, QueryTriggerInteraction::Ignore))
        return hit.point;
    return std::nullopt;
}

bool TpsMovement::IsGrounded() const {
    return FloorRaycasts(0, 0, 0.6f).has_value();
}

std::optional<Vector3> TpsMovement::FindFloor() const {
    // A centre ray and four around it at 0.1. Misses are left out of the average: heights 1.0, 1.0
    // and 1.3 with two misses give 1.1, so a ledge under part of the body does not drag the result
    // down.
    static constexpr float kOffsets[5][2] = {{0, 0}, {0.1f, 0}, {-0.1f, 0}, {0, 0.1f}, {0, -0.1f}};
    Vector3 sum{0};
    int count = 0;
    for (const auto& o : kOffsets)
        if (auto hit = FloorRaycasts(o[0], o[1], 1.6f)) {
            sum += *hit;
            ++count;
        }
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}

float TpsMovement::GetMoveSpeed() {
    // The boost replaces the whole calculation: neither moveSpeed nor the clamp applies to
    // fastMoveSpeed.
    if (isBoosted) {
        if (boostedParticle) boostedParticle->gameObject().SetActive(true);
        return fastMoveSpeed;
    }
    const float slope = glm::dot(transform().forward(), floorNormal_);
    return Mathf::Clamp(moveSpeed + slope * slopeInfluence, 0.0f, moveSpeed + 1.0f);
}

void TpsMovement::Update() {
    if (!IsRunning()) return;
    if (arrowPointer) arrowPointer->UpdateArrow();

    moveDirection_ = Vector3(0);
    vertical_ = Input::GetAxis("Vertical");
    horizontal_ = Input::GetAxis("Horizontal");
    // Key-down holds for a single frame, so it is read here; a physics step could miss it.
    jumpPressed_ = Input::GetKeyDown(KeyCode::Space);

    Vector3 d{0};
    // Without a camera the direction stays zero and the body stands. The vector is normalised
    // before its height is dropped, so forward input with the camera pitched 30 degrees down
    // leaves a horizontal length of about 0.87.
    if (Transform* cam = CameraTransform()) d = cam->forward() * vertical_ + cam->right() * horizontal_;
    d = Vec3::Magnitude(d) > 1e-5f ? d / Vec3::Magnitude(d) : Vector3(0);
    moveDirection_ = Vector3(d.x, 0, d.z);
    // Axes of 0.5 and 0.3 give 0.8; a full diagonal is capped at 1.
    inputAmount_ = std::min(std::fabs(horizontal_) + std::fabs(vertical_), 1.0f);

    const Vector3 flat(d.x, 0, d.z);
    // A zero vector has no direction to look in, so without input the body keeps its facing.
    if (Vec3::SqrMagnitude(flat) > 1e-10f) {
        const float t = Time::fixedDeltaTime() * inputAmount_ * rotateSpeed;
        transform().SetRotation(Quat::Slerp(transform().rotation(), Quat::LookRotation(flat), t));
    }
    if (anim_) anim_->SetFloat(kInput, inputAmount_, 0.1f, Time::deltaTime());

    if (jumpPressed_) {
        Jump();
        onJump.Raise();
    }

    if (playerName && mainCamera) {
        Transform& label = playerName->transform();
        label.LookAt(mainCamera->transform().position());
        // LookAt points the label's forward axis at the camera; the half turn then shows its other
        // side.
        label.Rotate(Vec3::up, 180.0f);
    }
}

void TpsMovement::Jump() {
    if (!IsGrounded()) return;
    // Nothing moves yet: the next FixedUpdate puts this speed into the body's velocity.
    gravity_.y = jumpPower;
    if (anim_) anim_->SetTrigger(kJump);
}

void TpsMovement::FixedUpdate() {
    if (!IsRunning() || !rb_) return;
    const bool grounded = IsGrounded();
    // Falling speed builds up only off the ground. With gravity at -9.81 and a step of 0.02 s each
    // step adds about -0.39.
    if (!grounded) gravity_.y += Physics::gravity().y * kJumpFallOff * Time::fixedDeltaTime();

    rb_->SetVelocity(moveDirection_ * GetMoveSpeed() * inputAmount_ + gravity_);

    const Vector3 position = rb_->position();
    const std::optional<Vector3> floor = FindFloor();
    // FindFloor reaches deeper than IsGrounded, so it can report a floor while the body is still
    // in the air; both must agree before snapping.
    if (!floor || !grounded) return;
    const Vector3 target(position.x, floor->y + floorOffsetY, position.z);
    const Vector3 velocity = rb_->velocity();
    // The downward test lets a jump leave: in its first steps the ground ray still hits, and
    // snapping then would cancel the take-off. The tolerance skips moves shorter than 0.00001.
    if (Vec3::SqrMagnitude(target - position) >= 1e-10f && velocity.y <= 0.0f) {
        // A kinematic move for this step: the fall speed must not carry the body on through the floor.
        rb_->SetVelocity(Vector3(velocity.x, 0, velocity.z));
        rb_->MovePosition(target);
        gravity_.y = 0;
    }
}
