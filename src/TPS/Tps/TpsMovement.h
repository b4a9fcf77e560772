#pragma once
// Third-person walking of the child: the movement axes turn into a camera-relative direction that drives
// the rigid body; its own gravity, floor snapping by rays, the jump, and stop/resume on the level's events.
#include <optional>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticEvent.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"

class ArrowPointer;

class TpsMovement : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onJump;

    float floorOffsetY = 0;
    float moveSpeed = 6;
    float fastMoveSpeed = 0;
    float shapeSpeed = 1;
    float characterSpeed = 2;
    float rotateSpeed = 10;
    float slopeInfluence = 5;
    float jumpPower = 10;
    platform::LayerMask groundLayer = platform::LayerMask(0);
    platform::Ref<platform::ParticleSystem> boostedParticle;
    platform::Ref<platform::GameObject> playerName;
    platform::Ref<platform::GameObject> mainCamera;
    platform::Ref<ArrowPointer> arrowPointer;
    // Held still until the warm-up ends (the level's road: the warm-up end starts the movement).
    bool waitForWarmUp = false;

    bool isBoosted = false;
    bool isGameOver = false;

    float InputAmount() const { return inputAmount_; }
    const platform::Vector3& moveDirection() const { return moveDirection_; }
    const platform::Vector3& gravity() const { return gravity_; }
    bool initialised() const { return initialised_; }
    bool IsRunning() const { return initialised_ && !isGameOver && !waitForWarmUp; }
    // Replaced when another character is chosen.
    void SetAnimator(platform::Animator* animator) { anim_ = animator; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void GameStop();
    void GameStart();
    void DoubleSpeed();
    void ShapeChangeSpeed();
    void OriginalShapeSpeed();
    void ArrowPointerEnable();
    void WarmUpEnded();

    // A ray straight down from the body's local point (x, 0.2, z); the hit point, or nothing on a miss.
    std::optional<platform::Vector3> FloorRaycasts(float offsetX, float offsetZ, float length) const;
    bool IsGrounded() const;
    // Average height of the floor hits under the body; nothing when every ray misses.
    std::optional<platform::Vector3> FindFloor() const;
    float GetMoveSpeed();

    static inline const int kInput = platform::Animator::StringToHash("Input");
    static inline const int kJump = platform::Animator::StringToHash("Jump");
    static constexpr float kJumpFallOff = 2.0f;

  private:
    void Jump();
    platform::Transform* CameraTransform() const;

    bool initialised_ = false;
    platform::Ref<platform::Rigidbody> rb_;
    platform::Ref<platform::Animator> anim_;
    platform::Ref<platform::Transform> camera_;
    float vertical_ = 0, horizontal_ = 0;
    platform::Vector3 moveDirection_{0};
    float inputAmount_ = 0;
    platform::Vector3 gravity_{0};
    platform::Vector3 floorNormal_{0};
    bool jumpPressed_ = false;
};
