#include "app/autoplay/AutoPlaySession.h"

#include "Scenes/StartScene.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace platform;

AutoPlaySession::AutoPlaySession(AutoPlaySessionOptions options)
    : options_(std::move(options)), player_(options_.player) {
    if (!options_.boot) stage_ = options_.loadFirstLevel ? Stage::LoadLevel : Stage::Playing;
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
            player_.BeforeFrame();
            if (player_.reports().size() > reported_) {
                reported_ = player_.reports().size();
                stage_ = Stage::AfterLevel;
                stageSince_ = Time::time();
            }
            break;
        case Stage::AfterLevel:
            player_.BeforeFrame();  // still closes ads
            if (Time::time() - stageSince_ < options_.afterLevelSeconds) break;
            if (static_cast<int>(player_.reports().size()) >= options_.levels) {
                done_ = true;
                return false;
            }
            stage_ = Stage::LoadLevel;
            break;
    }
    return true;
}

std::vector<LevelReport> AutoPlaySession::Run(const std::function<void()>& tick, long maxFrames) {
    for (long frame = 0; frame < maxFrames && BeforeFrame(); ++frame) tick();
    return player_.reports();
}
