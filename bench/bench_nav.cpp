// Nav mesh costs on a level-sized scene (a 40 x 40 m floor with 40 boxes standing on it):
// SamplePosition, eight agents walking between random points, and the bake itself.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// N agents on the level, each taking a new random goal on arrival, as the bots do: BM_AgentsFrame is one
// engine frame (two readers of remainingDistance per agent, as a bot and its sensor would be);
// BM_AgentsRaw is DetourCrowd alone with the same agents on the same mesh.
class Watcher : public Behaviour {
  public:
    NavMeshAgent* agent = nullptr;
    float closest = 0;
    void Start() override { agent = GetComponent<NavMeshAgent>(); }
    void Update() override { closest = std::min(closest, agent->remainingDistance()); }
};

// The crowd sizes both agent benchmarks run, each repeated for a steadier figure.
void AgentCounts(benchmark::internal::Benchmark* b) {
    b->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void BM_AgentsFrame(benchmark::State& state) {
    Engine engine{EngineOptions{.echoLog = false}};
    BuildLevel();
    NavMesh::Bake();
    {
        BuildScope scope;
        for (int i = 0; i < state.range(0); ++i) {
            auto& go = GameObject::Create("Agent" + std::to_string(i));
            go.transform().SetPosition(RandomNavPoint());
            go.AddComponent<NavMeshAgent>();
            go.AddComponent<boxlevel::Wanderer>();
            go.AddComponent<Watcher>();
        }
    }
    for (int i = 0; i < 100; ++i) engine.Tick(0.02f);
    for (auto _ : state) engine.Tick(0.02f);
}
BENCHMARK(BM_AgentsFrame)->Apply(AgentCounts);

void BM_AgentsRaw(benchmark::State& state) {
    Engine engine{EngineOptions{.echoLog = false}};
    BuildLevel();
    NavMesh::Bake();
    RawCrowd crowd(static_cast<int>(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) {
        crowd.Add(RandomNavPoint());
    }
    const auto goal = [] { return RandomPoint(); };
    for (int i = 0; i < 100; ++i) crowd.Frame(0.02f, goal);
    for (auto _ : state) crowd.Frame(0.02f, goal);
}
BENCHMARK(BM_AgentsRaw)->Apply(AgentCounts);

}  // namespace

BENCHMARK_MAIN();
