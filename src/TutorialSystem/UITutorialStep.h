#pragma once
// One step of a menu tutorial, in the order its tutorial runs them (counting from 1). The base does nothing;
// a kind of step says what it waits for.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class UITutorial;

class UITutorialStep : public platform::Behaviour {
  public:
    int _order = 1;
    platform::Ref<UITutorial> _uITutorial;

    int Order() const { return _order; }

    virtual void Initialize(UITutorial& uITutorial) { _uITutorial = &uITutorial; }
    virtual void CheckIfHappening() {}
    virtual void EnableStep() {}
    virtual void DisableStep() {}
};
