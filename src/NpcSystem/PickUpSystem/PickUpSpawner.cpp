/*
 * Fills the level once from Start, parenting pickups and reward points to this spawner. The
 * effects must be made before the reward points, because each point is handed a reference to one
 * of them. Positions come from InterPoints::GetPoint, whose shared cursor moves on with each call
 * and so spreads successive items over the interest points.
 */
#include "NpcSystem/PickUpSystem/PickUpSpawner.h"

#include <string>

#include "NpcSystem/Path/InterPoints.h"
#include "Scripts/GamePlayScripts/GamePlayAdCollection.h"
#include "Scripts/GamePlayScripts/GamePlayGemsCollection.h"
#include "platform//core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

using namespace platform;

void PickUpSpawner::Start() {
    SpawnPickUps();
    SpawnEffects();
    SpawnRewardPoints();
    isInit = true;
}

GameObject* PickUpSpawner::Place(const Template& make, const Vector3& position) {
    return Instantiate(make, position, Quat::identity, &transform());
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
        // An empty template slot still uses up its turn, so fewer than pickUpsToSpawn may appear
        // and the name numbers can have gaps.
        if (!make) continue;
        GameObject* copy = Place(make, InterPoints::GetPoint(static_cast<float>(spawnRadius), origin));
        if (!copy) continue;
        copy->name = "PickUp_" + std::to_string(i);
        copy->transform().SetLocalPosition(copy->transform().localPosition() + Vector3(0, yOffset, 0));
    }
}

void PickUpSpawner::SpawnEffects() {
    Transform* parent = spawnPoint.get();
    // Gives null when the template is unset or its copy has no UIParticle; inactive children are
    // searched too.
    auto make = [&](const Template& t) -> UIParticle* {
        if (!t) return nullptr;
        GameObject* copy = Instantiate(t, parent);
        return copy ? copy->GetComponentInChildren<UIParticle>(true) : nullptr;
    };
    coinParticleSpawned = make(coinParticleImage);
    gemsParticleSpawned = make(gemParticleImage);
}

void PickUpSpawner::SpawnRewardPoints() {
    const Vector3 origin = transform().position();
    // The count is taken up front because the list shrinks by one on each pass. Templates are thus
    // drawn without repeats: three of them give Point_3, Point_2 and Point_1 in random template
    // order.
    int n = static_cast<int>(rewardPointTemplates.size());
    while (n > 0) {
        const int index = Random::Range(0, static_cast<int>(rewardPointTemplates.size()));
        const Template make = rewardPointTemplates[static_cast<std::size_t>(index)];
        if (make)
            if (GameObject* copy =
                    Place(make, InterPoints::GetPoint(static_cast<float>(spawnRadius), origin))) {
                copy->name = "Point_" + std::to_string(n);
                copy->transform().SetLocalPosition(copy->transform().localPosition() + Vector3(0, 0.48f, 0));
                // Each point pays with the spawner's own fly-to-counter effect.
                if (auto* coins = copy->GetComponentInChildren<GamePlayAdCollection>(true))
                    coins->coinParticleImage = coinParticleSpawned;
                else if (auto* gems = copy->GetComponentInChildren<GamePlayGemsCollection>(true))
                    gems->coinParticleImage = gemsParticleSpawned;
            }
        // Erased even when the slot was empty or placing failed, so the list stays in step with n
        // and ends up empty.
        rewardPointTemplates.erase(rewardPointTemplates.begin() + index);
        --n;
    }
}
