/*
 * Clears four saved markers on each start, sets the rate-us flag from whether an earlier start was
 * recorded, then begins the bar's fill.
 */
#include "Scripts/Splash.h"

#include "Scripts/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

using platform::PlayerPrefs;

void Splash::Start() {
    for (auto key : {PrefKeys::first, PrefKeys::second, PrefKeys::third, PrefKeys::fourth})
        PlayerPrefs::SetInt(key, 0);
    // The first start reads 0 and stores 1; the next one reads 1 and raises isRateUs.
    if (PlayerPrefs::GetInt(PrefKeys::firstTimeGameLoad, 0) != 0) {
        PlayerPrefs::SetInt(PrefKeys::isRateUs, 1);
    } else {
        PlayerPrefs::SetInt(PrefKeys::isRateUs, 0);
        PlayerPrefs::SetInt(PrefKeys::firstTimeGameLoad, 1);
    }
    SplashStart();
}

void Splash::SplashStart() {
    if (!fillBar) return;
    platform::tween::DOFillAmount(*fillBar, 1.0f, kFillSeconds).SetEase(platform::Ease::Linear);
}
