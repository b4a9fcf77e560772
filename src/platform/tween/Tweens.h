#pragma once
// Making tweens. Each call starts a tween from the target's current value (read when it starts moving,
// after its delay) to the end value over `duration` seconds, with the default ease OutQuad, and
// returns its handle for further settings (see Tween.h).
#include <functional>
#include <string>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Color.h"

namespace platform {

class CanvasGroup;
class Image;
class Object;
class RectTransform;
class Text;
class Transform;

namespace tween {

// ---- transforms
Tween DOMove(Transform& target, const Vector3& endValue, float duration);
Tween DOMoveX(Transform& target, float endValue, float duration);
Tween DOMoveY(Transform& target, float endValue, float duration);
Tween DOMoveZ(Transform& target, float endValue, float duration);
Tween DOLocalMove(Transform& target, const Vector3& endValue, float duration);
Tween DOLocalMoveX(Transform& target, float endValue, float duration);
Tween DOLocalMoveY(Transform& target, float endValue, float duration);
Tween DOLocalMoveZ(Transform& target, float endValue, float duration);
Tween DOScale(Transform& target, const Vector3& endValue, float duration);
Tween DOScale(Transform& target, float uniformEndValue, float duration);
Tween DOScaleX(Transform& target, float endValue, float duration);
Tween DOScaleY(Transform& target, float endValue, float duration);
Tween DOScaleZ(Transform& target, float endValue, float duration);
// Euler angles in degrees; SetRelative turns by the angles instead.
Tween DORotate(Transform& target, const Vector3& endEuler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& target, const Vector3& endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
// Turns to face a world point (the direction is taken when the tween starts).
Tween DOLookAt(Transform& target, const Vector3& worldPoint, float duration,
               AxisConstraint constraint = AxisConstraint::None, const Vector3& up = Vec3::up);

// ---- UI
Tween DOFade(CanvasGroup& target, float endAlpha, float duration);
Tween DOFade(Image& target, float endAlpha, float duration);
Tween DOFade(Text& target, float endAlpha, float duration);
Tween DOColor(Image& target, const Color& endValue, float duration);
Tween DOColor(Text& target, const Color& endValue, float duration);
Tween DOFillAmount(Image& target, float endValue, float duration);  // end clamped to [0, 1]
Tween DOAnchorPos(RectTransform& target, Vector2 endValue, float duration);
Tween DOAnchorPosX(RectTransform& target, float endValue, float duration);
Tween DOAnchorPosY(RectTransform& target, float endValue, float duration);
Tween DOSizeDelta(RectTransform& target, Vector2 endValue, float duration);

// ---- any value, through a getter and a setter that write into `owner`: the tween dies with it
Tween To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter,
         float endValue, float duration);
Tween To(const Object& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
         Vector2 endValue, float duration);
Tween To(const Object& owner, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
         const Vector3& endValue, float duration);
Tween To(const Object& owner, std::function<Color()> getter, std::function<void(const Color&)> setter,
         const Color& endValue, float duration);

Sequence NewSequence();

// ---- all tweens of a target (the object a tween writes to, or its SetTarget object), or of an id.
// Tweens inside sequences go with their sequence. Each returns how many tweens it ended.
int Kill(const Object& target, bool complete = false);
int KillById(std::string_view id, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object& target);  // playing and not complete
int ActiveCount();                      // top-level tweens and sequences alive

}  // namespace tween
}  // namespace platform
