// The fullest soda level ("Whole House": the seeker, 5 bots, goal 10) played headless by the computer
// player at the game's 60 Hz frame.
//   BM_SodaLevelFrame  (run after the raw one) one whole engine frame (physics, trigger messages,
//                      agents, every behaviour of the level and its panels, the computer player's
//                      input), timed frame by frame; ratio: its median frame over the raw median of the
//                      same run (raw_p50_us); x_realtime: level seconds per wall second, frames alone;
//   BM_SodaLevelRaw    the same level on Bullet and DetourCrowd alone: its static geometry, the child's
//                      dynamic body and sensor, the pickups, the submit point, the seeker's and the bots'
//                      volumes following six crowd agents; the physics step at the same 50 Hz fixed step
//                      and the crowd's update each frame; the cost the engine frame is measured against;
//   BM_SodaLevelFrameVsRaw  the two interleaved frame by frame: the ratio that holds under a changing load;
//   BM_SodaLevelPlaythrough  one whole level from its load to its outcome per iteration: game seconds
//                      per wall-clock second (x_realtime) and the load time.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "RawCrowd.h"
#include "Scenes/Levels/LevelLoader.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/PrefKeys.h"
#include "TimedIterations.h"
#include "app/autoplay/AutoPlaySession.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/detail/NavWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sandbox.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr int kWholeHouse = 3;  // progress index of the fourth soda level

const Scenes::LevelData& WholeHouse() {
    static const Scenes::LevelData level = [] {
        std::filesystem::current_path(WC_SOURCE_ROOT);
        auto levels = Scenes::LevelLoader::LoadMode("soda");
        return levels.at(kWholeHouse);
    }();
    return level;
}

// The game set up as the app runs it, at the fourth soda level, warmed up past the warm-up.
struct Game {
    Game() : world({.seed = 7, .frame = kFrame, .manualSdkDelivery = false}) {
        std::filesystem::current_path(WC_SOURCE_ROOT);
        sdk::Sandbox::Current().LoadSettings();
        Scenes::RegisterAll();
        PlayerPrefs::SetInt(PrefKeys::Soda, kWholeHouse);
        AutoPlaySessionOptions options;
        options.levels = 1 << 20;
        options.afterLevelSeconds = 0.5f;
        options.player.seed = 7;
        session = std::make_unique<AutoPlaySession>(options);
    }
    void Frame() {
        session->BeforeFrame();
        world.Step();
    }
    TestWorld world;
    std::unique_ptr<AutoPlaySession> session;
};

// The raw level's median frame of each repetition, for the engine frame's ratio.
std::vector<double>& RawMedians() {
    static std::vector<double> medians;
    return medians;
}
double RawMedianMicros() {
    std::vector<double> m = RawMedians();
    if (m.empty()) return 0;
    std::sort(m.begin(), m.end());
    return m[m.size() / 2];
}

// Bullet and DetourCrowd alone, the way a game on them would hold this level.
class RawSoda {
  public:
    RawSoda() : crowd_(8) {
        dispatcher_ = std::make_unique<btCollisionDispatcher>(&config_);
        world_ =
            std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, &solver_, &config_);
        world_->setGravity(btVector3(0, -9.81f, 0));
        const Scenes::LevelData& level = WholeHouse();
        for (const auto* pieces :
             {&level.floors, &level.walls, &level.furniture, &level.props, &level.tables})
            for (const auto& p : *pieces)
                if (p.solid) Static(Box(p.size * 0.5f), p.center, p.yaw, false);
        for (int i = 0; i < level.goal; ++i) {
            const Vector3 at =
                level.interestPoints[static_cast<std::size_t>(i) % level.interestPoints.size()];
            Static(Sphere(0.4f), at + Vector3(0, 0.4f, 0), 0, true);
        }
        Static(Box({1, 1, 1}), level.submitPoint + Vector3(0, 1, 0), 0, true);

        // The child: a dynamic capsule that walks, with its trigger sensor beside it.
        btCapsuleShape* capsule = new btCapsuleShape(0.3f, 0.3f);
        shapes_.emplace_back(capsule);
        btVector3 inertia(0, 0, 0);
        capsule->calculateLocalInertia(20, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(20, nullptr, capsule, inertia);
        auto child = std::make_unique<btRigidBody>(info);
        child->setWorldTransform(Pose(level.spawn + Vector3(0, 0.6f, 0), 0));
        child->setAngularFactor(btVector3(0, 0, 0));
        child->setGravity(btVector3(0, 0, 0));
        child->setActivationState(DISABLE_DEACTIVATION);
        child_ = child.get();
        world_->addRigidBody(child.get());
        objects_.push_back(std::move(child));
        childSensor_ = &Kinematic(Sphere(0.5f), level.spawn + Vector3(0, 0.6f, 0), true);

        crowd_.Add(level.seekerRoute.front());
        volumes_.push_back(&Kinematic(Box({1.25f, 1, 2}), level.seekerRoute.front(), true));
        for (const auto& bot : level.bots) {
            crowd_.Add(bot.start);
            volumes_.push_back(&Kinematic(Capsule(), bot.start, true));
            sensors_.push_back(&Kinematic(Sphere(3.0f), bot.start, true));
        }
    }
    ~RawSoda() {
        for (auto& o : objects_) world_->removeCollisionObject(o.get());
    }

