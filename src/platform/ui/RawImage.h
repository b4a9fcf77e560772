#pragma once
// Shows a texture in its rect: a camera's render target by name (the minimap).
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class RawImage : public Graphic {
  public:
    std::string texture;  // the Camera::targetTexture name
};

}  // namespace platform
