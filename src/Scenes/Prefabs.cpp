/*
 * Ties the two pick-up prefab names to the functions that build their object trees.
 */
#include "Scenes/Prefabs.h"

#include "Scenes/Actors/PickUpBuilders.h"
#include "platform/core/Prefab.h"

namespace Scenes {

void RegisterPrefabs() {
    platform::Prefab::Register("PickUp", BuildPickUp);
    platform::Prefab::Register("TutorialPickUp", BuildTutorialPickUp);
}

}  // namespace Scenes
