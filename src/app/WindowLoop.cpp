#include "app/WindowLoop.h"

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/AudioManager.h"
#include "Scripts/PrefKeys.h"
#include "app/GameApp.h"
#include "app/SoundBank.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/DataDir.h"
#include "platform/sdk/Sandbox.h"

namespace {

std::vector<std::string> PreferenceKeys() {
    using namespace PrefKeys;
    std::vector<std::string> keys;
    for (std::string_view k : {coin,
                               gems,
                               isOnce,
                               Soda,
                               Parkour,
                               Beach,
                               Valentine,
                               ModeName,
                               lvl1win,
                               lvl2win,
                               lvl3win,
                               lvl4win,
                               lvl1lose,
                               lvl2lose,
                               lvl3lose,
                               lvl4lose,
                               isTutorialCompleted,
                               Level2Unlocked,
                               Level3Unlocked,
                               Level4Unlocked,
                               level1Ad,
                               level2Ad,
                               level3Ad,
                               ShowAds,
                               Music,
                               Sound,
                               Profile,
                               userName,
                               firstTimeGameLoad,
                               isRateUs,
                               isRateUsOnce,
                               onceRateUs,
                               headBands,
                               priceOnce,
                               playerSelection,
                               shape,
                               freeSpin,
                               money,
                               LastRewardDate,
                               CurrentDay,
                               tut,
                               tutspeed,
                               first,
                               second,
                               third,
                               fourth,
                               isTutorialHandFirstTime})
        keys.emplace_back(k);
    return keys;
}

}  // namespace

double WindowLoop::SecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat: start time in clock ticks after boot; /proc/uptime: now.
    std::ifstream stat("/proc/self/stat"), uptime("/proc/uptime");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    double up = 0;
    uptime >> up;
    const long ticks = sysconf(_SC_CLK_TCK);
    if (ticks <= 0 || field.empty()) return -1;
    return up - std::stod(field) / static_cast<double>(ticks);
}

std::unique_ptr<WindowLoop> WindowLoop::Open(const GameAppOptions& options) {
    platform::FrontEndOptions fo;
    fo.prefKeys = PreferenceKeys();
    if (auto dir = platform::DataDir::Resolve(options.dataDir)) fo.screenshotDir = *dir / "screenshots";
    auto fe = platform::FrontEnd::Open(fo);
    if (!fe) return nullptr;
    auto loop = std::unique_ptr<WindowLoop>(new WindowLoop());
    loop->frontEnd_ = std::move(fe);
    loop->screenshot_ = options.screenshot;
    loop->screenshotAt_ = options.screenshotAt;
    // Nothing of the first frame needs sound: the clips are synthesised on a worker meanwhile, and the
    // audio device (a slow open when no sound card answers) opens once the first frame is shown.
    loop->sounds_ = std::async(std::launch::async, [] {
        for (const char* cue : SoundBank::kCues) SoundBank::Clip(cue);
    });
    // A person closes full-screen ads with the overlay's button; the computer player lets them time out.
    if (!options.autoplay) platform::sdk::Sandbox::Current().Settings().autoClose = false;
    return loop;
}

bool WindowLoop::BeginFrame() {
    const bool open = frontEnd_->PumpEvents();
    tickStarted_ = std::chrono::steady_clock::now();
    return open;
}

bool WindowLoop::EndFrame(double gameSeconds) {
    // What ran between the events and now is the engine's frame.
    frontEnd_->phases().ms[platform::FramePhases::Engine] =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - tickStarted_).count();
    if (sounds_.valid() && sounds_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        sounds_.get();
        soundsReady_ = true;
    }
    if (AudioManager* manager = AudioManager::instance.get(); manager && soundsReady_)
        SoundBank::Fill(*manager);
    frontEnd_->Render();
    const bool shoot = !screenshot_.empty() && gameSeconds >= screenshotAt_;
    // The pixels are read before the swap; the file is written after it.
    std::optional<platform::PixelImage> shot;
    if (shoot) shot = frontEnd_->Capture();
    frontEnd_->Present();
    if (!firstFrameLogged_ && frontEnd_->drewContent()) {
        firstFrameLogged_ = true;
        // The window's first frame is the plain one shown as it opened; this is the first one that
        // shows the game (a camera's view or the UI), not only a cleared screen.
        const auto now = std::chrono::steady_clock::now();
        const double sinceStart = SecondsSinceProcessStart();
        const double firstShown =
            sinceStart - std::chrono::duration<double>(now - frontEnd_->window().firstPresent()).count();
        platform::Debug::Log(
            fmt::format("First frame presented {:.0f} ms after start; first drawn frame after {:.0f} ms",
                        firstShown * 1000, sinceStart * 1000));
    }
    // After the first drawn frame, or a second's worth of frames should none draw anything.
    if (!deviceOpened_ && (firstFrameLogged_ || ++framesBeforeSound_ > 60)) {
        deviceOpened_ = true;
        platform::Engine::Current().Service<platform::AudioMixer>().OpenDevice();
    }
    // What start-up built and dropped (atlas pixels, the workers' scratch) goes back to the system
    // once the sounds are made.
    if (soundsReady_ && !trimmed_) {
        trimmed_ = true;
        malloc_trim(0);
    }
    if (shot && !platform::Screenshot::WritePng(*shot, screenshot_)) exitCode_ = 1;
    return !shoot;
}
