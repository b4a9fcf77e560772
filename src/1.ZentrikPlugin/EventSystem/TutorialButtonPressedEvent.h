#pragma once
#include "1.ZentrikPlugin/EventSystem/GameEvent.h"
#include "1.ZentrikPlugin/EventSystem/TutorialButtons.h"

class TutorialButtonPressedEvent : public GameEvent {
  public:
    // Written by the raiser into the shared instance just before each raise.
    ::TutorialButtons TutorialButtons = ::TutorialButtons::ModeSelectButtonPress;
};
