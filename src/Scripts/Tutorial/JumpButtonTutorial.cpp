/*
 * Shows the hint's two objects on start and hides both when the jump event fires, listening only
 * while enabled.
 */
#include "Scripts/Tutorial/JumpButtonTutorial.h"

#include "TPS/Tps/TpsMovement.h"

using platform::Action;

void JumpButtonTutorial::OnEnable() {
    TpsMovement::onJump += Action(this, &JumpButtonTutorial::JumpButtonTutorialDisable);
}

void JumpButtonTutorial::OnDisable() {
    TpsMovement::onJump -= Action(this, &JumpButtonTutorial::JumpButtonTutorialDisable);
}

void JumpButtonTutorial::Start() {
    if (jumpButtonTutorial) jumpButtonTutorial->SetActive(true);
    if (jumpText) jumpText->gameObject().SetActive(true);
}

// Runs on each jump heard, not just the first; hiding what is already hidden changes nothing.
void JumpButtonTutorial::JumpButtonTutorialDisable() {
    if (jumpButtonTutorial) jumpButtonTutorial->SetActive(false);
    if (jumpText) jumpText->gameObject().SetActive(false);
}
