// A level of the game's size stepped headless at 50 Hz: a 40 x 40 m floor, 40 static boxes, 40 trigger
// pickups, 8 nav agents walking between random points with trigger sensors, and one kinematic player
// walking a circle. One iteration of BM_LevelFrame is one full engine frame of 0.02 s; BM_LevelRaw is the
// same world built on Bullet and DetourCrowd directly (a step, the crowd's update, the trigger pairs
// counted by Bullet's own pair callback), the cost the engine frame is measured against.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoxLevel.h"
#include "RawBullet.h"
#include "RawCrowd.h"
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

using boxlevel::RandomNavPoint;
using boxlevel::RandomPoint;
using boxlevel::Wanderer;

int triggerEnters = 0;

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
    boxlevel::EachBox(StaticBox);
    NavMesh::Bake();
    for (int i = 0; i < 40; ++i) {
        auto& pickup = GameObject::Create("PickUp_" + std::to_string(i));
        pickup.transform().SetPosition(RandomNavPoint() + Vector3(0, 0.5f, 0));
        auto& trigger = pickup.AddComponent<SphereCollider>();
        trigger.SetRadius(0.4f);
        trigger.SetIsTrigger(true);
        pickup.AddComponent<Pickup>();
    }
    for (int i = 0; i < 8; ++i) {
        auto& bot = GameObject::Create("Bot" + std::to_string(i));
        bot.transform().SetPosition(RandomNavPoint());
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
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same level on the libraries alone. The engine bakes the mesh (and places everything with the same
// seeded draws); nothing of it runs in the timed loop.
void BM_LevelRaw(benchmark::State& state) {
    Engine engine{EngineOptions{.echoLog = false}};
    RawBullet physics;
    std::vector<btRigidBody*> sensors;
    {
        BuildScope scope;
        boxlevel::EachBox([&](const std::string& name, const Vector3& at, const Vector3& size, int area) {
            StaticBox(name, at, size, area);
            physics.AddStatic(physics.Box(size * 0.5f), at, false);
        });
    }
    NavMesh::Bake();
    RawCrowd crowd(16);
    btCollisionShape& pickup = physics.Sphere(0.4f);
    for (int i = 0; i < 40; ++i) {
        physics.AddStatic(pickup, RandomNavPoint() + Vector3(0, 0.5f, 0), true);
    }
    btCollisionShape& sensor = physics.Sphere(1.5f);
    for (int i = 0; i < 8; ++i) {
        const Vector3 at = RandomNavPoint();
        crowd.Add(at);
        sensors.push_back(&physics.AddKinematic(sensor, at + Vector3(0, 1, 0), true));
    }
    btRigidBody& player = physics.AddKinematic(physics.Capsule(0.5f, 1.0f), {12, 1, 0}, false);
    float angle = 0;
    auto frame = [&] {
        angle += 0.02f * 0.4f;
        RawBullet::Move(player, {12 * std::cos(angle), 1, 12 * std::sin(angle)});
        physics.Step(0.02f);
        crowd.Frame(0.02f, [] { return RandomPoint(); });
        for (int i = 0; i < 8; ++i) RawBullet::Move(*sensors[i], crowd.position(i) + Vector3(0, 1, 0));
    };
    for (int i = 0; i < 250; ++i) frame();
    const long before = physics.enters();
    for (auto _ : state) frame();
    state.counters["enters/s"] =
        static_cast<double>(physics.enters() - before) * 50.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelRaw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
