#pragma once
// The level scenes: the soda-collection scene (every soda level file as an inactive level object, the
// level manager choosing one), with the child and its camera, the HUD and every panel of a level. A level
// object is a light entry until it is first activated; only then is its content built (LevelOnDemand).
#include <functional>
#include <string>
#include <vector>

#include "Scenes/Levels/LevelData.h"
#include "platform/core/GameObject.h"

namespace Scenes {

// A mode's own pieces of one level (its catchers, its water), added when the level's content is built;
// child is the player's child (null in a scene without one).
using LevelExtrasBuilder =
    std::function<void(platform::GameObject& level, const LevelData& data, platform::Transform* child)>;

struct LevelSceneSettings {
    std::string mode = "soda";  // the levels' folder
    bool soda = true;
    bool isTutorial = false;
};

// Builds a level scene from already loaded levels (the scene's builder loads them; tests pass their own).
// modeExtras, when given, adds the mode's own pieces to each level as its content is built.
void BuildLevelScene(const LevelSceneSettings& settings, const std::vector<LevelData>& levels,
                     LevelExtrasBuilder modeExtras = {});
void BuildSodaCollection();
// The tutorial: a soda-collection scene marked as the tutorial, from assets/levels/tutorial/.
void BuildTutorial();

}  // namespace Scenes
