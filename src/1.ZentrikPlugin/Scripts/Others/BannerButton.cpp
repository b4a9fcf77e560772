/*
 * Passes a click to the chosen manager's HandleBanner, which both manager types must offer for the
 * generic lambda to compile.
 */
#include "1.ZentrikPlugin/Scripts/Others/BannerButton.h"

void BannerButton::OnButtonPress() {
    RequestOfChosenManager([this](auto& manager) { manager.HandleBanner(bannerFunctionToExecute); });
}
