#pragma once
// A character made of primitives: child objects with renderers hung on joints ("Hips", "Spine", "Head",
// "LeftArm", "RightArm", "LeftLeg", "RightLeg"; the alligator adds "Jaw" and "Tail"). Each frame the
// rig reads the Animator on its object (or above it): the current state, the state being cross-faded
// to, and the speed parameters, and poses the joints from them: idle, walk and run by speed, jump, cry,
// laugh, grab, carry, caught. Poses blend over the animator's cross-fade and ease in over a short time;
// the animator's IK goals (feet, look-at) bend the legs and turn the head.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/ui/Color.h"

namespace platform {

class Animator;
class GameObject;
class Transform;

class CharacterRig : public Behaviour {
  public:
    enum class Kind { Child, Seeker, Bot, ValentineCharacter, Alligator };

    // What a pose is made of; the rig picks one from the animator's state names and parameters.
    enum class Pose { Idle, Locomotion, Jump, Cry, Laugh, Grab, Carry, Caught, Count };

    // Makes the parts under root and adds the rig to it.
    static CharacterRig& Build(GameObject& root, Kind kind, Color outfit);

    Kind kind() const { return kind_; }
    float height() const { return height_; }
    Transform* headSlot();  // top of the head: carried pickups
    Transform* handSlot();  // the right hand: held props
    // The centre of the head, for what is worn there (bands, CharacterRigLooks); what hangs here is never
    // taken for a load to carry.
    Transform* hatSlot();
    float headSize() const { return headSize_; }  // the head's diameter
    Transform* joint(std::string_view name) const;

    // Recolours the outfit parts (shirt, dress, scales).
    void SetOutfit(Color outfit);

    // The pose the animator asks for now, and how far along the blend to it is (for tests and tools).
    Pose currentPose() const { return pose_; }
    float poseWeight(Pose p) const { return weights_[static_cast<int>(p)]; }
    // The pose a state name stands for ("Idle", "Walk", "Run", "Jump", "Cry", "Laugh", "Grab", "Carry",
    // "Caught"/"Dead"/"Busted"; anything else with a speed above walking reads as locomotion).
    static Pose PoseForState(std::string_view stateName, float speed);

    void LateUpdate() override;

    // Poses the joints for dt seconds of blending; LateUpdate calls it with the frame time.
    void Animate(float dt);

  private:
    struct JointPose;
    void Apply(const JointPose& p);
    JointPose Evaluate(Pose pose, float time, float speed) const;
    Animator* animator() const;
    float ReadSpeed(Animator* a) const;
    static Pose NamedPoseFor(std::string_view stateName);  // Count when only the speed decides
    Pose PoseForStateCached(int stateHash, std::string_view stateName, float speed);
    // Turns a joint to euler degrees unless it already stands as this rig last left it there.
    struct JointSet {
        Vector3 euler{0};
        Quaternion rotation = Quat::identity;
        bool set = false;
    };
    void Turn(Transform& joint, JointSet& last, const Vector3& degrees);

    // The pose each recently seen state name stands for, so the names are read only when the
    // animator enters a state it had not been in (Count: the name leaves it to the speed).
    struct NamedPose {
        int hash = 0;
        std::string name;
        Pose pose = Pose::Count;
    };
    std::array<NamedPose, 4> namedPoses_{};
    std::size_t nextNamedPose_ = 0;

    Kind kind_ = Kind::Child;
    float height_ = 1;
    float headSize_ = 0.25f;
    Color outfit_ = Color::white;
    Ref<Transform> hips_, spine_, head_, leftArm_, rightArm_, leftLeg_, rightLeg_, jaw_, tail_, headSlot_,
        handSlot_, hatSlot_;
    std::array<float, static_cast<int>(Pose::Count)> weights_{1, 0, 0, 0, 0, 0, 0, 0};
    Pose pose_ = Pose::Idle;
    float clock_ = 0;
    float stride_ = 0;  // walk cycle phase, advanced by speed
    Vector3 lastPosition_{0};
    bool hasLastPosition_ = false;
    float measuredSpeed_ = 0;
    // The controller parameter read as the speed, found once per controller (null: none of the names).
    const void* speedController_ = nullptr;
    std::size_t speedParameterCount_ = 0;
    const std::string* speedParameter_ = nullptr;
    // What Apply last gave each joint: spine, head, arms, legs, jaw, tail.
    std::array<JointSet, 8> applied_{};
    Vector3 appliedHips_{0};
    bool hipsApplied_ = false;
};

}  // namespace platform
