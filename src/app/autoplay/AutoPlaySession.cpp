#include "app/autoplay/AutoPlaySession.h"

#include <fmt/format.h>

#include "Scenes/StartScene.h"
#include "Scripts/SceneFlow.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/sdk/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"

using namespace platform;

namespace {

constexpr float kExitTapSeconds = 0.5f;   // pause between taps on the way out of a level
constexpr float kPauseHomeAfter = 15.0f;  // no outcome button by then: home through the pause panel

bool InMenu() {
    return SceneManager::GetActiveScene().name() == SceneFlow::kMainMenu;
}

// A tap on the named button, through the hit test as a finger: false when it is not there or covered.
bool TapButton(const char* name) {
    GameObject* go = GameObject::Find(name);
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    if (!button || !button->IsInteractable()) return false;
    return UI::Tap(RectTransform::Of(*go)) == button;
}

}  // namespace

AutoPlaySession::AutoPlaySession(AutoPlaySessionOptions options)
    : options_(std::move(options)), player_(options_.player), menu_(options_.menu) {
    if (!options_.boot) stage_ = options_.loadFirstLevel ? Stage::LoadLevel : Stage::Playing;
}

bool AutoPlaySession::AllPlayed() const {
    return options_.levels > 0 && static_cast<int>(player_.reports().size()) >= options_.levels;
}

bool AutoPlaySession::BeforeFrame() {
    if (done_) return false;
    switch (stage_) {
        case Stage::Boot:
            SceneManager::LoadScene(0);
            stage_ = Stage::LeaveBoot;
            break;
        case Stage::LeaveBoot:
            // The first scene's services are up once its own flow has moved on (to the splash).
            if (SceneManager::GetActiveScene().buildIndex() != 0) stage_ = Stage::LoadLevel;
            break;
        case Stage::LoadLevel:
            if (!options_.scene.empty()) Scenes::LoadStartScene(options_.scene);
            stage_ = Stage::Playing;
            break;
        case Stage::Playing:
            // A level ends in the player's own step or in the frame's events (the win, a declined offer).
            if (ThroughMenu())
                Roam();
            else
                player_.BeforeFrame();
            if (player_.reports().size() > reported_) {
                reported_ = player_.reports().size();
                stage_ = Stage::AfterLevel;
                stageSince_ = ThroughMenu() ? Time::unscaledTime() : Time::time();
                nextExitTapAt_ = 0;
            }
            break;
        case Stage::AfterLevel:
            if (ThroughMenu()) {
                if (InMenu()) {
                    if (AllPlayed()) {
                        done_ = true;
                        return false;
                    }
                    stage_ = Stage::Playing;
                    Roam();
                    break;
                }
                player_.BeforeFrame();  // still closes ads
                LeaveLevel();
                WatchForStall();
                break;
            }
            player_.BeforeFrame();  // still closes ads
            if (Time::time() - stageSince_ < options_.afterLevelSeconds) break;
            if (AllPlayed()) {
                done_ = true;
                return false;
            }
            stage_ = Stage::LoadLevel;
            break;
    }
    return true;
}

// Between levels the menu's player has the screen; anywhere else (the splash, a level) the level's player.
void AutoPlaySession::Roam() {
    if (InMenu())
        menu_.BeforeFrame(Time::unscaledDeltaTime());
    else
        player_.BeforeFrame();
    WatchForStall();
}

// Back to the menu as a player goes: the outcome panel's button once it is up, else Home on the pause panel.
void AutoPlaySession::LeaveLevel() {
    const float now = Time::unscaledTime();
    if (now < nextExitTapAt_ || sdk::Sandbox::Current().IsShowingAd()) return;
    nextExitTapAt_ = now + kExitTapSeconds;
    if (TapButton("CompleteNoThanks") || TapButton("FailedNoThanks")) {
        nextExitTapAt_ = Mathf::Infinity;  // the panel loads the menu in a moment
        return;
    }
    if (now - stageSince_ < kPauseHomeAfter) return;
    if (TapButton("PauseHome"))
        nextExitTapAt_ = Mathf::Infinity;
    else
        TapButton("PauseButton");
}

// A stop on the way that nothing moves on (a step the menu's player cannot take, a scene that does not
// load) would end the run there: after stallSeconds without a step forward the menu is loaded again.
void AutoPlaySession::WatchForStall() {
    const float now = Time::unscaledTime();
    const std::string& scene = SceneManager::GetActiveScene().name();
    if (player_.playing() || scene != lastScene_ || menu_.visits() != lastVisits_ ||
        menu_.actions().size() != lastActions_) {
        lastScene_ = scene;
        lastVisits_ = menu_.visits();
        lastActions_ = menu_.actions().size();
        progressAt_ = now;
        return;
    }
    if (now - progressAt_ < options_.stallSeconds) return;
    ++stalls_;
    progressAt_ = now;
    Debug::LogWarning(fmt::format("autoplay: no progress for {:.0f} s in \"{}\"; loading \"{}\" again",
                                  options_.stallSeconds, scene, SceneFlow::kMainMenu));
    SceneFlow::Load(SceneFlow::kMainMenu);
}

std::vector<LevelReport> AutoPlaySession::Run(const std::function<void()>& tick, long maxFrames) {
    for (long frame = 0; frame < maxFrames && BeforeFrame(); ++frame) tick();
    return player_.reports();
}
