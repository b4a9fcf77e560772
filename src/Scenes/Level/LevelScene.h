#pragma once
// The level scenes: the soda-collection scene (every soda level file as an inactive level object, the
// level manager choosing one), with the child and its camera, the HUD and every panel of a level.
#include <string>
#include <vector>

#include "Scenes/Levels/LevelData.h"

namespace Scenes {

struct LevelSceneSettings {
    std::string mode = "soda";  // the levels' folder
    bool soda = true;
    bool isTutorial = false;
};

// Builds a level scene from already loaded levels (the scene's builder loads them; tests pass their own).
void BuildLevelScene(const LevelSceneSettings& settings, const std::vector<LevelData>& levels);
void BuildSodaCollection();
// The tutorial: a soda-collection scene marked as the tutorial, from assets/levels/tutorial/.
void BuildTutorial();

}  // namespace Scenes
