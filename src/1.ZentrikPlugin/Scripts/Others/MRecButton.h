#pragma once
// Plugin test button: applies its banner function to the MREC of the manager that adManagerType names
// (nothing for AppLovin).
#include "1.ZentrikPlugin/Scripts/Managers/BannerFunctionToExecute.h"
#include "1.ZentrikPlugin/Scripts/Others/AdTestButton.h"

class MRecButton : public AdTestButton {
  public:
    BannerFunctionToExecute bannerFunctionToExecute = BannerFunctionToExecute::Show;

    MRecButton() : AdTestButton("MRecButton") {}
    void OnButtonPress() override;
};
