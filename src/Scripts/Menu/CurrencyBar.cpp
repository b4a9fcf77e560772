/*
 * Writes the balance stored under the subclass's Key into its Label and plays short scale punches
 * on Label and Bar. Each punch has its own flag, switched before the tween is created and switched
 * back in OnKill, so the two can overlap.
 */
#include "Scripts/Menu/CurrencyBar.h"

#include <string>

#include "Scripts/AudioManager.h"
#include "Scripts/Menu/Currency.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

using platform::Action;
using platform::Vector3;
namespace tween = platform::tween;

void CurrencyBar::SetCurrency() {
    if (auto* label = Label()) label->SetText(std::to_string(Currency::Balance(Key())));
}

void CurrencyBar::PlayCurrencyUpdatedAnimation() {
    SetCurrency();
    auto* label = Label();
    // The text is already refreshed here, so a running punch holds back only a second punch, not
    // the new number.
    if (!isCurrencyTextAnimationCompleted || !label) return;
    isCurrencyTextAnimationCompleted = false;
    label->transform().SetLocalScale(Vector3(1, 1, 1));
    tween::DOScale(label->transform(), Vector3(1.5f, 1.5f, 0), 0.1f)
        .SetEase(platform::Ease::InOutFlash)
        .SetLoops(2, platform::LoopType::Yoyo)
        // OnKill also runs when the tween completes, and when something else kills it mid-punch.
        .OnKill(Action([this] { isCurrencyTextAnimationCompleted = true; }, this));
}

void CurrencyBar::PlayCurrencyAddedAnimation() {
    auto* bar = Bar();
    if (isCurrencyAddedAnimationPlaying || !bar) return;
    isCurrencyAddedAnimationPlaying = true;
    bar->transform().SetLocalScale(Vector3(1, 1, 1));
    // Two yoyo loops of 0.05 s take the bar to 1.5 and back in 0.1 s.
    tween::DOScale(bar->transform(), 1.5f, 0.05f)
        .SetEase(platform::Ease::Linear)
        .SetLoops(2, platform::LoopType::Yoyo)
        .OnStart(Action([this] { PlaySound(); }, this))
        .OnKill(Action([this] { isCurrencyAddedAnimationPlaying = false; }, this));
}

void CurrencyBar::PlaySound() {
    if (auto* audio = AudioManager::instance.get()) audio->CollectSoundAlert();
}