    void Frame() {
        const Scenes::LevelData& level = WholeHouse();
        // The child walks between the interest points.
        const btVector3 at = child_->getWorldTransform().getOrigin();
        const Vector3 goal = level.interestPoints[goal_ % level.interestPoints.size()];
        Vector3 d(goal.x - at.x(), 0, goal.z - at.z());
        if (std::sqrt(d.x * d.x + d.z * d.z) < 0.5f) ++goal_;
        const float len = std::max(std::sqrt(d.x * d.x + d.z * d.z), 1e-3f);
        child_->setLinearVelocity(btVector3(d.x / len * 6, 0, d.z / len * 6));
        accumulated_ += kFrame;
        while (accumulated_ >= kStep) {
            accumulated_ -= kStep;
            world_->stepSimulation(kStep, 0, kStep);
            CountTriggerPairs();
        }
        const btVector3 c = child_->getWorldTransform().getOrigin();
        childSensor_->setWorldTransform(Pose({c.x(), c.y(), c.z()}, 0));
        crowd_.Frame(kFrame, [&] { return level.interestPoints[next_++ % level.interestPoints.size()]; });
        for (std::size_t i = 0; i < volumes_.size(); ++i) {
            const Vector3 p = crowd_.position(static_cast<int>(i));
            volumes_[i]->setWorldTransform(Pose(p + Vector3(0, 1, 0), 0));
            if (i > 0) sensors_[i - 1]->setWorldTransform(Pose(p, 0));
        }
    }
    long enters() const { return enters_; }

  private:
    static btTransform Pose(const Vector3& at, float yawDegrees) {
        btQuaternion q(btVector3(0, 1, 0), yawDegrees * Mathf::Deg2Rad);
        return btTransform(q, btVector3(at.x, at.y, at.z));
    }
    btCollisionShape& Keep(btCollisionShape* s) {
        shapes_.emplace_back(s);
        return *s;
    }
    btCollisionShape& Box(const Vector3& half) { return Keep(new btBoxShape({half.x, half.y, half.z})); }
    btCollisionShape& Sphere(float r) { return Keep(new btSphereShape(r)); }
    btCollisionShape& Capsule() { return Keep(new btCapsuleShape(0.3f, 0.6f)); }
    void Static(btCollisionShape& shape, const Vector3& at, float yaw, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(Pose(at, yaw));
        if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setUserIndex(trigger ? 1 : 0);
        world_->addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects_.push_back(std::move(o));
    }
    btRigidBody& Kinematic(btCollisionShape& shape, const Vector3& at, bool trigger) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
        auto b = std::make_unique<btRigidBody>(info);
        b->setWorldTransform(Pose(at, 0));
        int flags = b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b->setCollisionFlags(flags);
        b->setActivationState(DISABLE_DEACTIVATION);
        b->setUserIndex(trigger ? 1 : 0);
        btRigidBody& ref = *b;
        world_->addRigidBody(b.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
        objects_.push_back(std::move(b));
        return ref;
    }
    // The trigger pairs that began this step, from Bullet's own pair cache.
    void CountTriggerPairs() {
        auto& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            auto trigger = [](const btBroadphaseProxy* p) {
                return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex() == 1;
            };
            if (!trigger(pair.m_pProxy0) && !trigger(pair.m_pProxy1)) continue;
            if (pair.m_internalTmpValue != 0x7eed) {
                pair.m_internalTmpValue = 0x7eed;
                ++enters_;
            }
        }
    }

    btDefaultCollisionConfiguration config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    btRigidBody* child_ = nullptr;
    btRigidBody* childSensor_ = nullptr;
    std::vector<btRigidBody*> volumes_, sensors_;
    RawCrowd crowd_;
    float accumulated_ = 0;
    std::size_t goal_ = 0, next_ = 0;
    long enters_ = 0;
};

// The engine bakes the level's mesh from its file; nothing of the engine runs in the timed loop.
void BM_SodaLevelRaw(benchmark::State& state) {
    Engine engine{EngineOptions{.echoLog = false}};
    const Scenes::LevelData& level = WholeHouse();
    {
        BuildScope scope;
        for (const auto* pieces :
             {&level.floors, &level.walls, &level.furniture, &level.props, &level.tables})
            for (const auto& p : *pieces) {
                auto& go = GameObject::Create(p.name);
                go.transform().SetPosition(p.center);
                go.transform().SetRotation(Quat::Euler(0, p.yaw, 0));
                auto& source = go.AddComponent<NavMeshSource>();
                source.SetBox(Vector3(0), p.size);
                if (pieces != &level.floors) source.area = NavMesh::NotWalkableArea;
            }
    }
    NavMesh::Bake();
    RawSoda raw;
    for (int i = 0; i < 60 * 4; ++i) raw.Frame();
    TimeEachIteration(state, [&](int) { raw.Frame(); });
    state.counters["enters"] = static_cast<double>(raw.enters());
    RawMedians().push_back(state.counters["p50_us"]);
}
// Registered before the engine frame so the ratio compares with this run's raw figure.
BENCHMARK(BM_SodaLevelRaw)->Unit(benchmark::kMicrosecond)->Iterations(60 * 120)->Repetitions(5);

