#pragma once
// Where an animator's layer is: which state, how far into it (normalizedTime counts loops: 2.25 is a
// quarter into the third loop) and its clip length. The renderer poses the model from name and time.
#include <string>
#include <string_view>

namespace platform {

struct AnimatorStateInfo {
    std::string name;  // empty when the animator has no state
    int shortNameHash = 0;
    int fullPathHash = 0;  // of "Base Layer.<name>"
    int tagHash = 0;
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;

    // True for the state's name or its full path ("Base Layer.Idle").
    bool IsName(std::string_view stateName) const;
    bool IsTag(std::string_view tag) const;
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0;  // progress of the cross-fade, 0..1
    float duration = 0;        // seconds
    int destinationHash = 0;
};

}  // namespace platform
