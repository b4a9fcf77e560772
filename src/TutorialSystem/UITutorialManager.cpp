#include "TutorialSystem/UITutorialManager.h"

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"

void UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons tutorialButtonsPressed) {
    AdEvents::TutorialButtonPressedEvent.TutorialButtons = tutorialButtonsPressed;
    EventManager::RaiseEvent(AdEvents::TutorialButtonPressedEvent);
}
