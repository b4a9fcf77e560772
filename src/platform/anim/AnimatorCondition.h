#pragma once
// One condition of a state transition: a parameter compared with a threshold.
#include <string>

#include "platform/anim/AnimatorEnums.h"

namespace platform {

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    int parameterHash = 0;
    float threshold = 0;
};

}  // namespace platform
