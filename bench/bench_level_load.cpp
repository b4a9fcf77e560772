// Loading the soda-collection scene with one of its levels: reading the level files, building every level
// object, the child, HUD and panels, then the first frame, in which the chosen level's nav mesh is baked,
// the pickups are spawned and the actors wake. One iteration is one load plus that first frame; the
// target is 50 ms. Arg: the level (0-based progress), so the smallest and the largest are both measured.
#include <benchmark/benchmark.h>

#include "Scenes/SceneCatalog.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/PrefKeys.h"
#include "TimedIterations.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavMesh.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"

namespace {

void BM_SodaLevelLoad(benchmark::State& state) {
    platform::TestWorld world;
    Scenes::RegisterAll();
    const int level = static_cast<int>(state.range(0));
    TimeEachIteration(state, [&](int) {
        platform::PlayerPrefs::SetInt(PrefKeys::Soda, level);
        platform::SceneManager::LoadScene("SodaCollection");
        world.Step();  // the load at the end of this frame
        world.Step();  // the first frame: bake, spawn, wake
        if (!platform::NavMesh::HasData() || !LevelManager::instance ||
            !LevelManager::instance->activeLevel())
            state.SkipWithError("the level did not load");
    });
}
BENCHMARK(BM_SodaLevelLoad)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
