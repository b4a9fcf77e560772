/*
 * Builds a character out of simple meshes on a tree of joints and poses that tree every frame.
 * Build creates the joints and parts once and keeps references to the joints that get turned.
 * Animate then measures movement, reads the animator, turns state names into pose weights, eases
 * those weights, mixes the poses from Evaluate into one JointPose, adds the look-at and foot
 * goals, and hands the result to Apply. The stride phase, clock, smoothed speed and pose weights
 * carry over between frames, so each result depends on the calls before it. Joints a kind doesn't
 * have stay null and are skipped.
 */
#include "platform/gfx/CharacterRig.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/MeshRenderer.h"

namespace platform {

// One complete set of joint offsets, used both for a single pose and for the weighted mix. Build
// leaves the posed joints unrotated, so zero means the rest position, and a pose fills in only the
// fields it moves.
struct CharacterRig::JointPose {
    float hipLift = 0;  // metres, scaled by height
    Vector3 spine{0};   // euler degrees
    Vector3 head{0};
    Vector3 leftArm{0}, rightArm{0};
    Vector3 leftLeg{0}, rightLeg{0};
    float jaw = 0;   // opening, degrees
    float tail = 0;  // sway, degrees

    // Accumulates o scaled by w, so a mix starts from a default JointPose and adds each pose with
    // its share. A field added to the struct needs a line here too, or it stays at zero in every
    // mix.
    JointPose& Add(const JointPose& o, float w) {
        hipLift += o.hipLift * w;
        spine += o.spine * w;
        head += o.head * w;
        leftArm += o.leftArm * w;
        rightArm += o.rightArm * w;
        leftLeg += o.leftLeg * w;
        rightLeg += o.rightLeg * w;
        jaw += o.jaw * w;
        tail += o.tail * w;
        return *this;
    }
};

namespace {

// Animate uses half of this as its time constant: against a steady target, a weight covers about
// 86% of the way in 0.15 s (1 - e^-2).
constexpr float kBlendSeconds = 0.15f;
// Compared with the value from ReadSpeed, not with metres per second. Without a speed parameter
// that value is the measured speed divided by 4, so walking starts above 0.6 m/s.
constexpr float kWalkSpeed = 0.15f;  // below this a character stands

// Scales red, green and blue and keeps alpha, so a shade of the outfit stays as opaque as the
// outfit itself.
Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Makes an empty object to act as a pivot. Turning it swings everything hung below it, which is
// why Build puts joints at shoulders, hips and neck and offsets the meshes from them.
Transform& Joint(const char* name, Transform& parent, Vector3 local) {
    auto& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(local);
    return go.transform();
}

// Returns the renderer so that a caller can go on to set its texture scale or tilt its transform.
MeshRenderer& Part(const char* name, Transform& parent, MeshKind kind, Vector3 size, Vector3 local,
                   Color color, TextureKind texture = TextureKind::None) {
    return MeshRenderer::CreatePart(name, parent, kind, size, local, color, texture);
}

// Finds word anywhere in text, ignoring case, so "Running" and "FastRun" both match "run".
bool Has(std::string_view text, std::string_view word) {
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(),
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    return it != text.end();
}

// A hidden object hung on a slot (a pickup put away) is not held.
bool HoldsSomething(const Transform* slot) {
    if (!slot) return false;
    for (const Transform* child : slot->children())
        if (child->gameObject().activeSelf()) return true;
    return false;
}

}  // namespace

// Falls back on speed only when the name settles nothing. The result is never Count, so callers
// can use it to index the weight arrays.
CharacterRig::Pose CharacterRig::PoseForState(std::string_view name, float speed) {
    const Pose named = NamedPoseFor(name);
    if (named != Pose::Count) return named;
    return speed > kWalkSpeed ? Pose::Locomotion : Pose::Idle;
}

// Does the same as PoseForState but searches the name only on a cache miss. Hash and name must
// both match, so two states with equal hashes can't share an entry. An entry may hold Count, and
// speed is then tested again on each call: a character in "Idle" still switches to Locomotion when
// it starts to move.
CharacterRig::Pose CharacterRig::PoseForStateCached(int stateHash, std::string_view name, float speed) {
    for (const auto& e : namedPoses_)
        if (e.hash == stateHash && !e.name.empty() && e.name == name)
            return e.pose != Pose::Count ? e.pose : (speed > kWalkSpeed ? Pose::Locomotion : Pose::Idle);
    // An empty name marks an unused entry in the table, so such a state is worked out directly and
    // never stored.
    if (name.empty()) return PoseForState(name, speed);
    // Entries are replaced in turn: with four slots, the fifth new name overwrites the first. A
    // transition looks up two names a frame, and both fit.
    NamedPose& slot = namedPoses_[nextNamedPose_];
    nextNamedPose_ = (nextNamedPose_ + 1) % namedPoses_.size();
    slot = {stateHash, std::string(name), NamedPoseFor(name)};
    return slot.pose != Pose::Count ? slot.pose : (speed > kWalkSpeed ? Pose::Locomotion : Pose::Idle);
}

// The first matching group wins, so the order of the tests decides names that hold several words:
// "CarryWalk" gives Carry and "RunJump" gives Jump, because Locomotion is tested last. "Idle"
// matches no group and returns Count, which leaves the choice to the speed.
CharacterRig::Pose CharacterRig::NamedPoseFor(std::string_view name) {
    if (Has(name, "cry") || Has(name, "sad")) return Pose::Cry;
    if (Has(name, "caught") || Has(name, "dead") || Has(name, "busted") || Has(name, "kill"))
        return Pose::Caught;
    if (Has(name, "laugh") || Has(name, "dance") || Has(name, "win")) return Pose::Laugh;
    if (Has(name, "jump") || Has(name, "fall")) return Pose::Jump;
    if (Has(name, "grab") || Has(name, "attack") || Has(name, "bite")) return Pose::Grab;
    if (Has(name, "carry") || Has(name, "push")) return Pose::Carry;
    if (Has(name, "walk") || Has(name, "run") || Has(name, "move") || Has(name, "swim"))
        return Pose::Locomotion;
    return Pose::Count;
}

// Part names and colours matter beyond looks: SetOutfit finds what to recolour by both. The joint
// positions set here are the rest pose that Evaluate's angles start from, and the height of the
// hips must agree with the base Apply works out again.
CharacterRig& CharacterRig::Build(GameObject& root, Kind kind, Color outfit) {
    auto& rig = root.AddComponent<CharacterRig>();
    rig.kind_ = kind;
    rig.outfit_ = outfit;
    Transform& r = root.transform();
    const Color skin{1.0f, 0.82f, 0.68f, 1};
    const Color dark{0.12f, 0.1f, 0.1f, 1};

    if (kind == Kind::Alligator) {
        rig.height_ = 0.5f;
        const Color scales = outfit;
        // Apply repeats this 0.28 as the alligator's hip base. Changing it here alone would make
        // the body jump to the other height on the first Animate.
        rig.hips_ = &Joint("Hips", r, {0, 0.28f, 0});
        rig.spine_ = &Joint("Spine", *rig.hips_, {0, 0, 0});
        Part("Body", *rig.spine_, MeshKind::RoundedBox, {0.6f, 0.32f, 1.2f}, {0, 0, 0}, scales,
             TextureKind::Dots)
            .material.textureScale = {3, 3};
        Part("Belly", *rig.spine_, MeshKind::RoundedBox, {0.5f, 0.1f, 1.1f}, {0, -0.14f, 0},
             Color{0.85f, 0.85f, 0.55f, 1});
        rig.head_ = &Joint("Head", *rig.spine_, {0, 0.02f, 0.6f});
        Part("Snout", *rig.head_, MeshKind::RoundedBox, {0.42f, 0.14f, 0.62f}, {0, 0.04f, 0.3f}, scales);
        for (float side : {-1.0f, 1.0f}) {
            Part(side < 0 ? "LeftEye" : "RightEye", *rig.head_, MeshKind::Sphere, {0.12f, 0.12f, 0.12f},
                 {side * 0.13f, 0.15f, 0.08f}, Color::white);
            Part(side < 0 ? "LeftPupil" : "RightPupil", *rig.head_, MeshKind::Sphere, {0.06f, 0.07f, 0.05f},
                 {side * 0.13f, 0.16f, 0.13f}, dark);
        }
        rig.jaw_ = &Joint("Jaw", *rig.head_, {0, -0.04f, 0.02f});
        Part("LowerJaw", *rig.jaw_, MeshKind::RoundedBox, {0.4f, 0.08f, 0.6f}, {0, -0.02f, 0.28f},
             Darker(scales, 0.85f));
        // Five teeth spread evenly across the jaw, from x = -0.16 to -0.16 + 0.08 * 4 = 0.16. As
        // children of the jaw joint they move with it.
        for (int i = 0; i < 5; ++i)
            Part("Tooth", *rig.jaw_, MeshKind::Cone, {0.04f, 0.06f, 0.04f}, {-0.16f + 0.08f * i, 0.04f, 0.5f},
                 Color::white);
        rig.tail_ = &Joint("Tail", *rig.spine_, {0, 0, -0.6f});
        Part("TailBase", *rig.tail_, MeshKind::RoundedBox, {0.4f, 0.24f, 0.5f}, {0, -0.02f, -0.22f}, scales);
        auto& tip = Joint("TailTip", *rig.tail_, {0, 0, -0.45f});
        Part("TailEnd", tip, MeshKind::Cone, {0.26f, 0.5f, 0.16f}, {0, -0.04f, -0.22f}, scales)
            .transform()
            .SetLocalEulerAngles({-90, 0, 0});
        // The front legs take the arm joints and the back legs the leg joints, so the alligator
        // runs through the same JointPose as the humanoids. The three arrays are parallel and must
        // keep the same order.
        const char* legs[] = {"LeftArm", "RightArm", "LeftLeg", "RightLeg"};
        const Vector3 at[] = {
            {-0.3f, -0.06f, 0.38f}, {0.3f, -0.06f, 0.38f}, {-0.3f, -0.06f, -0.38f}, {0.3f, -0.06f, -0.38f}};
        Ref<Transform>* slots[] = {&rig.leftArm_, &rig.rightArm_, &rig.leftLeg_, &rig.rightLeg_};
        for (int i = 0; i < 4; ++i) {
            Transform& leg = Joint(legs[i], *rig.spine_, at[i]);
            Part("Leg", leg, MeshKind::Capsule, {0.12f, 0.26f, 0.12f}, {0, -0.1f, 0}, scales);
            *slots[i] = &leg;
        }
        rig.headSlot_ = &Joint("HeadSlot", *rig.head_, {0, 0.12f, 0.2f});
        rig.hatSlot_ = &Joint("HatSlot", *rig.head_, {0, 0.1f, 0.25f});
        rig.headSize_ = 0.4f;
        // The mouth stands in for the hand: a prop hung here counts as held and follows the jaw.
        // The object is named "MouthSlot", so joint() finds it under that name and not as
        // "HandSlot".
        rig.handSlot_ = &Joint("MouthSlot", *rig.jaw_, {0, 0.04f, 0.45f});
        return rig;
    }

    // Humanoids: the child and the bots are small with big heads, the seeker and the valentine
    // characters are grown-ups.
    const bool adult = kind == Kind::Seeker || kind == Kind::ValentineCharacter;
    // Everything below scales with H, with a second set of proportions for grown-ups. A child's
    // head is 0.26 * 1.0 = 0.26 m and a seeker's 0.15 * 1.8 = 0.27 m, nearly the same size on a
    // much taller body.
    const float H = adult ? (kind == Kind::Seeker ? 1.8f : 1.6f) : 1.0f;
    rig.height_ = H;
    const float headSize = adult ? 0.15f * H : 0.26f * H;
    // Apply derives the same 0.48 and 0.4 factors from the height, so both places have to change
    // together.
    const float hipY = adult ? 0.48f * H : 0.4f * H;
    const float torso = adult ? 0.32f * H : 0.3f * H;
    const float width = adult ? 0.26f * H : 0.32f * H;
    // The leg is as long as the hips are high, which puts the foot joint at the root's own level
    // when the leg hangs straight.
    const float legLen = hipY;
    const float armLen = adult ? 0.36f * H : 0.32f * H;
    const float limb = adult ? 0.075f * H : 0.11f * H;

    Color trousers{0.2f, 0.3f, 0.6f, 1};
    Color hair{0.35f, 0.2f, 0.1f, 1};
    if (kind == Kind::Seeker) trousers = {0.25f, 0.22f, 0.2f, 1}, hair = {0.15f, 0.12f, 0.1f, 1};
    // A bot's trousers are a shade of its outfit, fixed at build time. SetOutfit doesn't touch
    // them, since neither their name nor their colour matches.
    if (kind == Kind::Bot) trousers = Darker(outfit, 0.5f), hair = {0.9f, 0.75f, 0.3f, 1};
    if (kind == Kind::ValentineCharacter) trousers = {0.95f, 0.6f, 0.7f, 1}, hair = {0.55f, 0.1f, 0.15f, 1};

    rig.hips_ = &Joint("Hips", r, {0, hipY, 0});
    rig.spine_ = &Joint("Spine", *rig.hips_, {0, 0, 0});
    Part("Body", *rig.spine_, MeshKind::RoundedBox, {width, torso, width * 0.62f}, {0, torso * 0.5f, 0},
         outfit, kind == Kind::Bot ? TextureKind::Stripes : TextureKind::None)
        .material.textureScale = {2, 2};
    if (kind == Kind::ValentineCharacter)
        Part("Dress", *rig.spine_, MeshKind::Cone, {width * 1.5f, torso * 0.9f, width * 1.2f},
             {0, -0.05f * H, 0}, outfit);
    rig.head_ = &Joint("Head", *rig.spine_, {0, torso, 0});
    Part("Neck", *rig.head_, MeshKind::Cylinder, {limb * 0.8f, 0.04f * H, limb * 0.8f}, {0, 0.01f * H, 0},
         skin);
    // The head joint sits at the neck, so the head turns about its base. Facial features are
    // placed from this centre, with +Z as the front.
    const Vector3 headCenter{0, headSize * 0.55f, 0};
    Part("Face", *rig.head_, MeshKind::Sphere, Vector3(headSize), headCenter, skin);
    for (float side : {-1.0f, 1.0f}) {
        Part(side < 0 ? "LeftEye" : "RightEye", *rig.head_, MeshKind::Sphere, Vector3(headSize * 0.14f),
             headCenter + Vector3(side * headSize * 0.2f, headSize * 0.06f, headSize * 0.44f), dark);
        Part(side < 0 ? "LeftCheek" : "RightCheek", *rig.head_, MeshKind::Sphere,
             Vector3(headSize * 0.12f, headSize * 0.07f, headSize * 0.05f),
             headCenter + Vector3(side * headSize * 0.3f, -headSize * 0.12f, headSize * 0.42f),
             Color{1, 0.55f, 0.55f, 1});
    }
    Part("Mouth", *rig.head_, MeshKind::RoundedBox, {headSize * 0.22f, headSize * 0.05f, headSize * 0.05f},
         headCenter + Vector3(0, -headSize * 0.2f, headSize * 0.46f), Color{0.6f, 0.15f, 0.15f, 1});
    Part("Hair", *rig.head_, MeshKind::Sphere, {headSize * 1.06f, headSize * 0.62f, headSize * 1.06f},
         headCenter + Vector3(0, headSize * 0.24f, -headSize * 0.04f), hair);
    if (kind == Kind::Seeker) {
        Part("Moustache", *rig.head_, MeshKind::RoundedBox,
             {headSize * 0.5f, headSize * 0.1f, headSize * 0.12f},
             headCenter + Vector3(0, -headSize * 0.1f, headSize * 0.46f), hair);
        Part("Cap", *rig.head_, MeshKind::Cylinder, {headSize * 1.1f, headSize * 0.25f, headSize * 1.1f},
             headCenter + Vector3(0, headSize * 0.45f, 0), Darker(outfit, 0.6f));
        Part("CapPeak", *rig.head_, MeshKind::Box, {headSize * 0.8f, headSize * 0.05f, headSize * 0.5f},
             headCenter + Vector3(0, headSize * 0.35f, headSize * 0.55f), Darker(outfit, 0.6f));
    }
    if (kind == Kind::ValentineCharacter) {
        Part("Bow", *rig.head_, MeshKind::Torus, {headSize * 0.5f, headSize * 0.2f, headSize * 0.5f},
             headCenter + Vector3(headSize * 0.35f, headSize * 0.45f, 0), Color{0.9f, 0.1f, 0.25f, 1})
            .transform()
            .SetLocalEulerAngles({90, 0, 0});
    }
    // Half a diameter above the centre is the top of the face sphere. For a child that is 0.4 +
    // 0.3 + 0.143 + 0.13 = 0.973 m above the root, close to its height of 1 m.
    rig.headSlot_ = &Joint("HeadSlot", *rig.head_, headCenter + Vector3(0, headSize * 0.5f, 0));
    rig.hatSlot_ = &Joint("HatSlot", *rig.head_, headCenter);
    rig.headSize_ = headSize;

    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        // The shoulder lies just outside the body: for a child 0.32 * 0.5 + 0.11 * 0.45 = 0.21 m
        // from the middle. The sleeve, forearm and hand hang down from it, so one rotation moves
        // the whole arm.
        Transform& arm = Joint(left ? "LeftArm" : "RightArm", *rig.spine_,
                               {side * (width * 0.5f + limb * 0.45f), torso * 0.9f, 0});
        Part("Sleeve", arm, MeshKind::Capsule, {limb, armLen * 0.5f, limb}, {0, -armLen * 0.2f, 0}, outfit);
        Part("Forearm", arm, MeshKind::Capsule, {limb * 0.85f, armLen * 0.55f, limb * 0.85f},
             {0, -armLen * 0.62f, 0}, skin);
        Transform& hand = Joint(left ? "LeftHand" : "RightHand", arm, {0, -armLen, 0});
        Part("Fist", hand, MeshKind::Sphere, Vector3(limb * 1.25f), {0, 0, 0}, skin);
        (left ? rig.leftArm_ : rig.rightArm_) = &arm;
        if (!left) rig.handSlot_ = &Joint("HandSlot", hand, {0, -limb * 0.3f, limb * 0.3f});

        // Humanoid legs hang on the hips and not on the spine, so leaning or swaying the upper
        // body leaves them where they are.
        Transform& leg = Joint(left ? "LeftLeg" : "RightLeg", *rig.hips_, {side * width * 0.24f, 0, 0});
        Part("Thigh", leg, MeshKind::Capsule, {limb * 1.15f, legLen * 0.95f, limb * 1.15f},
             {0, -legLen * 0.45f, 0}, trousers);
        Transform& foot = Joint(left ? "LeftFoot" : "RightFoot", leg, {0, -legLen, 0});
        Part("Shoe", foot, MeshKind::RoundedBox, {limb * 1.3f, limb * 0.7f, limb * 2.0f},
             {0, limb * 0.35f, limb * 0.35f}, kind == Kind::Seeker ? dark : Color{0.95f, 0.95f, 0.95f, 1});
        (left ? rig.leftLeg_ : rig.rightLeg_) = &leg;
    }
    return rig;
}

