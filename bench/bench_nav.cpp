// Nav mesh costs on a level-sized scene (a 40 x 40 m floor with 40 boxes standing on it):
// SamplePosition, eight agents walking between random points, and the bake itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BoxLevel.h"
#include "RawCrowd.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/detail/NavWorld.h"

using namespace platform;

namespace {

using boxlevel::RandomNavPoint;
using boxlevel::RandomPoint;

void MarkBox(const std::string& name, const Vector3& center, const Vector3& size, int area) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(center);
    auto& source = go.AddComponent<NavMeshSource>();
    source.SetBox(Vector3(0), size);
    source.area = area;
}

void BuildLevel() {
    BuildScope scope;
    boxlevel::EachBox(MarkBox);
}

void BM_Bake(benchmark::State& state) {
    Engine engine{EngineOptions{.echoLog = false}};
    BuildLevel();
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Bake());
}
BENCHMARK(BM_Bake)->Unit(benchmark::kMillisecond);

// maxDistance as the game samples: near the floor with a small radius, and scattered in a 5 m ball.
void BM_SamplePosition(benchmark::State& state) {
    Engine engine{EngineOptions{.echoLog = false}};
    BuildLevel();
    NavMesh::Bake();
    const float radius = static_cast<float>(state.range(0));
    std::vector<Vector3> points;
    for (int i = 0; i < 1024; ++i) points.push_back(RandomPoint() + Random::insideUnitSphere() * radius);
    std::size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        NavMeshHit hit;
        found += NavMesh::SamplePosition(points[i++ & 1023], hit, radius, NavMesh::AllAreas);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SamplePosition)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

// One engine frame of 0.02 s with eight agents walking; each takes a new random goal on arrival.
void BM_EightAgentsFrame(benchmark::State& state) {
    Engine engine{EngineOptions{.echoLog = false}};
    BuildLevel();
    NavMesh::Bake();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        auto& go = GameObject::Create("Agent" + std::to_string(i));
        go.transform().SetPosition(RandomNavPoint());
        agents.push_back(&go.AddComponent<NavMeshAgent>());
    }
    auto retarget = [&] {
        for (auto* agent : agents)
            if (!agent->pathPending() && agent->remainingDistance() < agent->radius)
                agent->SetDestination(RandomPoint());
    };
    for (int i = 0; i < 100; ++i) {  // get them walking
        retarget();
        engine.Tick(0.02f);
    }
    for (auto _ : state) {
        retarget();
        engine.Tick(0.02f);
    }
}
BENCHMARK(BM_EightAgentsFrame)->Unit(benchmark::kMicrosecond);

// N agents on the level, each walking to its next goal on arrival, as the bots do. BM_AgentsFrame is one
// engine frame (two readers of remainingDistance per agent, as a bot and its sensor would be);
// BM_AgentsRaw is DetourCrowd alone with the same agents, crowd settings and goals on the same mesh;
// BM_AgentsSideBySide plays both worlds in one process, frame after frame, and reports their ratio, so
// both meet the same machine load. Every repetition draws a new level, starts and goals from its own
// seed (the k-th repetition of each benchmark uses the k-th seed), so the medians compare several walks.
constexpr int kGoalsPerAgent = 64;
constexpr int kWarmUpFrames = 100;  // everybody walking

// Mesh points drawn once, kGoalsPerAgent for each agent, taken in turn (and round again).
class GoalList {
  public:
    explicit GoalList(int agents) : next_(static_cast<std::size_t>(agents), 0) {
        for (int i = 0; i < agents * kGoalsPerAgent; ++i) points_.push_back(RandomNavPoint());
    }
    Vector3 Next(int agent) {
        int& k = next_[static_cast<std::size_t>(agent)];
        const Vector3 p = points_[static_cast<std::size_t>(agent * kGoalsPerAgent + k)];
        k = (k + 1) % kGoalsPerAgent;
        return p;
    }

  private:
    std::vector<Vector3> points_;
    std::vector<int> next_;
};

// The engine's crowd starts with 16 slots and doubles when full; the raw one gets the same room.
int CrowdCapacity(int agents) {
    int capacity = 16;
    while (capacity < agents) capacity *= 2;
    return capacity;
}

class Roamer : public Behaviour {
  public:
    NavMeshAgent* agent = nullptr;
    GoalList* goals = nullptr;
    int index = 0;
    void Start() override { agent = GetComponent<NavMeshAgent>(); }
    void Update() override {
        if (!agent->pathPending() && agent->remainingDistance() < agent->radius)
            agent->SetDestination(goals->Next(index));
    }
};

class Watcher : public Behaviour {
  public:
    NavMeshAgent* agent = nullptr;
    float closest = 0;
    void Start() override { agent = GetComponent<NavMeshAgent>(); }
    void Update() override { closest = std::min(closest, agent->remainingDistance()); }
};

// What the crowd's avoidance had to weigh, on average per agent and frame (its cost grows with both), and
// how fast the agents went: shows the two sides walked alike.
class CrowdLoad {
  public:
    void Sample(dtCrowd& crowd) {
        for (int i = 0; i < crowd.getAgentCount(); ++i) {
            const dtCrowdAgent* a = crowd.getAgent(i);
            if (!a->active) continue;
            neighbours_ += a->nneis;
            segments_ += a->boundary.getSegmentCount();
            speed_ += dtVlen(a->vel);
            ++samples_;
        }
    }
    void Report(benchmark::State& state, const std::string& prefix = "") const {
        const double n = samples_ > 0 ? static_cast<double>(samples_) : 1.0;
        state.counters[prefix + "neighbours"] = neighbours_ / n;
        state.counters[prefix + "speed"] = speed_ / n;
    }

