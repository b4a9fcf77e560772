#pragma once
// Scene-wide light and fog. Back to the defaults when an engine is torn down.
#include "platform/ui/Color.h"

namespace platform {

struct RenderSettings {
    static Color ambientLight;
    static bool fog;
    static Color fogColor;
    static float fogStart, fogEnd;  // linear fog, world units from the camera

    static void Reset();
};

}  // namespace platform
