#pragma once
// One interest point of the level: spawning and bot patrols pick random reachable spots around it.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class Point : public platform::Behaviour {
  public:
    bool isInit = false;
    bool debugPoint = false;
    int id = 0;
    float radius = 1.0f;  // editor drawing only

    platform::Transform& GetTransform() { return transform(); }

    void Awake() override { isInit = true; }
};
