#pragma once
// The pickup economy's objects: the pickup template, the submit point, the interest points and the
// spawner that scatters the pickups.
#include <vector>

#include "platform/core/GameObject.h"

class InterPoints;
class PickUpCollector;
class PickUpSpawner;

// A soda can: trigger volume on the pickup layer, model (child 0), free marker (child 1) and, for the
// tutorial, its marker (child 2). Built under parent at its origin.
platform::GameObject& BuildPickUp(platform::Transform* parent);
platform::GameObject& BuildTutorialPickUp(platform::Transform* parent);

PickUpCollector& BuildSubmitPoint(const platform::Vector3& position, platform::Transform* parent = nullptr,
                                  const platform::Vector3& size = {2.0f, 2.0f, 2.0f});

InterPoints& BuildInterestPoints(const std::vector<platform::Vector3>& points,
                                 platform::Transform* parent = nullptr);

struct SpawnerSettings {
    int pickUpsToSpawn = 0;  // the level controller sets the goal
    int spawnRadius = 3;
    float yOffset = 0.4f;
    bool tutorialPickUps = false;
    bool startActive = false;  // the level manager activates it at Init
    platform::Transform* parent = nullptr;
};

PickUpSpawner& BuildSpawner(const SpawnerSettings& settings);
