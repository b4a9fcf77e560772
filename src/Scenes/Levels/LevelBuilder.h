#pragma once
// Makes a level's static world from its data under a parent: floors (walkable, on the ground layer),
// walls, furniture, tables and solid props (obstacles cut out of the nav mesh), decorative props, water
// volumes, each with its look; and the marker objects the actors and the controller use.
#include <vector>

#include "Scenes/Levels/LevelData.h"
#include "platform/core/GameObject.h"

namespace Scenes {

struct LevelGeometry {
    platform::GameObject* root = nullptr;
    platform::Transform* spawnPoint = nullptr;
    std::vector<platform::Transform*> tables;
};

class LevelBuilder {
  public:
    static LevelGeometry BuildGeometry(const LevelData& level, platform::Transform* parent);
    // One piece: a box collider when solid, a nav source (walkable or an obstacle), a mesh renderer.
    static platform::GameObject& BuildPiece(const LevelPiece& piece, platform::Transform* parent,
                                            bool walkable, bool ground);
};

}  // namespace Scenes
