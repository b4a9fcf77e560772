#pragma once
// The tutorial level's prompts on its HUD canvas (landscape 1920x1080 reference): the welcome card with its
// "Got it" button, the arrows for the first stick and look moves, the direction arrows, the hand on the
// canvas's "ShapeButton" (when it has one) and the object of the camera cut. All start hidden except what
// the first frame shows.
#include "platform/core/Transform.h"

class Tutorials;

namespace Scenes {

Tutorials& BuildTutorialPrompts(platform::Transform& canvas);

}  // namespace Scenes
