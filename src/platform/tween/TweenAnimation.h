#pragma once
// A tween configured on a scene object, like an editor-set animation: what to animate, the end value
// and timing. With autoPlay it starts the first time it is enabled; a panel replays it with
// DORestart. The tween is kept after it completes (so it can be restarted), pauses while the component
// is disabled and carries on when it is enabled again. Fade works on the target's CanvasGroup, else
// its Image, else its Text; Color on its Image or Text; Fill on its Image.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Notifier.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/Color.h"

namespace platform {

enum class TweenAnimationType {
    Move,
    LocalMove,
    Scale,
    Rotate,
    LocalRotate,
    Fade,
    Color,
    Fill,
    AnchorPos,
    SizeDelta
};

class TweenAnimation : public Behaviour {
  public:
    TweenAnimationType animationType = TweenAnimationType::Scale;
    Ref<GameObject> target;  // empty: this object
    Vector3 endValueV3{1, 1,
                       1};    // Move, LocalMove, Scale, Rotate, LocalRotate; x, y for AnchorPos, SizeDelta
    float endValueFloat = 1;  // Fade, Fill
    Color endValueColor = Color::white;
    float duration = 1;
    float delay = 0;
    Ease easeType = Easing::kDefault;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool isRelative = false;
    bool isFrom = false;  // play from the end value to the value the target has
    bool autoPlay = true;
    bool ignoreTimeScale = false;
    std::string id;
    Notifier<> onStart;
    Notifier<> onStepComplete;
    Notifier<> onComplete;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Builds the tween from the fields now (replacing one that exists), playing.
    void CreateTween();
    void DOPlay();
    void DOPause();
    // From the beginning: the start values of the first play, then the delay, then the tween.
    void DORestart();
    void DORewind();
    void DOComplete();
    void DOKill();

    const Tween& tween() const { return tween_; }

  private:
    Tween tween_;
    bool wasPlaying_ = false;
};

}  // namespace platform
