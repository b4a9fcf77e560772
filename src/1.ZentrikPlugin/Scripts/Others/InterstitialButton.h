#pragma once
// Plugin test button: asks the manager that adManagerType names for an interstitial (nothing for AppLovin).
#include "1.ZentrikPlugin/Scripts/Others/AdTestButton.h"

class InterstitialButton : public AdTestButton {
  public:
    InterstitialButton() : AdTestButton("InterstitialButton") {}
    void OnButtonPress() override;
};
