/*
 * Switches off the layer pairs the actors must not have, on top of naming the layers. It only ever
 * ignores pairs and never restores one, so two layers meet only if neither side's rule excludes
 * the other. The flag makes later calls return at once, until the reset callback clears it.
 */
#include "Scenes/Actors/ActorLayers.h"

#include "platform/core/ClassState.h"
#include "platform/physics/Physics.h"

namespace {
bool configured = false;
const int kReset = platform::ClassState::OnReset([] { configured = false; });

// The layer meets only the listed ones.
void MeetsOnly(int layer, std::initializer_list<int> others) {
    // The layer itself counts among the others: kBot is not in its own list, so two bots' volumes
    // ignore each other.
    for (int other = 0; other < platform::LayerMask::kLayerCount; ++other) {
        bool meets = false;
        for (int o : others) meets = meets || o == other;
        if (!meets) platform::Physics::IgnoreLayerCollision(layer, other);
    }
}
}  // namespace

void ActorLayers::NameLayers() {
    (void)kReset;
    if (configured) return;
    configured = true;
    platform::LayerMask::SetLayerName(kGround, "Ground");
    platform::LayerMask::SetLayerName(kPickUp, "PickUp");
    platform::LayerMask::SetLayerName(kBotSensor, "BotSensor");
    platform::LayerMask::SetLayerName(kBot, "Bot");
    platform::LayerMask::SetLayerName(kSeekerView, "SeekerView");
    platform::LayerMask::SetLayerName(kChildSensor, "ChildSensor");
    platform::LayerMask::SetLayerName(kChild, "Child");
    // A pair that should meet must be allowed on both sides: kBot lists kSeekerView and
    // kSeekerView lists kBot.
    MeetsOnly(kBotSensor, {kPickUp});
    MeetsOnly(kBot, {kSeekerView});
    MeetsOnly(kSeekerView, {kBot, kChildSensor});
    platform::Physics::IgnoreLayerCollision(kChildSensor, kGround);
    platform::Physics::IgnoreLayerCollision(kChildSensor, kChild);
    // The body pushes and is pushed; what it touches is the sensor's business.
    for (int layer : {kPickUp, kSeekerView, kChildSensor})
        platform::Physics::IgnoreLayerCollision(kChild, layer);
}