Transform* CharacterRig::headSlot() {
    return headSlot_.get();
}

Transform* CharacterRig::handSlot() {
    return handSlot_.get();
}

Transform* CharacterRig::hatSlot() {
    return hatSlot_.get();
}

// Compares the objects' own names and looks only at the joints the rig keeps. Hands, feet and the
// tail tip are not among them and give null, as does a joint this kind was built without.
Transform* CharacterRig::joint(std::string_view name) const {
    for (const Ref<Transform>* t : {&hips_, &spine_, &head_, &leftArm_, &rightArm_, &leftLeg_, &rightLeg_,
                                    &jaw_, &tail_, &headSlot_, &handSlot_, &hatSlot_})
        if (*t && (*t)->name() == name) return t->get();
    return nullptr;
}

void CharacterRig::SetOutfit(Color outfit) {
    // Both colour and name must match. A part given another colour of its own is left alone, and
    // so is an attached object that merely shares the outfit's colour.
    for (auto* r : gameObject().GetComponentsInChildren<MeshRenderer>(true))
        if (r->material.color == outfit_ &&
            (r->name() == "Body" || r->name() == "Sleeve" || r->name() == "Dress" || r->name() == "Snout" ||
             r->name() == "TailBase" || r->name() == "TailEnd" || r->name() == "Leg"))
            r->material.color = outfit;
    // The next call searches for this colour. Without the update, a second change of outfit would
    // no longer find the parts.
    outfit_ = outfit;
}

