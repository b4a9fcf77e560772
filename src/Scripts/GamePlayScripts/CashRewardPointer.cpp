/*
 * Runs the level-complete reward from display to payout. Showing the view resets the labels and
 * starts the swing, the trigger callbacks preview an amount as the pointer crosses the segments,
 * and the button offers a video whose grant stops the swing and leads to PointerStop. The payment
 * is computed there from the pointer's anchored x, not from the preview, and added to the saved
 * coins and gems. Once claimed_ is set, the show, offer and payout steps return early.
 */
#include "Scripts/GamePlayScripts/CashRewardPointer.h"

#include <string>

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/AudioManager.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/RewardedVideoOffer.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

// A range of anchored x positions and the multiplier it pays.
struct Segment {
    float from, to;
    int multiplier;
};
// Inclusive, first match wins; the one-unit gaps between them pay no multiplier.
constexpr Segment kSegments[] = {
    {-513, -317, 2}, {-317, -104, 3}, {-103, 107, 5}, {108, 320, 3}, {321, 530, 2},
};

void SetLabel(const Ref<Text>& label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

int CashRewardPointer::MultiplierAt(float x) {
    // At -317 the first two ranges both match and the earlier one pays 2. At 107.5 the pointer is
    // past the 5 range but short of the next one, so the loop finds nothing and the result is 1.
    for (const Segment& s : kSegments)
        if (x >= s.from && x <= s.to) return s.multiplier;
    return 1;
}

void CashRewardPointer::Start() {
    if (controlButton)
        controlButton->onClick.AddListener(Action(this, &CashRewardPointer::StopPointerWithAd));
    if (levelCompleteView) {
        levelCompleteView->onShow.AddListener(Action(this, &CashRewardPointer::StartAward));
        levelCompleteView->onShow.AddListener(Action(this, &CashRewardPointer::StartPointer));
    }
}

// The button and the view are separate objects; if they outlive this one, a handler left behind
// would call into a destroyed component.
void CashRewardPointer::OnDestroy() {
    if (controlButton)
        controlButton->onClick.RemoveListener(Action(this, &CashRewardPointer::StopPointerWithAd));
    if (levelCompleteView) {
        levelCompleteView->onShow.RemoveListener(Action(this, &CashRewardPointer::StartAward));
        levelCompleteView->onShow.RemoveListener(Action(this, &CashRewardPointer::StartPointer));
    }
}

void CashRewardPointer::StartAward() {
    // Showing the view again before a claim puts the base amounts back; after a claim the paid
    // amounts stay on the labels.
    if (claimed_) return;
    reward = kBaseReward;
    gemReward = kBaseGemReward;
    SetLabel(rewardText, reward);
    SetLabel(gemsRewardText, gemReward);
}

void CashRewardPointer::StartPointer() {
    if (claimed_) return;
    if (pointerAnimator) pointerAnimator->SetEnabled(true);
}

void CashRewardPointer::OnTriggerEnter2D(Collider2D& other) {
    GameObject& segment = other.gameObject();
    // The multiplier comes from the segment's tag: "3" gives '3' - '0' = 3 and a preview of 300.
    // An object with another tag leaves the preview alone but still gets the scaling and the sound
    // below.
    for (const char* tag : {"2", "3", "5"}) {
        if (!segment.CompareTag(tag)) continue;
        const int multiplier = tag[0] - '0';
        newReward = kBaseReward * multiplier;
        Debug::Log("Multiplier " + std::to_string(multiplier) + "x");
        SetLabel(rewardTextMultiplier, newReward);
        break;
    }
    // SetUpdate(true) makes the tween ignore the time scale, so it also plays while the game is
    // paused.
    tween::DOScale(segment.transform(), Vector3(1, 1.2f, 1), 0.1f).SetEase(Ease::InOutCubic).SetUpdate(true);
    if (auto* audio = AudioManager::instance.get()) audio->RewardPointerSound();
}

void CashRewardPointer::OnTriggerExit2D(Collider2D& other) {
    tween::DOScale(other.transform(), Vector3(1, 1, 1), 0.1f).SetEase(Ease::InOutCubic).SetUpdate(true);
}

void CashRewardPointer::StopPointerWithAd() {
    // claimed_ is only tested here, not set, so a video that ends without a grant leaves the offer
    // open for another press.
    if (claimed_) return;
    RewardedVideoOffer::Offer("On_Multiplier_Pointer",
                              RewardedAdCompletedCallBackDelegate(this, &CashRewardPointer::StopPointer),
                              RewardedVideoLog::WithoutUnderscore);
}

void CashRewardPointer::StopPointer() {
    if (claimed_) return;
    // The swing has to stop before PointerStop reads the position, so that the pointer rests on
    // the segment that is paid.
    if (pointerAnimator) pointerAnimator->SetEnabled(false);
    PointerStop();
}

void CashRewardPointer::PointerStop() {
    if (claimed_) return;
    // Latched before the payment, so a second grant finds it set and pays nothing.
    claimed_ = true;
    if (controlButton) controlButton->interactable = false;
    // Without a pointer image x is 0, which lies in the middle segment and pays 5 times the base.
    const float x = pointerImg ? pointerImg->anchoredPosition.x : 0.0f;
    const int multiplier = MultiplierAt(x);
    if (multiplier > 1) Debug::Log(std::to_string(multiplier) + "x");
    // Paid from the base, whatever was shown or claimed before.
    reward = kBaseReward * multiplier;
    SetLabel(rewardText, reward);
    // The reward is added to the saved balance: 250 coins and a 3x segment give 550. Gems are
    // added without the multiplier.
    PlayerPrefs::SetInt(PrefKeys::coin, PlayerPrefs::GetInt(PrefKeys::coin, 0) + reward);
    PlayerPrefs::SetInt(PrefKeys::gems, PlayerPrefs::GetInt(PrefKeys::gems, 0) + gemReward);
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
    if (rewardparticle) rewardparticle->Play();
    if (nothanksButton) nothanksButton->SetActive(false);
    if (auto* audio = AudioManager::instance.get()) audio->HappySound();
    WC_INVOKE(SceneLoad, 4.0f);
}

void CashRewardPointer::SceneLoad() {
    SceneManager::LoadScene("MainMenu");
}
