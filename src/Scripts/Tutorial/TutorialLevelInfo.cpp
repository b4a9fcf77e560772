/*
 * Switches the assigned parent object on; without one it does nothing.
 */
#include "Scripts/Tutorial/TutorialLevelInfo.h"

void TutorialLevelInfo::Awake() {
    if (parent) parent->SetActive(true);
}
