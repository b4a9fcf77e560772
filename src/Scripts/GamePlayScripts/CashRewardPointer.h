#pragma once
// The multiplier pointer of the level-complete panel (on the pointer itself, which carries the 2D
// trigger): it swings over the 2x 3x 5x 3x 2x bar; a claim plays a rewarded video that stops it and pays
// 100 coins times the segment under it, plus 1 gem, then returns to the menu 4 s later.
#include "Scripts/UIViewHandler/View.h"
#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticle.h"

class CashRewardPointer : public platform::Behaviour {
  public:
    static constexpr int kBaseReward = 100;
    static constexpr int kBaseGemReward = 1;

    platform::Ref<platform::Button> controlButton;
    platform::Ref<View> levelCompleteView;
    platform::Ref<platform::Animation> pointerAnimator;
    platform::Ref<platform::RectTransform> pointerImg;
    int reward = kBaseReward;
    int gemReward = kBaseGemReward;
    int newReward = 0;
    platform::Ref<platform::Text> rewardText;
    platform::Ref<platform::Text> gemsRewardText;
    platform::Ref<platform::Text> rewardTextMultiplier;
    platform::Ref<platform::UIParticle> rewardparticle;
    platform::Ref<platform::GameObject> nothanksButton;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;

    void StartAward();
    void StartPointer();
    void StopPointerWithAd();
    void StopPointer();
    void PointerStop();
    void SceneLoad();

    // The multiplier paid for a pointer at anchored x; 1 off the bar and in the narrow gaps between
    // the segments' ranges.
    static int MultiplierAt(float x);
    bool claimed() const { return claimed_; }

  private:
    bool claimed_ = false;  // the reward was paid: the claim is live once
};
