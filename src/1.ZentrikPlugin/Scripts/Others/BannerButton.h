#pragma once
// Plugin test button: applies its banner function to the banner of the manager that adManagerType names
// (nothing for AppLovin).
#include "1.ZentrikPlugin/Scripts/Managers/BannerFunctionToExecute.h"
#include "1.ZentrikPlugin/Scripts/Others/AdEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

class BannerButton : public platform::Behaviour {
  public:
    AdManagerType adManagerType = AdManagerType::Hybrid;
    BannerFunctionToExecute bannerFunctionToExecute = BannerFunctionToExecute::Show;
    platform::Ref<platform::Button> button;  // the button on this object, taken on the first frame

    void Start() override;
    void OnDestroy() override;
    void OnButtonPress();
};
