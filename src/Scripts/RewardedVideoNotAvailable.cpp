/*
 * Registers the woken component as the shared instance and keeps its object across scene loads.
 */
#include "Scripts/RewardedVideoNotAvailable.h"

void RewardedVideoNotAvailable::Awake() {
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
}
