/*
 * Turns the settings of a scene component into one running tween and steers it through the handle
 * in tween_. CreateTween picks the tween function for the chosen type, applies the settings and
 * stores the handle; the other methods act on that handle, and DOPlay and DORestart build a tween
 * first when there is none. Disabling and enabling pass the play state through wasPlaying_, so a
 * tween that was paused before its object was hidden stays paused when the object comes back.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/core/Debug.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

const char* TypeName(TweenAnimationType type) {
    switch (type) {
        case TweenAnimationType::Move:
            return "Move";
        case TweenAnimationType::LocalMove:
            return "LocalMove";
        case TweenAnimationType::Scale:
            return "Scale";
        case TweenAnimationType::Rotate:
            return "Rotate";
        case TweenAnimationType::LocalRotate:
            return "LocalRotate";
        case TweenAnimationType::Fade:
            return "Fade";
        case TweenAnimationType::Color:
            return "Color";
        case TweenAnimationType::Fill:
            return "Fill";
        case TweenAnimationType::AnchorPos:
            return "AnchorPos";
        case TweenAnimationType::SizeDelta:
            return "SizeDelta";
    }
    return "?";
}

}  // namespace

// An existing tween is resumed, not rebuilt, so fields changed meanwhile take effect at the next
// CreateTween. A finished one is still active because auto-kill is off, so enabling again does not
// replay it.
void TweenAnimation::OnEnable() {
    if (tween_.IsActive()) {
        if (wasPlaying_) tween_.Play();
    } else if (autoPlay) {
        CreateTween();
    }
}

void TweenAnimation::OnDisable() {
    // Read before Pause, which would otherwise make it false.
    wasPlaying_ = tween_.IsPlaying();
    tween_.Pause();
}

void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

void TweenAnimation::CreateTween() {
    tween_.Kill();
    GameObject& go = target ? *target.get() : gameObject();
    const Vector2 xy{endValueV3.x, endValueV3.y};
    Tween t;
    switch (animationType) {
        case TweenAnimationType::Move:
            t = tween::DOMove(go.transform(), endValueV3, duration);
            break;
        case TweenAnimationType::LocalMove:
            t = tween::DOLocalMove(go.transform(), endValueV3, duration);
            break;
        case TweenAnimationType::Scale:
            t = tween::DOScale(go.transform(), endValueV3, duration);
            break;
        case TweenAnimationType::Rotate:
            t = tween::DORotate(go.transform(), endValueV3, duration, rotateMode);
            break;
        case TweenAnimationType::LocalRotate:
            t = tween::DOLocalRotate(go.transform(), endValueV3, duration, rotateMode);
            break;
        case TweenAnimationType::Fade:
            // With none of the three components t stays an empty handle, which the check after the
            // switch reports.
            if (auto* group = go.GetComponent<CanvasGroup>())
                t = tween::DOFade(*group, endValueFloat, duration);
            else if (auto* image = go.GetComponent<Image>())
                t = tween::DOFade(*image, endValueFloat, duration);
            else if (auto* text = go.GetComponent<Text>())
                t = tween::DOFade(*text, endValueFloat, duration);
            break;
        case TweenAnimationType::Color:
            if (auto* image = go.GetComponent<Image>())
                t = tween::DOColor(*image, endValueColor, duration);
            else if (auto* text = go.GetComponent<Text>())
                t = tween::DOColor(*text, endValueColor, duration);
            break;
        case TweenAnimationType::Fill:
            if (auto* image = go.GetComponent<Image>())
                t = tween::DOFillAmount(*image, endValueFloat, duration);
            break;
        case TweenAnimationType::AnchorPos:
            if (auto* rt = go.GetComponent<RectTransform>()) t = tween::DOAnchorPos(*rt, xy, duration);
            break;
        case TweenAnimationType::SizeDelta:
            if (auto* rt = go.GetComponent<RectTransform>()) t = tween::DOSizeDelta(*rt, xy, duration);
            break;
    }
    if (!t.IsActive()) {
        Debug::LogWarning("TweenAnimation on '" + gameObject().name + "': " + TypeName(animationType) +
                          " has nothing to animate on '" + go.name + "'; nothing plays");
        return;
    }
    // Auto-kill is off so that the finished tween can be restarted. A delay set here also takes
    // back the end value that a tween of zero duration writes when it is made.
    t.SetTarget(this)
        .SetAutoKill(false)
        .SetRelative(isRelative)
        .SetEase(easeType)
        .SetLoops(loops, loopType)
        .SetDelay(delay)
        .SetUpdate(ignoreTimeScale)
        .OnStart(Action([this] { onStart.Invoke(); }, this))
        .OnStepComplete(Action([this] { onStepComplete.Invoke(); }, this))
        .OnComplete(Action([this] { onComplete.Invoke(); }, this));
    if (!id.empty()) t.SetId(id);
    // From comes last: it computes its start with the relative flag already set, and the service
    // ignores SetRelative after it.
    if (isFrom) t.From();
    tween_ = t;
    wasPlaying_ = true;
}

void TweenAnimation::DOPlay() {
    // A completed tween is still active, and the service ignores Play on it; DORestart is the way
    // to run it again.
    if (!tween_.IsActive()) {
        CreateTween();
        return;
    }
    tween_.Play();
}

void TweenAnimation::DOPause() {
    tween_.Pause();
}

void TweenAnimation::DORestart() {
    if (!tween_.IsActive()) CreateTween();
    tween_.Restart();
}

void TweenAnimation::DORewind() {
    tween_.Rewind();
}

void TweenAnimation::DOComplete() {
    tween_.Complete();
}

void TweenAnimation::DOKill() {
    tween_.Kill();
    // The empty handle makes a later DOPlay or DORestart build a new tween from the current
    // fields.
    tween_ = Tween();
}

}  // namespace platform
