#pragma once
// One per gameplay scene: reports once per run that gameplay was reached.
#include "platform/core/Behaviour.h"

class GameManager : public platform::Behaviour {
  public:
    void Start() override;
};