void BM_SodaLevelFrame(benchmark::State& state) {
    Game game;
    for (int i = 0; i < 60 * 14; ++i) game.Frame();  // boot, load, warm-up: everybody walking
    TimeEachIteration(state, [&](int) {
        // A finished level is loaded again (at the fourth level whatever the outcome); the load and the
        // new level's first frame are the scene load's cost, not a level frame's.
        if (game.session->nextFrameLoads()) {
            state.PauseTiming();
            PlayerPrefs::SetInt(PrefKeys::Soda, kWholeHouse);
            game.Frame();
            game.Frame();
            state.ResumeTiming();
        }
        game.Frame();
    });
    state.counters["levels"] = static_cast<double>(game.session->reports().size());
    // Against the raw level's median frame, measured just before in this same run.
    const double frame = state.counters["p50_us"];
    if (const double raw = RawMedianMicros(); raw > 0) {
        state.counters["raw_p50_us"] = raw;
        state.counters["ratio"] = frame / raw;
    }
    state.counters["x_realtime"] = kFrame * 1e6 / frame;  // level seconds per wall second, frames alone
}
BENCHMARK(BM_SodaLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(60 * 120)->Repetitions(5);

// The engine frame and the raw frame side by side, one of each per iteration, so both see the same load
// on the machine: frame_us and raw_us are their medians, ratio the one over the other, x_realtime the
// level's game seconds per wall second in engine frames. The raw level is set up again on the engine's
// mesh whenever the engine bakes a new one (a level loaded again).
void BM_SodaLevelFrameVsRaw(benchmark::State& state) {
    Game game;
    for (int i = 0; i < 60 * 14; ++i) game.Frame();
    auto& nav = Engine::Current().Service<detail::NavWorld>();
    std::unique_ptr<RawSoda> raw;
    std::uint64_t rawMesh = 0;
    std::vector<double> frames, raws;
    frames.reserve(1 << 16);
    raws.reserve(1 << 16);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        if (game.session->nextFrameLoads()) {
            state.PauseTiming();
            raw.reset();
            PlayerPrefs::SetInt(PrefKeys::Soda, kWholeHouse);
            game.Frame();
            game.Frame();
            state.ResumeTiming();
        }
        if (!raw || rawMesh != nav.meshVersion()) {
            state.PauseTiming();
            raw.reset();
            if (nav.query()) {
                raw = std::make_unique<RawSoda>();
                rawMesh = nav.meshVersion();
                for (int i = 0; i < 60; ++i) raw->Frame();
            }
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        game.Frame();
        const auto t1 = Clock::now();
        if (raw && rawMesh == nav.meshVersion()) raw->Frame();
        const auto t2 = Clock::now();
        if (!raw || rawMesh != nav.meshVersion()) continue;  // a new mesh: this pair does not count
        if (frames.size() < frames.capacity()) {
            frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            raws.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        }
    }
    auto median = [](std::vector<double>& v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double frame = median(frames), rawUs = median(raws);
    state.counters["frame_us"] = frame;
    state.counters["raw_us"] = rawUs;
    if (rawUs > 0) state.counters["ratio"] = frame / rawUs;
    if (frame > 0) state.counters["x_realtime"] = kFrame * 1e6 / frame;
}
BENCHMARK(BM_SodaLevelFrameVsRaw)->Unit(benchmark::kMicrosecond)->Iterations(60 * 120)->Repetitions(5);

// One level from load to outcome per iteration.
void BM_SodaLevelPlaythrough(benchmark::State& state) {
    Game game;
    for (int i = 0; i < 3; ++i) game.Frame();  // boot
    double gameSeconds = 0, wallSeconds = 0;
    int levels = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(PrefKeys::Soda, kWholeHouse);
        const std::size_t before = game.session->reports().size();
        const auto start = std::chrono::steady_clock::now();
        const float t0 = Time::time();
        while (game.session->reports().size() == before) game.Frame();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += Time::time() - t0;
        ++levels;
        // Let the outcome's panels run, out of the timing.
        state.PauseTiming();
        for (int i = 0; i < 40; ++i) game.Frame();
        state.ResumeTiming();
    }
    state.counters["game_s_per_level"] = gameSeconds / levels;
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_SodaLevelPlaythrough)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
