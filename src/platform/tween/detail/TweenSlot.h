#pragma once
// One tween (or sequence) in the pool. Values of every kind live in a Vector4 (float in x, Vector2 in
// xy, Vector3 in xyz, colours in xyzw, Euler angles in xyz); rotations that take the short way also
// keep quaternions.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace platform::detail {

enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    LookAt,
    AnchorPos,
    SizeDelta,
    GroupAlpha,
    ImageAlpha,
    ImageColor,
    ImageFill,
    TextAlpha,
    TextColor,
    Float,
    Vector2Value,
    Vector3Value,
    ColorValue,
    Sequence,
};

struct SequenceItem {
    std::uint32_t index;
    std::uint32_t generation;
    float start;
};

struct SequenceCallback {
    float time;
    Action call;
    bool fired = false;
};

struct TweenSlot {
    // ---- pool bookkeeping
    std::uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool nested = false;  // driven by a sequence, not by the pool
    std::uint32_t parent = 0;

    // ---- what is tweened
    TweenKind kind = TweenKind::Float;
    void* writeTarget = nullptr;          // the component written to, as its own type
    const Object* writeObject = nullptr;  // the same component as an engine object
    std::weak_ptr<const void> writeLife;  // its life token
    bool hasWriteTarget = false;
    const Object* filterTarget = nullptr;  // SetTarget: matched by Kill(target)
    const Object* linkObject = nullptr;    // SetLink / SetTarget: the tween dies with it
    std::weak_ptr<const void> linkLife;
    bool hasLink = false;
    std::string id;
    std::uint8_t axisMask = 0b111;  // which of x, y, z a move/scale tween writes
    RotateMode rotateMode = RotateMode::Fast;
    AxisConstraint axisConstraint = AxisConstraint::None;
    Vector3 lookUp{0, 1, 0};
    std::function<Vector4()> getter;
    std::function<void(const Vector4&)> setter;

    // ---- values
    Vector4 endGiven{0};  // the end value as passed in (relative offset when relative)
    Vector4 start{0};
    Vector4 change{0};
    Quaternion qStart{};
    Quaternion qEnd{};
    bool eulerPath = false;  // rotations: interpolate Euler angles instead of quaternions
    bool relative = false;
    bool fromSet = false;  // From(): start and end fixed up front

    // ---- settings
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Easing::kDefault;
    float easeParam1 = std::numeric_limits<float>::quiet_NaN();
    float easeParam2 = std::numeric_limits<float>::quiet_NaN();
    bool unscaled = false;
    bool autoKill = true;

    // ---- state
    bool playing = true;
    bool startupDone = false;
    bool startFired = false;
    bool complete = false;
    bool appliedAtOnce = false;  // zero-length: end value written at creation
    int skipFrame = -1;          // frame in which it was created or restarted: it starts moving next frame
    std::uint32_t run = 0;       // bumped by restart, rewind, complete and kill: stops a pass in progress
    float delayLeft = 0;
    float loopElapsed = 0;
    int completedLoops = 0;
    float lastLocal = -1;        // nested: last local time applied
    bool nestedApplied = false;  // nested: has written values since its sequence last rewound it

    // ---- callbacks
    Action onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- sequences
    std::vector<SequenceItem> items;
    std::vector<SequenceCallback> callbacks;
    float sequenceTime = 0;  // last position applied, within one loop
    int sequenceLoop = -1;   // loop that sequenceTime belongs to
    float joinPoint = 0;     // where Join puts the next item: the start of the last one added
    float padEnd = 0;        // end of the last interval

    void Reset() {
        const std::uint32_t gen = generation;
        *this = TweenSlot{};
        generation = gen;
    }
};

}  // namespace platform::detail