// The nearest owner wins: the rig's own object, then those above, then those below. The result may
// be null, and the rig then goes by its measured speed.
Animator* CharacterRig::animator() const {
    if (auto* a = gameObject().GetComponent<Animator>()) return a;
    if (auto* a = gameObject().GetComponentInParent<Animator>()) return a;
    return gameObject().GetComponentInChildren<Animator>();
}

// Takes the larger of the parameter's size and a quarter of the measured speed. With the parameter
// at 0 and the character moving at 2 m/s the result is 0.5, so it still walks; a parameter of -1
// counts as 1.
float CharacterRig::ReadSpeed(Animator* a) const {
    // The speed parameter the actor's controller has, as a 0..1 amount or metres per second; else
    // the distance the character actually covered.
    if (const AnimatorController* controller = a ? a->runtimeAnimatorController() : nullptr) {
        const auto& parameters = controller->parameters();
        // The search is repeated only when the controller or its number of parameters changes. The
        // pointer kept is to a string inside that controller's own list, so it is good only as
        // long as that list stays in place.
        if (controller != speedController_ || parameters.size() != speedParameterCount_) {
            auto* self = const_cast<CharacterRig*>(this);
            self->speedController_ = controller;
            self->speedParameterCount_ = parameters.size();
            self->speedParameter_ = nullptr;
            for (const auto& p : parameters) {
                if (p.type != AnimatorControllerParameterType::Float) continue;
                // The first float parameter in the controller's order that has one of these names
                // is taken, whatever the order of the names here.
                if (p.name == "Input" || p.name == "Speed" || p.name == "moveSpeed" || p.name == "speed") {
                    self->speedParameter_ = &p.name;
                    break;
                }
            }
        }
        if (speedParameter_) return std::max(std::fabs(a->GetFloat(*speedParameter_)), measuredSpeed_ / 4.0f);
    }
    return measuredSpeed_ / 4.0f;
}

