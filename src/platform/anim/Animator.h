#pragma once
// Animator: runs an AnimatorController's state machine for its object. Game code drives it through
// parameters (by name or by StringToHash id); the engine advances it after Update (scaled by speed),
// takes at most one transition per frame, then in the LateUpdate slot runs the IK pass: weights of the
// IK goals and the look-at go back to 0 and every enabled Behaviour on this object gets
// OnAnimatorIK(0), where it sets goals, weights and the look-at for the renderer to apply.
//
// A parameter the controller does not declare is reported once (per animator and name) and ignored.
// A float parameter named like a state's curve follows that curve and cannot be set from code.
// Disabling the animator resets its states and parameters when it is enabled again, unless
// keepAnimatorStateOnDisable is set.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorEnums.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {

class Transform;

class Animator : public Behaviour {
  public:
    ~Animator() override;

    // The stable id of a parameter or state name (a CRC-32 of the text).
    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    // ---- parameters
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // Moves towards value with a critically damped spring of smooth time dampTime over deltaTime, as a
    // stick value is smoothed into a blend; call it every frame.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;  // also reads a trigger: set and not yet consumed
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    // A trigger stays set until a transition that tests it is taken (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool IsParameterControlledByCurve(std::string_view name) const;
    int parameterCount() const { return static_cast<int>(params_.size()); }

    // ---- states (layer 0 is the only layer)
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;  // empty unless in a transition
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    bool HasState(int layerIndex, int stateId) const;
    // Jumps to a state now, at normalizedTime; an unknown state is reported and ignored.
    void Play(std::string_view stateName, int layerIndex = -1, float normalizedTime = 0);
    void Play(int stateId, int layerIndex = -1, float normalizedTime = 0);
    // Cross-fades to a state over seconds (CrossFadeInFixedTime) or over a part of the current state's
    // length (CrossFade).
    void CrossFadeInFixedTime(std::string_view stateName, float seconds);
    void CrossFade(std::string_view stateName, float normalizedDuration);
    // Advances the state machine by deltaTime seconds (before speed), as the engine does each frame.
    void Advance(float deltaTime);

    // ---- inverse kinematics, for OnAnimatorIK handlers and the renderer
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);  // clamped to 0..1
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    // The goal set this frame, else the goal's bone (if assigned), else this object's position.
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vector3& position);
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);
    Vector3 lookAtPosition() const { return lookAt_.position; }
    float lookAtWeight() const { return lookAt_.weight; }
    float lookAtBodyWeight() const { return lookAt_.body; }
    float lookAtHeadWeight() const { return lookAt_.head; }
    float lookAtEyesWeight() const { return lookAt_.eyes; }
    float lookAtClampWeight() const { return lookAt_.clamp; }

    // ---- humanoid bones, assigned by the scene builder
    void SetBoneTransform(HumanBodyBones bone, Transform* transform);
    Transform* GetBoneTransform(HumanBodyBones bone) const;  // null when unassigned or gone
    bool isHuman() const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine side: the IK pass of this animator.
    void RunIKPass();

  private:
    struct Param {
        int hash;
        std::string name;
        AnimatorControllerParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
        float dampVelocity = 0;
        bool curveDriven = false;
    };
    struct Layer {
        const AnimatorState* current = nullptr;
        float time = 0;  // normalized
        const AnimatorState* next = nullptr;
        float nextTime = 0;
        float transitionElapsed = 0;
        float transitionDuration = 0;
    };
    struct Goal {
        Vector3 position{0};
        Quaternion rotation{};
        float positionWeight = 0, rotationWeight = 0;
        bool positionSet = false, rotationSet = false;
    };
    struct LookAt {
        Vector3 position{0};
        float weight = 0, body = 0, head = 1, eyes = 0, clamp = 0.5f;
    };

    Param* Find(int hash, std::string_view nameForWarning, AnimatorControllerParameterType type,
                bool forWrite);
    const Param* Find(int hash, std::string_view nameForWarning, AnimatorControllerParameterType type) const;
    void Warn(int hash, std::string_view name, const char* problem) const;
    void WarnOnce(int key, const std::string& message) const;
    void ResetState();
    float StateSpeed(const AnimatorState& s) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void StartTransition(const AnimatorStateTransition& t);
    void EnterState(const AnimatorState& s, float normalizedTime, float fadeSeconds);
    void EvaluateCurves();
    AnimatorStateInfo Info(const AnimatorState* s, float time) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    Layer layer_;
    std::array<Goal, 4> goals_{};
    LookAt lookAt_;
    std::array<Ref<Transform>, static_cast<std::size_t>(HumanBodyBones::LastBone)> bones_{};
    mutable std::vector<int> warned_;
    bool resetOnEnable_ = false;
};

}  // namespace platform
