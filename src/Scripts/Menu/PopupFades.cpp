/*
 * Fades popups in and out, or blinks them in, through their canvas groups. Both methods first kill
 * the group's running tweens so that two do not compete.
 */
#include "Scripts/Menu/PopupFades.h"

#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

using platform::CanvasGroup;
using platform::Ease;
using platform::LoopType;
namespace tween = platform::tween;

void PopupFades::Fade(CanvasGroup& group, float alpha, float seconds, bool blocksAtEnd, float delay) {
    tween::Kill(group);
    // A popup fading in blocks touches from the start; one fading out changes this only when done.
    if (blocksAtEnd) group.blocksRaycasts = true;
    platform::Ref<CanvasGroup> ref = &group;
    tween::DOFade(group, alpha, seconds)
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .OnComplete(platform::Action(
            [ref, blocksAtEnd] {
                if (ref) ref->blocksRaycasts = blocksAtEnd;
            },
            &group));
}

void PopupFades::Blip(CanvasGroup& group, int loops, float loopSeconds, float fadeSeconds, float delay) {
    tween::Kill(group);
    group.SetAlpha(0);
    group.blocksRaycasts = true;
    platform::Ref<CanvasGroup> ref = &group;
    tween::DOFade(group, 1.0f, loopSeconds)
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .SetLoops(loops, LoopType::Yoyo)
        .OnComplete(platform::Action(
            [ref, fadeSeconds] {
                // Yoyo loops from 0 end at 0 after an even count, so this last fade brings the
                // group to full.
                if (ref) tween::DOFade(*ref, 1.0f, fadeSeconds).SetEase(Ease::Linear);
            },
            &group));
}
