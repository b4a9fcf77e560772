#pragma once
// Plugin test button: asks the manager that adManagerType names for an interstitial (nothing for AppLovin).
#include "1.ZentrikPlugin/Scripts/Others/AdEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

class InterstitialButton : public platform::Behaviour {
  public:
    AdManagerType adManagerType = AdManagerType::Hybrid;
    platform::Ref<platform::Button> button;  // the button on this object, taken on the first frame

    void Start() override;
    void OnDestroy() override;
    void OnButtonPress();
};
