#pragma once
// A hint over the jump button, shown at the start of the level until the child first jumps.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class JumpButtonTutorial : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> jumpButtonTutorial;
    platform::Ref<platform::Text> jumpText;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void JumpButtonTutorialDisable();
};
