#pragma once
// The win sequence: banner after 1 s, then the interstitial, the MREC and the level-complete panel after
// 4 s. The mode's progress and win count are saved at the win itself, once per level.
#include "Scripts/UIViewHandler/View.h"
#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class LevelComplete : public platform::Behaviour {
  public:
    platform::Ref<View> levelCompletePanel;
    platform::Ref<platform::GameObject> levelCompleteText;
    platform::Ref<platform::Text> no_Thanks_Text;
    platform::Ref<platform::Button> noThanksTextBtn;
    platform::Ref<platform::Animation> pointerAnim;
    platform::Ref<View> loadingScreen;

    void OnEnable() override;
    void OnDisable() override;

    void LevelCompleteView();
    void LevelCompleteTextShow();
    void LevelCompleteShowDelay();
    void No_Text_Delay();
    void NoThanksButton();
    void SceneLoadDelay();

    bool hasWon() const { return won_; }

  private:
    void SaveProgress();
    void OnPanelShown();
    bool won_ = false;
    bool leaving_ = false;
};
