#pragma once
// Proves a level winnable: its world bakes a nav mesh; the spawn, every interest point, the submit point,
// the bots' starts and the seeker's route lie on it, all reachable from the spawn (one connected mesh);
// the route's legs are walkable; and the goal is no more than the pickups its interest points can hold.
// Runs in an engine of its own, so no other engine may exist while it runs.
#include <string>
#include <vector>

#include "Scenes/Levels/LevelData.h"

namespace Scenes {

class LevelCheck {
  public:
    // Each problem is one sentence naming the level's file and what fails; empty: winnable.
    static std::vector<std::string> Check(const LevelData& level);
    // Every file of every mode folder under the levels root; prints nothing, returns all problems
    // (a file that does not load counts as a problem too). levelsChecked counts the files looked at.
    static std::vector<std::string> CheckAll(int* levelsChecked = nullptr);
};

}  // namespace Scenes
