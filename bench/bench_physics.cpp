// Physics cost of a level-sized scene stepped at 50 Hz: a floor, 40 static boxes, 40 trigger pickups
// resting on the floor, a kinematic player with a solid capsule and a trigger sensor walking a circle,
// and 8 kinematic agent capsules moved by their Transforms. Measures one engine frame of one fixed step
// (sync, Bullet step, write-back, pair collection, message delivery), one floor ray, one overlap query.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "RawBullet.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

// The layers are what the query benchmarks filter on: the floor ray asks for kGround (floor and
// boxes) and the overlap query for kPickUp, so the player, its sensor and the agents on kActor
// stay out of both.
constexpr int kGround = 8, kPickUp = 9, kActor = 10;

// Handles Stay as well as Enter and Exit, so the measured step includes delivering it, unlike
// Tally below, which leaves Stay unhandled.
class Counter : public Behaviour {
  public:
    int messages = 0;
    void OnTriggerEnter(Collider&) override { ++messages; }
    void OnTriggerStay(Collider&) override { ++messages; }
    void OnTriggerExit(Collider&) override { ++messages; }
};

// Advances by angle, so the speed is in radians per second: at 0.02 s steps that is 0.012 rad, or
// about 0.14 m along the 12 m circle, and a lap takes some 524 steps.
class CircleWalker : public Behaviour {
  public:
    float radius = 12, speed = 0.6f, angle = 0;
    void FixedUpdate() override {
        angle += speed * Time::fixedDeltaTime();
        GetComponent<Rigidbody>()->MovePosition({radius * std::cos(angle), 0, radius * std::sin(angle)});
    }
};

class Patrol : public Behaviour {
  public:
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime() * 0.8f;
        // This is where the agent stands now, so the offsets add up from frame to frame. Each
        // frame steps 5 cm in a direction that turns by 0.016 rad at 0.02 s, which bends the path
        // into a circle of about 3.1 m radius.
        const Vector3 home = transform().position();
        transform().SetPosition({home.x + 0.05f * std::cos(phase), 0, home.z + 0.05f * std::sin(phase)});
    }
};

// Builds the scene shared by the step, ray and overlap benchmarks. The engine has to exist before
// the first GameObject::Create, which takes no engine argument, and the BuildScope closes with the
// constructor, before a caller's first Tick.
struct Level {
    std::unique_ptr<Engine> engine;
    Level() {
        EngineOptions options;
        options.echoLog = false;
        options.captureLog = false;
        engine = std::make_unique<Engine>(options);
        BuildScope scope;
        auto& floor = GameObject::Create("Floor");
        floor.layer = kGround;
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});
        for (int i = 0; i < 40; ++i) {
            auto& box = GameObject::Create("Box" + std::to_string(i));
            box.layer = kGround;
            // Eight columns 8 m apart and five rows 9 m apart. Box 10 is in column 2, row 1, so it
            // stands at x = -14, z = -11. A centre at y = 1 puts the base of the 2 m cube on the
            // floor's top at y = 0.
            box.transform().SetPosition({-30.0f + 8.0f * (i % 8), 1, -20.0f + 9.0f * (i / 8)});
            box.AddComponent<BoxCollider>().SetSize({2, 2, 2});
        }
        for (int i = 0; i < 40; ++i) {
            auto& pickup = GameObject::Create("PickUp" + std::to_string(i));
            pickup.layer = kPickUp;
            // Forty steps of 0.157 rad make about one full turn, while i % 5 spreads the pickups
            // over rings of 8, 10, 12, 14 and 16 m. The eight on the 12 m ring lie on
            // CircleWalker's path, so the player keeps entering and leaving triggers.
            const float a = 0.157f * i;
            pickup.transform().SetPosition(
                {(8 + (i % 5) * 2.0f) * std::cos(a), 0.25f, (8 + (i % 5) * 2.0f) * std::sin(a)});
            auto& box = pickup.AddComponent<BoxCollider>();
            box.SetSize(Vector3(0.5f));
            box.SetIsTrigger(true);
            pickup.AddComponent<Counter>();
        }
        auto& player = GameObject::Create("Player");
        player.layer = kActor;
        player.transform().SetPosition({12, 0, 0});
        auto& rb = player.AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        player.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
        player.AddComponent<CircleWalker>();
        player.AddComponent<Counter>();
        // The sensor has no Rigidbody of its own; as a child of the player it is carried along by
        // the player's movement.
        auto& sensor = GameObject::Create("Sensor", &player.transform());
        sensor.layer = kActor;
        auto& sphere = sensor.AddComponent<SphereCollider>();
        sphere.SetIsTrigger(true);
        sphere.SetRadius(0.8f);
        sphere.SetCenter({0, 0.8f, 0});
        for (int i = 0; i < 8; ++i) {
            auto& agent = GameObject::Create("Agent" + std::to_string(i));
            agent.layer = kActor;
            agent.transform().SetPosition({-20.0f + 5.0f * i, 0, 15});
            agent.AddComponent<Rigidbody>().SetIsKinematic(true);
            agent.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
            // A different starting phase for each agent makes them set off in different
            // directions.
            agent.AddComponent<Patrol>().phase = static_cast<float>(i);
        }
    }
};

