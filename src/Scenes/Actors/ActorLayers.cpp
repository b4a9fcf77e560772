#include "Scenes/Actors/ActorLayers.h"

void ActorLayers::NameLayers() {
    platform::LayerMask::SetLayerName(kGround, "Ground");
    platform::LayerMask::SetLayerName(kPickUp, "PickUp");
}
