/*
 * Passes a click to the chosen manager's ShowInterstitial, which both manager types must offer.
 */
#include "1.ZentrikPlugin/Scripts/Others/InterstitialButton.h"

void InterstitialButton::OnButtonPress() {
    RequestOfChosenManager([](auto& manager) { manager.ShowInterstitial(); });
}
