#include "Scenes/Level/LevelOnDemand.h"

#include <utility>

namespace Scenes {

void LevelOnDemand::Awake() {
    if (built_ || !build) return;
    built_ = true;
    const auto recipe = std::exchange(build, nullptr);
    platform::GameObject& level = gameObject();
    // Built switched off, so nothing wakes half wired; switching it on again wakes the level's own
    // components, then its children, in the order of a level that was there all along. The activation
    // that woke this entry then finds everything awake already.
    level.SetActive(false);
    recipe(level);
    level.SetActive(true);
}

}  // namespace Scenes
