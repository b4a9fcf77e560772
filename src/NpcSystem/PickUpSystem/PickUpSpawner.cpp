#include "NpcSystem/PickUpSystem/PickUpSpawner.h"

#include <string>

#include "NpcSystem/Path/InterPoints.h"
#include "platform//core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

using namespace platform;

void PickUpSpawner::Start() {
    SpawnPickUps();
    SpawnEffects();
    SpawnRewardPoints();
    isInit = true;
}

GameObject& PickUpSpawner::Place(const Template& make, const Vector3& position) {
    BuildScope scope;
    GameObject& copy = make(&transform());
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(Quat::identity);
    return copy;
}

void PickUpSpawner::SpawnPickUps() {
    if (pickUpsToSpawn <= 0) return;
    if (pickUpTemplates.empty()) {
        Debug::LogError("PickUpSpawner " + gameObject().name + ": " + std::to_string(pickUpsToSpawn) +
                        " pickups to place but no pickup template");
        return;
    }
    const Vector3 origin = transform().position();
    for (int i = 0; i < pickUpsToSpawn; ++i) {
        const Template& make = pickUpTemplates[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(pickUpTemplates.size())))];
        if (!make) continue;
        GameObject& copy = Place(make, InterPoints::GetPoint(static_cast<float>(spawnRadius), origin));
        copy.name = "PickUp_" + std::to_string(i);
        copy.transform().SetLocalPosition(copy.transform().localPosition() + Vector3(0, yOffset, 0));
    }
}

void PickUpSpawner::SpawnEffects() {
    Transform* parent = spawnPoint.get();
    auto make = [&](const Template& t) -> UIParticle* {
        if (!t) return nullptr;
        BuildScope scope;
        GameObject& copy = t(parent);
        return copy.GetComponentInChildren<UIParticle>(true);
    };
    coinParticleSpawned = make(coinParticleImage);
    gemsParticleSpawned = make(gemParticleImage);
}

void PickUpSpawner::SpawnRewardPoints() {
    const Vector3 origin = transform().position();
    int n = static_cast<int>(rewardPointTemplates.size());
    while (n > 0) {
        const int index = Random::Range(0, static_cast<int>(rewardPointTemplates.size()));
        const Template make = rewardPointTemplates[static_cast<std::size_t>(index)];
        if (make) {
            GameObject& copy = Place(make, InterPoints::GetPoint(static_cast<float>(spawnRadius), origin));
            copy.name = "Point_" + std::to_string(n);
            copy.transform().SetLocalPosition(copy.transform().localPosition() + Vector3(0, 0.48f, 0));
        }
        rewardPointTemplates.erase(rewardPointTemplates.begin() + index);
        --n;
    }
}
