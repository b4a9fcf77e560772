#pragma once
// The level-sized scene the nav and level benchmarks share: a 40 x 40 m floor and 40 boxes of 1-3 m sides
// and 1-2 m height scattered by a seeded draw, random points on it, and agents that roam between them.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/math/Math.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

namespace boxlevel {

constexpr float kHalf = 20.0f;

inline platform::Vector3 RandomPoint(float height = 0) {
    using platform::Random;
    return {Random::Range(-kHalf + 1, kHalf - 1), height, Random::Range(-kHalf + 1, kHalf - 1)};
}

// The mesh point nearest a random point (within 5 m): where agents and pickups are placed.
inline platform::Vector3 RandomNavPoint() {
    platform::NavMeshHit hit;
    platform::NavMesh::SamplePosition(RandomPoint(), hit, 5, platform::NavMesh::AllAreas);
    return hit.position;
}

// Calls place(name, center, size, area) for the floor, then for each box, in the seeded draw's order.
template <class Place>
void EachBox(Place&& place) {
    using platform::NavMesh;
    using platform::Random;
    using platform::Vector3;
    place(std::string("Floor"), Vector3{0, -0.05f, 0}, Vector3{2 * kHalf, 0.1f, 2 * kHalf},
          NavMesh::WalkableArea);
    for (int i = 0; i < 40; ++i) {
        const Vector3 size{Random::Range(1.0f, 3.0f), Random::Range(1.0f, 2.0f), Random::Range(1.0f, 3.0f)};
        const Vector3 at{Random::Range(-kHalf + 3, kHalf - 3), size.y * 0.5f,
                         Random::Range(-kHalf + 3, kHalf - 3)};
        place("Box" + std::to_string(i), at, size, NavMesh::NotWalkableArea);
    }
}

// Walks to a random point and takes the next on arrival (the bots' patrol, without the waiting).
class Wanderer : public platform::Behaviour {
  public:
    platform::NavMeshAgent* agent = nullptr;
    void Start() override { agent = GetComponent<platform::NavMeshAgent>(); }
    void Update() override {
        if (!agent->pathPending() && agent->remainingDistance() < agent->radius)
            agent->SetDestination(RandomPoint());
    }
};

}  // namespace boxlevel
