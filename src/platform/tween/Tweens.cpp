/*
 * Makes tweens, and finds or ends them by target or id. The DO functions pack their end value into
 * a Vector4 and go through Make or its wrappers, which take a slot from the engine's TweenService,
 * fill it in and return a handle; the To functions do the same with a getter and a setter instead
 * of a component. The service moves the slots frame by frame, so a call here mostly records what
 * to do. FinishCreation has to come after the slot is filled, since it may write the end value at
 * once.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/detail/TweenService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::tween {

namespace {

using detail::TweenKind;
using detail::TweenService;
using detail::TweenSlot;

// Bit i stands for component i, so a mask is tested with 1u << i; 0b010 lets a tween write y and
// leave x and z alone.
constexpr std::uint8_t kX = 0b001, kY = 0b010, kZ = 0b100, kXY = 0b011, kXYZ = 0b111;

TweenService& Service() {
    return Engine::Current().Service<TweenService>();
}

// The handle copies the slot's generation, so it stops matching once the slot is recycled for
// another tween.
Tween Handle(TweenService& service, std::uint32_t index) {
    return Tween(service.epoch(), index, service.At(index).generation);
}

struct NoSettings {
    void operator()(TweenSlot&) const {}
};

// A tween that writes into a component of the engine; settings fills in what its kind needs beyond the end.
template <class T, class Settings = NoSettings>
Tween Make(TweenKind kind, T& target, const Vector4& end, float duration, std::uint8_t mask = kXYZ,
           Settings settings = {}) {
    TweenService& service = Service();
    const std::uint32_t index = service.Create(kind, duration);
    TweenSlot& s = service.At(index);
    // The service casts writeTarget back to a concrete type chosen by kind, so kind and T have to
    // agree: ImageAlpha needs an Image, Position a Transform. writeObject is the same component
    // seen as an Object, used for the destroying check and for matching in Kill.
    s.writeTarget = &target;
    s.writeObject = &target;
    // The token expires with the component, which lets the service drop the tween without touching
    // a dead pointer.
    s.writeLife = target.LifeToken();
    s.hasWriteTarget = true;
    s.endGiven = end;
    s.axisMask = mask;
    // Runs before FinishCreation because a tween of zero duration reads these settings there.
    settings(s);
    service.FinishCreation(index);
    return Handle(service, index);
}

// One axis of a move or scale; the other axes keep the values they have when the tween starts.
Tween MakeAxis(TweenKind kind, Transform& target, int axis, float endValue, float duration) {
    // Axis 1 and end value 5 give (0, 5, 0, 0) with mask 0b010. The zeros are placeholders that
    // the service replaces with the start values.
    Vector4 end{0};
    end[axis] = endValue;
    return Make(kind, target, end, duration, static_cast<std::uint8_t>(1u << axis));
}

Tween MakeValue(TweenKind kind, std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
                const Vector4& end, float duration) {
    // No write target is set, so nothing here ties the tween to an object's life; the To functions
    // add that with SetLink. With zero duration the getter and setter already run inside
    // FinishCreation.
    TweenService& service = Service();
    const std::uint32_t index = service.Create(kind, duration);
    TweenSlot& s = service.At(index);
    s.getter = std::move(getter);
    s.setter = std::move(setter);
    s.endGiven = end;
    service.FinishCreation(index);
    return Handle(service, index);
}

Vector4 V(const Vector3& v) {
    return {v.x, v.y, v.z, 0};
}
Vector4 V(float x) {
    return {x, 0, 0, 0};
}
Vector4 V(float x, float y) {
    return {x, y, 0, 0};
}
Vector4 V(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The angles are stored as given; the service turns them into a path at start-up, as the rotate
// mode decides.
Tween MakeRotation(TweenKind kind, Transform& target, const Vector3& euler, float duration, RotateMode mode) {
    return Make(kind, target, V(euler), duration, kXYZ, [mode](TweenSlot& s) { s.rotateMode = mode; });
}

}  // namespace

Tween DOMove(Transform& target, const Vector3& endValue, float duration) {
    return Make(TweenKind::Position, target, V(endValue), duration);
}
Tween DOMoveX(Transform& target, float endValue, float duration) {
    return MakeAxis(TweenKind::Position, target, 0, endValue, duration);
}
Tween DOMoveY(Transform& target, float endValue, float duration) {
    return MakeAxis(TweenKind::Position, target, 1, endValue, duration);
}
Tween DOMoveZ(Transform& target, float endValue, float duration) {
    return MakeAxis(TweenKind::Position, target, 2, endValue, duration);
}
Tween DOLocalMove(Transform& target, const Vector3& endValue, float duration) {
    return Make(TweenKind::LocalPosition, target, V(endValue), duration);
}
Tween DOLocalMoveX(Transform& target, float endValue, float duration) {
    return MakeAxis(TweenKind::LocalPosition, target, 0, endValue, duration);
}
Tween DOLocalMoveY(Transform& target, float endValue, float duration) {
    return MakeAxis(TweenKind::LocalPosition, target, 1, endValue, duration);
}
Tween DOLocalMoveZ(Transform& target, float endValue, float duration) {
    return MakeAxis(TweenKind::LocalPosition, target, 2, endValue, duration);
}
Tween DOScale(Transform& target, const Vector3& endValue, float duration) {
    return Make(TweenKind::Scale, target, V(endValue), duration);
}
Tween DOScale(Transform& target, float uniformEndValue, float duration) {
    return Make(TweenKind::Scale, target, V(Vector3{uniformEndValue}), duration);
}
Tween DOScaleX(Transform& target, float endValue, float duration) {
    return MakeAxis(TweenKind::Scale, target, 0, endValue, duration);
}
Tween DOScaleY(Transform& target, float endValue, float duration) {
    return MakeAxis(TweenKind::Scale, target, 1, endValue, duration);
}
Tween DOScaleZ(Transform& target, float endValue, float duration) {
    return MakeAxis(TweenKind::Scale, target, 2, endValue, duration);
}
Tween DORotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode) {
    return MakeRotation(TweenKind::Rotation, target, endEuler, duration, mode);
}
Tween DOLocalRotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode) {
    return MakeRotation(TweenKind::LocalRotation, target, endEuler, duration, mode);
}
Tween DOLookAt(Transform& target, const Vector3& worldPoint, float duration, AxisConstraint constraint,
               const Vector3& up) {
    // The end value is the point itself, not a rotation. The service derives the rotation at
    // start-up from the place the target then has, so movement during the delay is taken into
    // account.
    return Make(TweenKind::LookAt, target, V(worldPoint), duration, kXYZ, [constraint, up](TweenSlot& s) {
        s.axisConstraint = constraint;
        s.lookUp = up;
    });
}

Tween DOFade(CanvasGroup& target, float endAlpha, float duration) {
    return Make(TweenKind::GroupAlpha, target, V(endAlpha), duration);
}
Tween DOFade(Image& target, float endAlpha, float duration) {
    return Make(TweenKind::ImageAlpha, target, V(endAlpha), duration);
}
Tween DOFade(Text& target, float endAlpha, float duration) {
    return Make(TweenKind::TextAlpha, target, V(endAlpha), duration);
}
Tween DOColor(Image& target, const Color& endValue, float duration) {
    return Make(TweenKind::ImageColor, target, V(endValue), duration);
}
Tween DOColor(Text& target, const Color& endValue, float duration) {
    return Make(TweenKind::TextColor, target, V(endValue), duration);
}
Tween DOFillAmount(Image& target, float endValue, float duration) {
    // Written so that NaN fails the first comparison and becomes 0; 1.4 becomes 1 and -0.2 becomes
    // 0.
    const float clamped = endValue >= 0 ? std::min(endValue, 1.0f) : 0.0f;
    return Make(TweenKind::ImageFill, target, V(clamped), duration);
}
Tween DOAnchorPos(RectTransform& target, Vector2 endValue, float duration) {
    return Make(TweenKind::AnchorPos, target, V(endValue.x, endValue.y), duration, kXY);
}
Tween DOAnchorPosX(RectTransform& target, float endValue, float duration) {
    // The 0 for y does not reach the target, since kX masks it out.
    return Make(TweenKind::AnchorPos, target, V(endValue, 0), duration, kX);
}
Tween DOAnchorPosY(RectTransform& target, float endValue, float duration) {
    return Make(TweenKind::AnchorPos, target, V(0, endValue), duration, kY);
}
Tween DOSizeDelta(RectTransform& target, Vector2 endValue, float duration) {
    return Make(TweenKind::SizeDelta, target, V(endValue.x, endValue.y), duration, kXY);
}

Tween To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter,
         float endValue, float duration) {
    // The lambdas adapt a float to the Vector4 the service works with, using x alone. An empty
    // getter reads as 0 and an empty setter is skipped, so the tween still runs its time and
    // callbacks.
    return MakeValue(
               TweenKind::Float, [g = std::move(getter)] { return g ? V(g()) : Vector4{0}; },
               [s = std::move(setter)](const Vector4& v) {
                   if (s) s(v.x);
               },
               V(endValue), duration)
        .SetLink(&owner);
}

Tween To(const Object& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
         Vector2 endValue, float duration) {
    return MakeValue(
               TweenKind::Vector2Value,
               [g = std::move(getter)] {
                   const Vector2 v = g ? g() : Vector2{0};
                   return V(v.x, v.y);
               },
               [s = std::move(setter)](const Vector4& v) {
                   if (s) s(Vector2{v.x, v.y});
               },
               V(endValue.x, endValue.y), duration)
        .SetLink(&owner);
}

Tween To(const Object& owner, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
         const Vector3& endValue, float duration) {
    return MakeValue(
               TweenKind::Vector3Value, [g = std::move(getter)] { return g ? V(g()) : Vector4{0}; },
               [s = std::move(setter)](const Vector4& v) {
                   if (s) s(Vector3{v.x, v.y, v.z});
               },
               V(endValue), duration)
        .SetLink(&owner);
}

Tween To(const Object& owner, std::function<Color()> getter, std::function<void(const Color&)> setter,
         const Color& endValue, float duration) {
    // Alpha travels in w and is tweened with the other three channels.
    return MakeValue(
               TweenKind::ColorValue, [g = std::move(getter)] { return g ? V(g()) : Vector4{0}; },
               [s = std::move(setter)](const Vector4& v) {
                   if (s) s(Color{v.x, v.y, v.z, v.w});
               },
               V(endValue), duration)
        .SetLink(&owner);
}

Sequence NewSequence() {
    TweenService& service = Service();
    // Starts with length 0 and grows as items are added. FinishCreation is not needed, as it
    // returns at once for a sequence.
    return Sequence(Handle(service, service.Create(TweenKind::Sequence, 0)));
}

int Kill(const Object& target, bool complete) {
    // With no engine or no tween service there is nothing to end, so the answer is 0 and not an
    // error; clean-up code can call this during shutdown.
    if (!Engine::Exists()) return 0;
    auto* service = Engine::Current().FindService<TweenService>();
    return service ? service->KillMatching(&target, {}, false, complete) : 0;
}

int KillById(std::string_view id, bool complete) {
    if (!Engine::Exists()) return 0;
    auto* service = Engine::Current().FindService<TweenService>();
    // The null target is ignored, as the byId argument makes KillMatching compare ids alone.
    return service ? service->KillMatching(nullptr, id, true, complete) : 0;
}

int KillAll(bool complete) {
    if (!Engine::Exists()) return 0;
    auto* service = Engine::Current().FindService<TweenService>();
    return service ? service->KillAll(complete) : 0;
}

bool IsTweening(const Object& target) {
    if (!Engine::Exists()) return false;
    auto* service = Engine::Current().FindService<TweenService>();
    // A paused tween gives false, and so does one whose target is being destroyed.
    return service && service->IsTweening(&target);
}

int ActiveCount() {
    if (!Engine::Exists()) return 0;
    auto* service = Engine::Current().FindService<TweenService>();
    return service ? service->ActiveCount() : 0;
}

}  // namespace platform::tween
