#pragma once
// The menu tutorial's manager: picks which of the tutorials below it run, and lets menu buttons announce
// their presses (also when no tutorial runs). The tutorial started last is kept as a weak reference, so a
// skip after the menu scene is gone finds nothing and does nothing.
#include <vector>

#include "1.ZentrikPlugin/EventSystem/TutorialButtons.h"
#include "TutorialSystem/UITutorial.h"
#include "platform/core/Behaviour.h"

class UITutorialManager : public platform::Behaviour {
  public:
    bool _showTutorialsByLevelWise = true;
    std::vector<platform::Ref<UITutorial>> _uITutorials;
    static inline platform::Ref<UITutorial> _currentUITutorial;

    // Starts the tutorials for this level (level-wise: those numbered levelNo and not completed; otherwise
    // those started and not completed), up to the first one marked not to show.
    void Initialize(int levelNo);

    // Writes the button into the shared event and raises it on the plugin's bus.
    static void RaiseTutorialButtonPressedEvent(TutorialButtons tutorialButtonsPressed);
    // The skip control: stops the running step, if any, and completes the tutorial unless it already is.
    static void StopAndCompleteCurrentTutorial();
};