// Gives the offsets of one pose at full weight and changes nothing. Most motion comes from the
// clock t, but Locomotion reads the stride phase, so a change of speed alters the pace without a
// jump in the swing.
CharacterRig::JointPose CharacterRig::Evaluate(Pose pose, float t, float speed) const {
    JointPose p;
    const float breathe = std::sin(t * 2.2f);
    const bool gator = kind_ == Kind::Alligator;
    switch (pose) {
        case Pose::Idle:
            p.spine = {breathe * 1.5f, 0, 0};
            p.head = {0, std::sin(t * 0.7f) * 6.0f, 0};
            p.leftArm = {0, 0, -6 - breathe * 2};
            p.rightArm = {0, 0, 6 + breathe * 2};
            p.tail = std::sin(t * 1.3f) * 10.0f;
            break;
        case Pose::Locomotion: {
            const float amount = Mathf::Clamp01(speed);
            // Humanoid legs swing 20 degrees at speed 0 and 45 at speed 1 or more, while the
            // alligator keeps a fixed 30.
            const float swing = std::sin(stride_) * (gator ? 30.0f : 20.0f + 25.0f * amount);
            // The body is highest when sin(stride_) is 0 and the legs pass each other, which
            // happens twice in a full cycle.
            const float bob = std::fabs(std::cos(stride_));
            p.hipLift = bob * 0.03f * amount;
            p.spine = {4 + 10 * amount, std::sin(stride_) * 4.0f, 0};
            p.leftLeg = {swing, 0, 0};
            p.rightLeg = {-swing, 0, 0};
            // Each arm swings against the leg on its own side, a little less far; the 8 degrees
            // about z hold it clear of the body.
            p.leftArm = {-swing * 0.9f, 0, -8};
            p.rightArm = {swing * 0.9f, 0, 8};
            // For the alligator, the front and back legs of one side swing together instead.
            if (gator) p.rightArm = {-swing, 0, 0}, p.leftArm = {swing, 0, 0};
            p.tail = std::sin(stride_) * 25.0f;
            break;
        }
        case Pose::Jump:
            p.hipLift = 0.02f;
            p.spine = {-6, 0, 0};
            p.leftArm = {-20, 0, -150};
            p.rightArm = {-20, 0, 150};
            p.leftLeg = {-35, 0, 0};
            p.rightLeg = {15, 0, 0};
            break;
        case Pose::Cry:
            p.spine = {18, 0, std::sin(t * 14) * 3.0f};
            p.head = {25, 0, std::sin(t * 14) * 4.0f};
            p.leftArm = {-120, 25, -10};  // fists to the eyes
            p.rightArm = {-120, -25, 10};
            break;
        case Pose::Laugh:
            p.hipLift = std::fabs(std::sin(t * 9)) * 0.04f;
            p.spine = {-10 + std::sin(t * 9) * 4, 0, 0};
            p.head = {-20, 0, std::sin(t * 4.5f) * 8};
            // The two arms mirror each other: the sideways angle and its wave have opposite signs,
            // so both rise and fall together.
            p.leftArm = {0, 0, -140 + std::sin(t * 9) * 15};
            p.rightArm = {0, 0, 140 - std::sin(t * 9) * 15};
            p.jaw = 20;
            break;
        case Pose::Grab:
            p.spine = {20, 0, 0};
            p.head = {-10, 0, 0};
            p.leftArm = {-85, 0, -5};
            p.rightArm = {-85, 0, 5};
            p.jaw = 35 * std::fabs(std::sin(t * 6));
            p.tail = std::sin(t * 3) * 20;
            break;
        case Pose::Carry:
            p.leftArm = {-60, 0, -20};
            p.rightArm = {-60, 0, 20};
            p.spine = {-4, 0, 0};
            break;
        case Pose::Caught:
            p.spine = {25, 0, 0};
            p.head = {35, 0, 0};
            p.leftArm = {-170, 0, -25};  // hands up
            p.rightArm = {-170, 0, 25};
            p.leftLeg = {8, 0, -4};
            p.rightLeg = {-8, 0, 4};
            break;
        case Pose::Count:
            break;
    }
    return p;
}

