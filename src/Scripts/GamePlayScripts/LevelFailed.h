#pragma once
// The loss: the level-failed panel after time-up was declined (or after a declined revival), the loss
// counted once, and the way back to the menu.
#include "Scripts/UIViewHandler/View.h"
#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class LevelFailed : public platform::Behaviour {
  public:
    platform::Ref<View> levelFailPanelView;
    platform::Ref<platform::Text> no_Thanks_Text;
    platform::Ref<platform::Button> noThanksTextBtn;
    platform::Ref<platform::Animation> pointerAnim;  // may be empty
    platform::Ref<View> loadingScreen;

    void OnEnable() override;
    void OnDisable() override;

    void LevelFailedPanelView();
    void LoseLevelUpdate();
    void No_Text_Delay();
    void NoThanksButton();
    void SceneLoadDelay();

  private:
    void OnPanelShown();
    bool lossCounted_ = false;
    bool leaving_ = false;
};
