/*
 * Holds the global ambient light and fog values and restores them whenever ClassState runs its
 * resets.
 */
#include "platform/gfx/RenderSettings.h"

#include "platform/core/ClassState.h"

namespace platform {

Color RenderSettings::ambientLight{0.45f, 0.48f, 0.55f, 1};
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.75f, 0.85f, 0.95f, 1};
float RenderSettings::fogStart = 30;
float RenderSettings::fogEnd = 120;

// These values repeat the initialisers above; change both together.
void RenderSettings::Reset() {
    ambientLight = {0.45f, 0.48f, 0.55f, 1};
    fog = false;
    fogColor = {0.75f, 0.85f, 0.95f, 1};
    fogStart = 30;
    fogEnd = 120;
}

namespace {
// The variable exists so that registration happens during static initialisation.
const int kResetRegistered = ClassState::OnReset([] { RenderSettings::Reset(); });
}

}  // namespace platform
