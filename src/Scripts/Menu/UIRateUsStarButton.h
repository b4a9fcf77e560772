#pragma once
// One star of the rate-us popup: announces its value when pressed and can light its foreground star.
#include "platform/core/Behaviour.h"
#include "platform/core/Notifier.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class UIRateUsStarButton : public platform::Behaviour {
  public:
    int _rateUsStarNo = 1;
    platform::Ref<platform::Image> _fgStar;
    platform::Ref<platform::Button> _button;
    platform::Notifier<int> OnRateUsStarButtonPressed;

    void Initialize();
    void OnButtonPressed();
    void ShowForeGroundStar();
    void HideForeGroundStar();
    // Drops its click handler and its lit star (the popup removes its own callback).
    void Destroy();
};
