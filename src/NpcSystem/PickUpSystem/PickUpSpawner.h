#pragma once
// At level start places the pickups and the in-level reward points at random reachable spots around the
// interest points, and makes the reward fly-to-counter effects those points use.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/ui/UIParticle.h"

class PickUpSpawner : public platform::Behaviour {
  public:
    using Template = platform::Prefab;

    bool isInit = false;
    std::vector<Template> pickUpTemplates;
    std::vector<Template> rewardPointTemplates;
    int pickUpsToSpawn = 0;
    int spawnRadius = 3;
    float yOffset = 0.0f;
    Template coinParticleImage;
    Template gemParticleImage;
    platform::Ref<platform::Transform> spawnPoint;
    platform::Ref<platform::UIParticle> coinParticleSpawned;
    platform::Ref<platform::UIParticle> gemsParticleSpawned;

    void Start() override;

  private:
    void SpawnPickUps();
    void SpawnEffects();
    void SpawnRewardPoints();
    platform::GameObject* Place(const Template& make, const platform::Vector3& position);
};
