#pragma once
// The tutorial level's extra: activates its parent object (the tutorial's prompts) when the level wakes.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class TutorialLevelInfo : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> parent;

    void Awake() override;
};
