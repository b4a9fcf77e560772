#pragma once
// The revival offer after a catch: a rewarded video (free in the tutorial) puts the child back on the spawn
// point, declining shows the level-failed panel.
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class YourSurvivalScript : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onPlayerSurvived;

    platform::Ref<View> YourSurvivalPanel;
    platform::Ref<platform::Image> BG;
    platform::Ref<platform::Text> no_Thanks_Text;
    platform::Ref<platform::Button> surviveButton;
    platform::Ref<platform::Button> nothanksButn;
    platform::Ref<View> levelFailedAppear;
    bool isValentine = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void YourSurvivalPanelView();
    void PanelDelay();
    void No_Text_Appear_Delay();
    void SurviveButtonWithAd();
    void PlayerSurvive();
    void NoThanksBtn();
    void DisableRectBanner();

    bool offerPending() const { return offerPending_; }

  private:
    void OnPanelShown();
    void OnLevelWon();
    bool offerPending_ = false;
    bool panelShown_ = false;
};
