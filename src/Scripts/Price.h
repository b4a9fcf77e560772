#pragma once
// The initial price of one shop entry, as set in the scene; the shops copy it into the store once.
#include <cstdint>

#include "platform/core/Behaviour.h"

class Price : public platform::Behaviour {
  public:
    std::int32_t price = 0;
};
