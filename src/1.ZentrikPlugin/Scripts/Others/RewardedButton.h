#pragma once
// Plugin test button: asks the manager that adManagerType names for a rewarded ad (nothing for AppLovin),
// without asking first whether one is ready.
#include "1.ZentrikPlugin/Scripts/Others/AdTestButton.h"

class RewardedButton : public AdTestButton {
  public:
    RewardedButton() : AdTestButton("RewardedButton") {}
    void OnButtonPress() override;
    // The callback handed to the manager: only writes a line.
    void GiveReward();
};
