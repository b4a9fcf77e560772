// Must not compile: four bare numbers read as (w, x, y, z) to glm and as (x, y, z, w) to game code.
#include "platform/math/Math.h"

platform::Quaternion Turned() {
    return platform::Quaternion(0, 0, 0, 1);
}
