// A level of the game's size stepped headless at 50 Hz: a 40 x 40 m floor, 40 static boxes, 40 trigger
// pickups, 8 nav agents walking between random points with trigger sensors, and one kinematic player
// walking a circle. One iteration is one full engine frame of 0.02 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

constexpr float kHalf = 20.0f;
int triggerEnters = 0;

Vector3 RandomPoint() {
    return {Random::Range(-kHalf + 1, kHalf - 1), 0, Random::Range(-kHalf + 1, kHalf - 1)};
}

GameObject& StaticBox(const std::string& name, const Vector3& center, const Vector3& size, int area) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(center);
    go.AddComponent<BoxCollider>().SetSize(size);
    auto& source = go.AddComponent<NavMeshSource>();
    source.SetBox(Vector3(0), size);
    source.area = area;
    return go;
}

class Pickup : public Behaviour {
  public:
    void OnTriggerEnter(Collider&) override { ++triggerEnters; }
};

// Walks to a random point, takes the next on arrival (the bots' patrol, without the waiting).
class Wanderer : public Behaviour {
  public:
    NavMeshAgent* agent = nullptr;
    void Start() override { agent = GetComponent<NavMeshAgent>(); }
    void Update() override {
        if (!agent->pathPending() && agent->remainingDistance() < agent->radius)
            agent->SetDestination(RandomPoint());
    }
};

class CirclingPlayer : public Behaviour {
  public:
    Rigidbody* body = nullptr;
    float angle = 0;
    void Start() override { body = GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        angle += 0.02f * 0.4f;
        body->MovePosition({12 * std::cos(angle), 1, 12 * std::sin(angle)});
    }
};

void BuildLevel() {
    BuildScope scope;
    StaticBox("Floor", {0, -0.05f, 0}, {2 * kHalf, 0.1f, 2 * kHalf}, NavMesh::WalkableArea);
    for (int i = 0; i < 40; ++i) {
        const Vector3 size{Random::Range(1.0f, 3.0f), Random::Range(1.0f, 2.0f), Random::Range(1.0f, 3.0f)};
        const Vector3 at{Random::Range(-kHalf + 3, kHalf - 3), size.y * 0.5f,
                         Random::Range(-kHalf + 3, kHalf - 3)};
        StaticBox("Box" + std::to_string(i), at, size, NavMesh::NotWalkableArea);
    }
    NavMesh::Bake();
    for (int i = 0; i < 40; ++i) {
        NavMeshHit hit;
        NavMesh::SamplePosition(RandomPoint(), hit, 5, NavMesh::AllAreas);
        auto& pickup = GameObject::Create("PickUp_" + std::to_string(i));
        pickup.transform().SetPosition(hit.position + Vector3(0, 0.5f, 0));
        auto& trigger = pickup.AddComponent<SphereCollider>();
        trigger.SetRadius(0.4f);
        trigger.SetIsTrigger(true);
        pickup.AddComponent<Pickup>();
    }
    for (int i = 0; i < 8; ++i) {
        NavMeshHit hit;
        NavMesh::SamplePosition(RandomPoint(), hit, 5, NavMesh::AllAreas);
        auto& bot = GameObject::Create("Bot" + std::to_string(i));
        bot.transform().SetPosition(hit.position);
        bot.AddComponent<NavMeshAgent>();
        bot.AddComponent<Rigidbody>().SetIsKinematic(true);
        auto& sensor = bot.AddComponent<SphereCollider>();
        sensor.SetCenter({0, 1, 0});
        sensor.SetRadius(1.5f);
        sensor.SetIsTrigger(true);
        bot.AddComponent<Wanderer>();
    }
    auto& player = GameObject::Create("Player");
    player.transform().SetPosition({12, 1, 0});
    auto& body = player.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    player.AddComponent<CapsuleCollider>();
    player.AddComponent<CirclingPlayer>();
}

void BM_LevelFrame(benchmark::State& state) {
    Engine engine{EngineOptions{.echoLog = false}};
    triggerEnters = 0;
    BuildLevel();
    for (int i = 0; i < 250; ++i) engine.Tick(0.02f);  // five seconds in: everybody walking
    const int before = triggerEnters;
    for (auto _ : state) engine.Tick(0.02f);
    // Pickups entered per simulated second: shows the sensors and triggers are really at work.
    state.counters["enters/s"] = (triggerEnters - before) * 50.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
