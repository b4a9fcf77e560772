#pragma once
// The menu tutorial's manager. Menu buttons announce their presses through it, also when no tutorial runs.
#include "1.ZentrikPlugin/EventSystem/TutorialButtons.h"
#include "platform/core/Behaviour.h"

class UITutorialManager : public platform::Behaviour {
  public:
    // Writes the button into the shared event and raises it on the plugin's bus.
    static void RaiseTutorialButtonPressedEvent(TutorialButtons tutorialButtonsPressed);
};
