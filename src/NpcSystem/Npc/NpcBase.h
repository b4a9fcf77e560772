#pragma once
// Base of every non-player character: an identity and the four operations each one has.
#include <string>

#include "platform/core/Behaviour.h"

class NpcBase : public platform::Behaviour {
  public:
    const std::string& ID() const { return iD; }
    bool IsIntractable() const { return isIntractable; }

    virtual void Init() = 0;
    virtual void Tick() = 0;
    virtual int Interact() = 0;
    virtual void Kill() = 0;

    std::string iD;
    bool isIntractable = false;
};
