#pragma once
// When the child's sensor reports the seeker in view, briefly pulls this object from the camera towards a
// target (at most 5 units along the way), for focusDuration seconds of game time.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class FocusAndMoveBack : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> targetObject;
    platform::Ref<platform::Transform> mainCamera;
    float focusDuration = 2;
    bool isFocusing = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void StartFocus();

  private:
    platform::Routine Focus(float duration);
};