void BM_LevelStep(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 50; ++i) level.engine->Tick(0.02f);  // settle, start behaviours
    for (auto _ : state) level.engine->Tick(0.02f);
    // Read once after the loop, so both counters describe the world after the last step and are
    // not averages.
    const auto stats = Engine::Current().Service<PhysicsWorld>().stats();
    state.counters["colliders"] = stats.colliders;
    state.counters["touching"] = stats.touchingPairs;
}
BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FloorRay(benchmark::State& state) {
    Level level;
    level.engine->Tick(0.02f);
    const LayerMask ground = LayerMask::FromLayer(kGround);
    int i = 0;
    for (auto _ : state) {
        // Integer remainders scatter the origins without drawing random numbers inside the timed
        // loop. The height cycles through 0.2, 1.2 and 2.2 m; with a length of 1.6 m the last ends
        // at y = 0.6, so it can meet a box top at y = 2 but not the floor.
        const Vector3 origin(-30.0f + (i * 7 % 60), 0.2f + (i % 3), -20.0f + (i * 13 % 40));
        ++i;
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(origin, Vec3::down, hit, 1.6f, ground));
    }
}
BENCHMARK(BM_FloorRay)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LongRay(benchmark::State& state) {
    Level level;
    level.engine->Tick(0.02f);
    int i = 0;
    for (auto _ : state) {
        // 63 headings 0.1 rad apart cover nearly a full turn. At y = 1 the ray runs at the boxes'
        // mid-height and above the pickups, whose tops are at 0.5.
        const float a = 0.1f * static_cast<float>(i++ % 63);
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast({0, 1, 0}, {std::cos(a), 0, std::sin(a)}, hit, 100));
    }
}
BENCHMARK(BM_LongRay)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_OverlapSphere(benchmark::State& state) {
    Level level;
    level.engine->Tick(0.02f);
    const LayerMask pickups = LayerMask::FromLayer(kPickUp);
    int i = 0;
    for (auto _ : state) {
        const float a = 0.1f * static_cast<float>(i++ % 63);
        // A 5 m sphere centred 10 m out reaches the pickup rings from 8 to 14 m but not the one at
        // 16 m. The pickups are triggers, hence the explicit Collide.
        benchmark::DoNotOptimize(Physics::OverlapSphere({10 * std::cos(a), 0.5f, 10 * std::sin(a)}, 5,
                                                        pickups, QueryTriggerInteraction::Collide));
    }
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Dense triggers: N pickups scattered over a 40 x 40 m floor, each resting in it (so each overlaps the floor,
// and the ones that landed together overlap each other), and 8 kinematic capsules walking circles through
// them. The pickups count their Enters and Exits; nothing handles Stay. BM_DenseTriggersRaw is the same
// world in Bullet alone, the trigger pairs counted by its own pair callback.
constexpr int kMovers = 8;

// Braces evaluate their elements left to right, so x is drawn before z and both dense benchmarks
// get the same spots from the same seed. At y = 0.3 a sphere of radius 0.4 reaches down to -0.1,
// below the floor's top at 0.05.
Vector3 PickupSpot() {
    return {Random::Range(-19.0f, 19.0f), 0.3f, Random::Range(-19.0f, 19.0f)};
}
// Gives each mover its own circle, from 3 m for index 0 to 17 m for index 7, within the floor's 20
// m half side. The index also shifts the angle: mover 2 starts at 2 rad on a 7 m circle, near x =
// -2.9, z = 6.4.
Vector3 MoverSpot(int i, float angle) {
    const float r = 3.0f + 2.0f * static_cast<float>(i);
    return {r * std::cos(angle + static_cast<float>(i)), 1, r * std::sin(angle + static_cast<float>(i))};
}

class Tally : public Behaviour {
  public:
    // Shared by all Tally instances and never reset, so the counts carry over between benchmarks
    // in one process. Readers must take a difference.
    static inline long entered = 0, exited = 0;
    void OnTriggerEnter(Collider&) override { ++entered; }
    void OnTriggerExit(Collider&) override { ++exited; }
};

class Mover : public Behaviour {
  public:
    int index = 0;
    float angle = 0;
    void FixedUpdate() override {
        // 0.01 rad per fixed step, the same increment as in the raw benchmark's step; change both
        // together or the two worlds no longer walk alike.
        angle += 0.02f * 0.5f;
        GetComponent<Rigidbody>()->MovePosition(MoverSpot(index, angle));
    }
};

void BM_DenseTriggersFrame(benchmark::State& state) {
    Engine engine{EngineOptions{.captureLog = false, .echoLog = false}};
    {
        BuildScope scope;
        GameObject::Create("Floor").AddComponent<BoxCollider>().SetSize({40, 0.1f, 40});
        for (int i = 0; i < state.range(0); ++i) {
            auto& pickup = GameObject::Create("PickUp");
            pickup.transform().SetPosition(PickupSpot());
            auto& sphere = pickup.AddComponent<SphereCollider>();
            sphere.SetRadius(0.4f);
            sphere.SetIsTrigger(true);
            pickup.AddComponent<Tally>();
        }
        for (int i = 0; i < kMovers; ++i) {
            auto& mover = GameObject::Create("Mover");
            mover.transform().SetPosition(MoverSpot(i, 0));
            auto& body = mover.AddComponent<Rigidbody>();
            body.SetIsKinematic(true);
            mover.AddComponent<CapsuleCollider>();
            mover.AddComponent<Mover>().index = i;
        }
    }
    for (int i = 0; i < 50; ++i) engine.Tick(0.02f);
    // Taken after the warm-up, so the Enters from pickups first meeting the floor don't count
    // towards enters/step.
    const long before = Tally::entered;
    for (auto _ : state) engine.Tick(0.02f);
    const auto stats = Engine::Current().Service<PhysicsWorld>().stats();
    state.counters["touching"] = stats.touchingPairs;
    state.counters["enters/step"] =
        static_cast<double>(Tally::entered - before) / static_cast<double>(state.iterations());
}
// The floor keeps its size, so ten times the pickups also means about ten times the neighbours for
// each one.
BENCHMARK(BM_DenseTriggersFrame)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_DenseTriggersRaw(benchmark::State& state) {
    Engine engine{EngineOptions{.captureLog = false, .echoLog = false}};  // the same seeded draws
    RawBullet physics;
    // Box takes half extents, so this is the engine side's 40 x 0.1 x 40 floor.
    physics.AddStatic(physics.Box({20, 0.05f, 20}), {0, 0, 0}, false);
    btCollisionShape& sphere = physics.Sphere(0.4f);
    for (int i = 0; i < state.range(0); ++i) physics.AddStatic(sphere, PickupSpot(), true);
    btCollisionShape& capsule = physics.Capsule(0.5f, 1.0f);
    std::vector<btRigidBody*> movers;
    for (int i = 0; i < kMovers; ++i)
        movers.push_back(&physics.AddKinematic(capsule, MoverSpot(i, 0), false));
    float angle = 0;
    auto step = [&] {
        angle += 0.02f * 0.5f;
        // The movers are placed before the step so that it sees their new positions. With the same
        // 50 warm-up steps, both sides start timing at an angle of 0.5 rad.
        for (int i = 0; i < kMovers; ++i) RawBullet::Move(*movers[i], MoverSpot(i, angle));
        physics.Step(0.02f);
    };
    for (int i = 0; i < 50; ++i) step();
    const long before = physics.enters();
    for (auto _ : state) step();
    state.counters["touching"] = static_cast<double>(physics.touching());
    state.counters["enters/step"] =
        static_cast<double>(physics.enters() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DenseTriggersRaw)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Unloading a level's worth of pickups at once: N trigger spheres resting on a solid floor (so the floor
// overlaps every one of them, and neighbours overlap each other), switched off together by deactivating
// their parent. The floor grows with N so every pickup has as many neighbours; only the switch-off is
// timed, and "per_collider_ns" stays flat as N grows when leaving the world costs the same for each.
// BM_UnloadCollidersRaw takes the same objects out of a Bullet world directly.
float UnloadHalfSide(int count) {
    // The area grows in proportion to the count, which keeps the density constant: half sides of
    // 19, 38 and 76 m for 1000, 4000 and 16000 pickups.
    return 19.0f * std::sqrt(static_cast<float>(count) / 1000.0f);
}
Vector3 UnloadSpot(float half) {
    return {Random::Range(-half, half), 0.3f, Random::Range(-half, half)};
}
benchmark::Counter PerCollider(int count) {
    // The library multiplies the value by the iterations, divides by the time and inverts the
    // result, which leaves nanoseconds per collider. With 1000 colliders and 2 ms per iteration,
    // 1e-6 / 0.002 inverts to 2000.
    return benchmark::Counter(static_cast<double>(count) * 1e-9,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void UnloadCounts(benchmark::internal::Benchmark* b) {
    b->Arg(1000)
        ->Arg(4000)
        ->Arg(16000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

void BM_UnloadCollidersFrame(benchmark::State& state) {
    Engine engine{EngineOptions{.captureLog = false, .echoLog = false}};
    const int count = static_cast<int>(state.range(0));
    const float half = UnloadHalfSide(count);
    GameObject::Create("Floor").AddComponent<BoxCollider>().SetSize({2 * half + 2, 0.1f, 2 * half + 2});
    int touching = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* root = nullptr;
        {
            BuildScope scope;
            root = &GameObject::Create("Pickups");
            for (int i = 0; i < count; ++i) {
                auto& pickup = GameObject::Create("PickUp", &root->transform());
                pickup.transform().SetPosition(UnloadSpot(half));
                auto& sphere = pickup.AddComponent<SphereCollider>();
                sphere.SetRadius(0.4f);
                sphere.SetIsTrigger(true);
                pickup.AddComponent<Tally>();
            }
        }
        // One step with the new pickups in place, so that the switch-off has overlapping pairs to
        // undo; the touching count must also be read before it.
        engine.Tick(0.02f);
        touching = Engine::Current().Service<PhysicsWorld>().stats().touchingPairs;
        state.ResumeTiming();
        root->SetActive(false);
        state.PauseTiming();
        Destroy(root);
        engine.Tick(0.02f);
        // The timer must be running again when the iteration ends, because the next one opens with
        // PauseTiming and the library stops the timer itself after the last.
        state.ResumeTiming();
    }
    state.counters["touching"] = touching;
    state.counters["per_collider_ns"] = PerCollider(count);
}
BENCHMARK(BM_UnloadCollidersFrame)->Apply(UnloadCounts);

void BM_UnloadCollidersRaw(benchmark::State& state) {
    Engine engine{EngineOptions{.captureLog = false, .echoLog = false}};  // the same seeded draws
    const int count = static_cast<int>(state.range(0));
    const float half = UnloadHalfSide(count);
    std::unique_ptr<RawBullet> physics;
    std::vector<btCollisionObject*> pickups;
    for (auto _ : state) {
        state.PauseTiming();
        // Assigning the new world destroys the previous one, floor included, while the timer is
        // paused. The old pointers in pickups dangle until the clear below and must not be used
        // before it.
        physics = std::make_unique<RawBullet>();
        physics->AddStatic(physics->Box({half + 1, 0.05f, half + 1}), {0, 0, 0}, false);
        btCollisionShape& sphere = physics->Sphere(0.4f);
        pickups.clear();
        for (int i = 0; i < count; ++i)
            pickups.push_back(&physics->AddStatic(sphere, UnloadSpot(half), true));
        physics->Step(0.02f);
        state.ResumeTiming();
        for (btCollisionObject* pickup : pickups) physics->Remove(*pickup);
    }
    state.counters["per_collider_ns"] = PerCollider(count);
}
BENCHMARK(BM_UnloadCollidersRaw)->Apply(UnloadCounts);

}  // namespace

BENCHMARK_MAIN();
