// The front end under Xvfb with Mesa's software GL (llvmpipe), 1280 x 720:
// - BM_RenderLevel: one frame of a level with its actors and HUD (engine tick, scene with shadows,
//   UI, present); fps_median from the median frame, draw calls and instances per frame reported, and
//   cpu_ms_per_frame: the CPU the process (the rasteriser's threads included) spends on a frame.
//   Run on the synthetic level and on the soda level in play (SodaCollection after 840 frames);
//   WC_BENCH_SCENE=Name renders that registered scene instead (after WC_BENCH_WARMUP frames);
//   WC_BENCH_SHOT=file.png keeps a picture of it.
// - BM_StartToFirstFrame: the game's process from exec to its first presented frame (the window's
//   plain one) and to its first fully drawn frame, the first that shows the game (as it logs them).
// - The resident memory of the process with the level loaded and drawn (rss_mb).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "Scenes/SceneCatalog.h"
#include "SyntheticLevel.h"
#include "TimedIterations.h"
#include "VirtualDisplay.h"
#include "platform/core/Transform.h"
#include "platform/render/FrontEnd.h"
#include "platform/testing/TestWorld.h"

namespace {

double ResidentMb(const std::string& file = "/proc/self/status") {
    std::ifstream status(file);
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_RenderLevel(benchmark::State& state, const char* defaultScene) {
    if (VirtualDisplay::Get().empty()) {
        state.SkipWithError(VirtualDisplay::reason().c_str());
        return;
    }
    platform::TestWorld world;
    platform::FrontEndOptions o;
    o.window.vsync = false;
    if (const char* w = std::getenv("WC_BENCH_WIDTH")) {  // other sizes, to see what the frame is bound by
        o.window.width = std::atoi(w);
        o.window.height = o.window.width * 9 / 16;
    }
    auto fe = platform::FrontEnd::Open(o);
    if (!fe) {
        state.SkipWithError("no window");
        return;
    }
    platform::GameObject* walker = nullptr;
    const char* scene = std::getenv("WC_BENCH_SCENE") ? std::getenv("WC_BENCH_SCENE") : defaultScene;
    if (scene) {
        Scenes::RegisterAll();
        world.LoadScene(scene);
    } else {
        walker = SyntheticLevel::Build().child;
    }
    // A real level is measured in play, past its start panels (14 s of game time).
    const int warmUp = std::getenv("WC_BENCH_WARMUP") ? std::atoi(std::getenv("WC_BENCH_WARMUP"))
                       : scene                        ? 840
                                                      : 10;
    for (int i = 0; i < warmUp; ++i) {  // warm up: shaders compiled, buffers sized, the scene settled
        world.Step();
        fe->PumpEvents();
        fe->Render();
        fe->Present();
    }
    if (const char* shot = std::getenv("WC_BENCH_SHOT")) {  // keep a picture of what was measured
        fe->Render();
        fe->SaveScreenshot(shot);
        fe->Present();
    }
    int calls = 0, instances = 0, triangles = 0;
    // The CPU the whole process spends per frame, the software rasteriser's threads included: what a
    // loaded machine has to find for each frame, less swayed by the load than the frame's wall time.
    const double cpuBefore = ProcessCpuMs();
    int frames = 0;
    TimeEachIteration(state, [&](int i) {
        ++frames;
        if (walker)
            walker->transform().SetPosition({std::sin(i * 0.02f) * 3, 0, -1 + std::cos(i * 0.02f) * 2});
        world.Step();
        fe->PumpEvents();
        fe->Render();
        fe->Present();
        glFinish();
        calls = fe->drawCalls();
        instances = fe->instances();
        triangles = fe->triangles();
    });
    state.counters["cpu_ms_per_frame"] = frames > 0 ? (ProcessCpuMs() - cpuBefore) / frames : 0;
    state.counters["triangles"] = triangles;
    state.counters["draw_calls"] = calls;
    state.counters["scene_draw_calls"] = fe->sceneDrawCalls();
    state.counters["instances"] = instances;
    state.counters["fps_median"] = state.counters["p50_us"] > 0 ? 1e6 / state.counters["p50_us"] : 0;
    state.counters["rss_mb"] = ResidentMb();
}
BENCHMARK_CAPTURE(BM_RenderLevel, synthetic, nullptr)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderLevel, soda, "SodaCollection")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

void BM_StartToFirstFrame(benchmark::State& state) {
    if (VirtualDisplay::Get().empty()) {
        state.SkipWithError(VirtualDisplay::reason().c_str());
        return;
    }
    const std::string dir = "/tmp/wc-bench-start-" + std::to_string(getpid());
    const std::string command = std::string("'") + WC_APP_PATH + "' --data-dir '" + dir + "' --screenshot '" +
                                dir + "/first.png' --screenshot-at 0.5 2>&1";
    const std::regex line(R"(First frame presented (\d+) ms after start; first drawn frame after (\d+) ms)");
    std::vector<double> shown, drawn;
    for (auto _ : state) {
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::array<char, 512> buf{};
        while (pipe && fgets(buf.data(), buf.size(), pipe.get())) {
            std::cmatch m;
            if (std::regex_search(buf.data(), m, line)) {
                shown.push_back(std::stod(m[1].str()));
                drawn.push_back(std::stod(m[2].str()));
            }
        }
    }
    std::sort(shown.begin(), shown.end());
    std::sort(drawn.begin(), drawn.end());
    if (!shown.empty()) {
        state.counters["first_frame_ms_median"] = shown[shown.size() / 2];
        state.counters["first_drawn_ms_median"] = drawn[drawn.size() / 2];
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}
// The game's own process in the soda level: its resident memory sampled through the run (peak, and
// the median of the samples: most of the run is in the level).
void BM_LevelResidentMemory(benchmark::State& state) {
    if (VirtualDisplay::Get().empty()) {
        state.SkipWithError(VirtualDisplay::reason().c_str());
        return;
    }
    const std::string dir = "/tmp/wc-bench-rss-" + std::to_string(getpid());
    const std::string shot = dir + "/level.png";
    std::vector<std::string> args = {WC_APP_PATH, "--data-dir",      dir,
                                     "--scene",   "SodaCollection",  "--screenshot",
                                     shot,        "--screenshot-at", "10"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    double peak = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
            posix_spawn_file_actions_destroy(&quiet);
            state.SkipWithError("the game could not be started");
            return;
        }
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            const double mb = ResidentMb("/proc/" + std::to_string(pid) + "/status");
            if (mb > 0) samples.push_back(mb);
            peak = std::max(peak, mb);
            usleep(100000);
        }
    }
    state.counters["rss_peak_mb"] = peak;
    std::sort(samples.begin(), samples.end());
    state.counters["rss_level_median_mb"] = samples.empty() ? 0 : samples[samples.size() / 2];
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_StartToFirstFrame)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