void CharacterRig::LateUpdate() {
    Animate(Time::deltaTime());
}

void CharacterRig::Animate(float dt) {
    const Vector3 here = transform().position();
    // The first call has no earlier position to compare with, and a dt of zero would divide by
    // zero. Both leave the measured speed as it was.
    if (hasLastPosition_ && dt > 0) {
        Vector3 d = here - lastPosition_;
        // Only ground movement counts, so a jump or a fall straight down doesn't set the legs
        // walking.
        d.y = 0;
        // Smooths out uneven frames by moving part of the way to the new value: at dt = 0.02 a
        // fifth of the difference, so going from rest to 4 m/s reads 0.8 after one frame.
        measuredSpeed_ = Mathf::Lerp(measuredSpeed_, Vec3::Magnitude(d) / dt, Mathf::Clamp01(dt * 10));
    }
    lastPosition_ = here;
    hasLastPosition_ = true;
    clock_ += dt;

    Animator* a = animator();
    const float speed = ReadSpeed(a);
    // The phase advances 6 to 12 radians a second, so a full cycle takes about 1.05 s at speed 0
    // and 0.52 s at speed 1. It runs on while the character stands, which keeps the legs moving as
    // Locomotion fades out.
    stride_ += dt * (6.0f + 6.0f * Mathf::Clamp01(speed)) * (kind_ == Kind::Alligator ? 0.7f : 1.0f);

    // The animator's pose, cross-faded to the next state's while a transition runs.
    std::array<float, static_cast<int>(Pose::Count)> target{};
    if (a && a->isActiveAndEnabled() && a->runtimeAnimatorController()) {
        const auto now = a->GetCurrentAnimatorStateInfo(0);
        const Pose from = PoseForStateCached(now.fullPathHash, now.name, speed);
        if (a->IsInTransition(0)) {
            const auto next = a->GetNextAnimatorStateInfo(0);
            const Pose to = PoseForStateCached(next.fullPathHash, next.name, speed);
            const float f = Mathf::Clamp01(a->GetAnimatorTransitionInfo(0).normalizedTime);
            // Added and not assigned, because both states may stand for the same pose: a walk
            // changing to a run at f = 0.3 gives Locomotion 0.7 + 0.3 = 1.
            target[static_cast<int>(from)] += 1 - f;
            target[static_cast<int>(to)] += f;
            pose_ = f >= 0.5f ? to : from;
        } else {
            target[static_cast<int>(from)] = 1;
            pose_ = from;
        }
    } else {
        pose_ = speed > kWalkSpeed ? Pose::Locomotion : Pose::Idle;
        target[static_cast<int>(pose_)] = 1;
    }
    // Holding something: arms forward under a prop in the hand or up to a load on the head.
    const bool holding = HoldsSomething(handSlot_.get()) || HoldsSomething(headSlot_.get());
    // Only standing and moving make room for Carry: a full Locomotion becomes 0.4 Locomotion and
    // 0.6 Carry, still 1 in total. Stronger poses such as Cry keep their weights. pose_ itself is
    // unchanged, so currentPose doesn't report the load.
    if (holding && (pose_ == Pose::Idle || pose_ == Pose::Locomotion)) {
        const float share = 0.6f;
        for (auto& w : target) w *= 1 - share;
        target[static_cast<int>(Pose::Carry)] += share;
    }
    // The exponential makes the easing independent of frame rate; at 60 frames a second a weight
    // covers about a fifth of the gap each frame. A dt of zero or less gives k = 1 and takes on
    // the target at once.
    const float k = dt <= 0 ? 1.0f : 1.0f - std::exp(-dt / (kBlendSeconds * 0.5f));
    float total = 0;
    for (int i = 0; i < static_cast<int>(Pose::Count); ++i) {
        weights_[i] += (target[i] - weights_[i]) * k;
        total += weights_[i];
    }
    JointPose mixed;
    // Poses that have faded out are not evaluated. The targets add up to 1 and so do the starting
    // weights, so dividing by the total only takes out rounding drift.
    for (int i = 0; i < static_cast<int>(Pose::Count); ++i)
        if (weights_[i] > 1e-4f)
            mixed.Add(Evaluate(static_cast<Pose>(i), clock_, speed), weights_[i] / total);
    if (holding) {
        // The carry pose keeps the held arms where the load is, whatever the legs do.
        const JointPose carry = Evaluate(Pose::Carry, clock_, speed);
        const float hold = 0.7f;
        // This second pull applies under every pose, not just the two above. With settled weights
        // and the walk swing at zero, the arm stands at 0.6 * -60 = -36 degrees and ends at -36 +
        // 0.7 * -24 = -52.8.
        mixed.leftArm = Vec3::Lerp(mixed.leftArm, carry.leftArm, hold);
        mixed.rightArm = Vec3::Lerp(mixed.rightArm, carry.rightArm, hold);
    }

    // IK: the look-at turns the head towards its point; foot goals bend the legs to reach them.
    if (a && head_) {
        if (a->lookAtWeight() > 0) {
            // Subtracting the two converted points gives the direction from the head in the rig's
            // own space, so the angles don't depend on which way the character faces.
            const Vector3 local = transform().InverseTransformPoint(a->lookAtPosition()) -
                                  transform().InverseTransformPoint(head_->position());
            const float yaw = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
            const float pitch =
                -std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * Mathf::Rad2Deg;
            const float w = a->lookAtWeight() * a->lookAtHeadWeight();
            // The turn is added to the pose's own head angles, so a nod or sway still shows. A
            // point 1 m to the right and 1 m ahead gives a yaw of 45 degrees, or 22.5 at half
            // weight; one directly behind is held to 70.
            mixed.head.y += Mathf::Clamp(yaw, -70.0f, 70.0f) * w;
            mixed.head.x += Mathf::Clamp(pitch, -40.0f, 40.0f) * w;
        }
        const AvatarIKGoal goals[] = {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot};
        Vector3* legs[] = {&mixed.leftLeg, &mixed.rightLeg};
        const Ref<Transform>* hipsOf[] = {&leftLeg_, &rightLeg_};
        for (int i = 0; i < 2; ++i) {
            const float w = a->GetIKPositionWeight(goals[i]);
            // A goal without weight leaves the leg to the mixed pose.
            if (w <= 0 || !*hipsOf[i]) continue;
            const Vector3 hip = (*hipsOf[i])->position();
            const Vector3 local = Quat::Inverse(transform().rotation()) * (a->GetIKPosition(goals[i]) - hip);
            const float pitch = std::atan2(-local.z, -local.y) * Mathf::Rad2Deg;
            legs[i]->x = Mathf::Lerp(legs[i]->x, -pitch, w);
        }
    }
    Apply(mixed);
}

