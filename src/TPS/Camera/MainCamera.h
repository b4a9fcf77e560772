#pragma once
// Where the scene's main camera is, for the behaviours that walk relative to it or turn labels to it.
#include "platform/core/Transform.h"

class MainCamera {
  public:
    // The main camera's transform, or null when the scene has none.
    static platform::Transform* Transform();
};
