#pragma once
// The seeker: a nav agent walking a closed route, with his detection volume in front of him.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

class AICharacterMovement;
class FieldOfView;

struct SeekerSettings {
    platform::Vector3 position{0};
    std::vector<platform::Vector3> route;  // closed loop, walked in order; empty: he stands still
    float speed = 2.0f;
    float stoppingDistance = 0.5f;
    platform::Vector3 viewSize{2.5f, 2.0f, 4.0f};  // width, height, depth of the volume in front of him
    platform::Ref<platform::Text> caughtLabel;     // "… was Found"
    bool isTutorial = false;
    platform::Color outfit = platform::Color(0.35f, 0.35f, 0.6f);
    std::string name = "Seeker";
    platform::Transform* parent = nullptr;
};

struct SeekerParts {
    platform::GameObject* root = nullptr;
    AICharacterMovement* movement = nullptr;
    FieldOfView* fieldOfView = nullptr;
    platform::GameObject* routeRoot = nullptr;
};

SeekerParts BuildSeeker(const SeekerSettings& settings);