namespace {
// Quat::Euler (y, then x, then z) leaving out the axes at zero: the same rotation, with a sine and a
// cosine per turned axis only.
Quaternion EulerOfTurnedAxes(const Vector3& d) {
    Quaternion q = Quat::identity;
    bool any = false;
    auto turn = [&](float degrees, const Vector3& axis) {
        if (degrees == 0) return;
        const Quaternion r = Quat::AngleAxis(degrees, axis);
        q = any ? q * r : r;
        any = true;
    };
    turn(d.y, Vec3::up);
    turn(d.x, Vec3::right);
    turn(d.z, Vec3::forward);
    return q;
}
}  // namespace

void CharacterRig::Turn(Transform& joint, JointSet& last, const Vector3& degrees) {
    // Unchanged since this rig set it (and nothing else turned it since): nothing to do.
    if (last.set && last.euler == degrees && joint.localRotation() == last.rotation) return;
    joint.SetLocalRotation(EulerOfTurnedAxes(degrees));
    // Keeps the rotation as the joint reports it, so the exact comparison on the next call is
    // between two values read the same way. If something else has turned the joint since, the
    // comparison fails and the rig sets its own rotation again.
    last = {degrees, joint.localRotation(), true};
}

void CharacterRig::Apply(const JointPose& p) {
    // A height of 1.2 separates the builds: the humanoids are 1.0, 1.6 or 1.8 tall, so a seeker's
    // base is 0.48 * 1.8 = 0.864. The lift is scaled by height too, and a full-speed bob of 0.03
    // raises the seeker by 0.054 m.
    const float hipBase =
        kind_ == Kind::Alligator ? 0.28f : (height_ > 1.2f ? 0.48f * height_ : 0.4f * height_);
    if (hips_) {
        const Vector3 hips{0, hipBase + p.hipLift * height_, 0};
        // Writes the position only on the first call, when the target changes or when something
        // else has moved the hips.
        if (!hipsApplied_ || hips != appliedHips_ || hips_->localPosition() != hips) {
            hips_->SetLocalPosition(hips);
            appliedHips_ = hips;
            hipsApplied_ = true;
        }
    }
    // Each joint has its own fixed entry in applied_. Two joints sharing one would defeat the
    // check in Turn.
    if (spine_) Turn(*spine_, applied_[0], p.spine);
    if (head_) Turn(*head_, applied_[1], p.head);
    if (leftArm_) Turn(*leftArm_, applied_[2], p.leftArm);
    if (rightArm_) Turn(*rightArm_, applied_[3], p.rightArm);
    if (leftLeg_) Turn(*leftLeg_, applied_[4], p.leftLeg);
    if (rightLeg_) Turn(*rightLeg_, applied_[5], p.rightLeg);
    if (jaw_) Turn(*jaw_, applied_[6], {-p.jaw, 0, 0});
    if (tail_) Turn(*tail_, applied_[7], {0, p.tail, 0});
}

}  // namespace platform
