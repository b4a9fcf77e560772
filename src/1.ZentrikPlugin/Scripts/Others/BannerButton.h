#pragma once
// Plugin test button: applies its banner function to the banner of the manager that adManagerType names
// (nothing for AppLovin).
#include "1.ZentrikPlugin/Scripts/Managers/BannerFunctionToExecute.h"
#include "1.ZentrikPlugin/Scripts/Others/AdTestButton.h"

class BannerButton : public AdTestButton {
  public:
    BannerFunctionToExecute bannerFunctionToExecute = BannerFunctionToExecute::Show;

    BannerButton() : AdTestButton("BannerButton") {}
    void OnButtonPress() override;
};
