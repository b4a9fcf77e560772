#pragma once
// A parameter an animator controller declares, with its default value.
#include <string>

#include "platform/anim/AnimatorEnums.h"

namespace platform {

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

}  // namespace platform