  private:
    double neighbours_ = 0, segments_ = 0, speed_ = 0;
    long samples_ = 0;
};

// The seed of this benchmark's next repetition.
std::uint64_t NextSeed(const benchmark::State& state, int benchmarkId) {
    static std::map<std::pair<int, std::int64_t>, std::uint64_t> runs;
    return 0x5eed + runs[{benchmarkId, state.range(0)}]++;
}

// The level, baked, with the agents' starts and goals drawn.
struct AgentLevel {
    Engine engine;
    std::vector<Vector3> starts;
    std::optional<GoalList> goals;
    AgentLevel(std::uint64_t seed, int count) : engine{EngineOptions{.seed = seed, .echoLog = false}} {
        BuildLevel();
        NavMesh::Bake();
        for (int i = 0; i < count; ++i) starts.push_back(RandomNavPoint());
        goals.emplace(count);
    }
};

// The engine side: agents with their roamer and watcher; a frame is one engine Tick.
class EngineAgents {
  public:
    EngineAgents(AgentLevel& level) : engine_(level.engine) {
        BuildScope scope;
        for (std::size_t i = 0; i < level.starts.size(); ++i) {
            auto& go = GameObject::Create("Agent" + std::to_string(i));
            go.transform().SetPosition(level.starts[i]);
            go.AddComponent<NavMeshAgent>();
            auto& roamer = go.AddComponent<Roamer>();
            roamer.goals = &*level.goals;
            roamer.index = static_cast<int>(i);
            go.AddComponent<Watcher>();
        }
    }
    void Frame() { engine_.Tick(0.02f); }
    dtCrowd& crowd() { return *engine_.Service<detail::NavWorld>().crowd(); }

  private:
    Engine& engine_;
};

// The raw side: the same agents in a crowd of their own, with their own copy of the goals.
class RawAgents {
  public:
    RawAgents(AgentLevel& level)
        : goals_(*level.goals), crowd_(CrowdCapacity(static_cast<int>(level.starts.size()))) {
        for (const Vector3& at : level.starts) crowd_.Add(at);
    }
    void Frame() {
        crowd_.FrameEach(0.02f, [this](int agent) { return goals_.Next(agent); });
    }
    dtCrowd& crowd() { return crowd_.crowd(); }

  private:
    GoalList goals_;
    RawCrowd crowd_;
};

template <class Side>
void RunSide(benchmark::State& state, int benchmarkId) {
    AgentLevel level(NextSeed(state, benchmarkId), static_cast<int>(state.range(0)));
    Side side(level);
    for (int i = 0; i < kWarmUpFrames; ++i) side.Frame();
    CrowdLoad load;
    for (auto _ : state) {
        side.Frame();
        load.Sample(side.crowd());
    }
    load.Report(state);
}

void BM_AgentsFrame(benchmark::State& state) {
    RunSide<EngineAgents>(state, 0);
}

void BM_AgentsRaw(benchmark::State& state) {
    RunSide<RawAgents>(state, 1);
}

// Both worlds on one level, each frame timed on its own: engine_us and raw_us are their mean frames,
// ratio the one over the other.
void BM_AgentsSideBySide(benchmark::State& state) {
    AgentLevel level(NextSeed(state, 2), static_cast<int>(state.range(0)));
    RawAgents raw(level);  // takes its copy of the goals before the engine's agents draw from them
    EngineAgents engine(level);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engine.Frame();
        raw.Frame();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, rawTime{};
    CrowdLoad engineLoad, rawLoad;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.Frame();
        const auto t1 = Clock::now();
        raw.Frame();
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        rawTime += t2 - t1;
        engineLoad.Sample(engine.crowd());
        rawLoad.Sample(raw.crowd());
    }
    const double frames = static_cast<double>(state.iterations());
    const double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / frames;
    const double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / frames;
    state.counters["engine_us"] = engineUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = rawUs > 0 ? engineUs / rawUs : 0;
    engineLoad.Report(state, "engine_");
    rawLoad.Report(state, "raw_");
}

// A fixed number of frames per repetition (about a second of machine time each), the median of seven.
void AgentCounts(benchmark::internal::Benchmark* b, int agents) {
    const int frames = agents <= 8 ? 20000 : agents <= 32 ? 5000 : 1200;
    b->Arg(agents)
        ->Iterations(frames)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true);
}
void Agents8(benchmark::internal::Benchmark* b) {
    AgentCounts(b, 8);
}
void Agents32(benchmark::internal::Benchmark* b) {
    AgentCounts(b, 32);
}
void Agents128(benchmark::internal::Benchmark* b) {
    AgentCounts(b, 128);
}

// Each size's two sides run one after the other, so they meet much the same machine load.
BENCHMARK(BM_AgentsFrame)->Apply(Agents8);
BENCHMARK(BM_AgentsRaw)->Apply(Agents8);
BENCHMARK(BM_AgentsSideBySide)->Apply(Agents8);
BENCHMARK(BM_AgentsFrame)->Apply(Agents32);
BENCHMARK(BM_AgentsRaw)->Apply(Agents32);
BENCHMARK(BM_AgentsSideBySide)->Apply(Agents32);
BENCHMARK(BM_AgentsFrame)->Apply(Agents128);
BENCHMARK(BM_AgentsRaw)->Apply(Agents128);
BENCHMARK(BM_AgentsSideBySide)->Apply(Agents128);

}  // namespace

BENCHMARK_MAIN();
