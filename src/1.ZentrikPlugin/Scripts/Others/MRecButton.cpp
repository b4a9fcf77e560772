/*
 * Passes a click to the chosen manager's HandleMRec, which both manager types must offer.
 */
#include "1.ZentrikPlugin/Scripts/Others/MRecButton.h"

void MRecButton::OnButtonPress() {
    RequestOfChosenManager([this](auto& manager) { manager.HandleMRec(bannerFunctionToExecute); });
}
