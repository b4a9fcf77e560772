/*
 * Turns a scene name into a load that is first checked against the build. The tutorial and
 * first-scene entry points decide which name to pass, or whether to pass one, and then go through
 * Load, which logs the request and picks the fallback.
 */
#include "Scripts/SceneFlow.h"

#include <algorithm>
#include <array>
#include <string>

#include "Scripts/PrefKeys.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
// The game's own scenes. One of them missing from a build is a build still being put together, not a bad
// setting: it gets a warning instead of an error.
constexpr std::array<std::string_view, 8> kGameScenes{"Boot",           "Splash",  "Tutorial", "MainMenu",
                                                      "SodaCollection", "Parkour", "Beach",    "Valentine"};

bool IsGameScene(std::string_view name) {
    return std::find(kGameScenes.begin(), kGameScenes.end(), name) != kGameScenes.end();
}
}  // namespace

void SceneFlow::Load(std::string_view sceneName) {
    std::string target(sceneName);
    platform::Debug::Log("Scene requested: \"" + target + "\"");
    if (target.empty()) {
        platform::Debug::LogError("Scene name is empty.");
        target = kMainMenu;
    } else if (!platform::SceneManager::HasScene(target)) {
        const std::string line =
            "Scene \"" + target + "\" is not in this build; loading \"MainMenu\" instead.";
        if (IsGameScene(target))
            platform::Debug::LogWarning(line);
        else
            platform::Debug::LogError(line);
        target = kMainMenu;
    }
    // Checks again because target may now be the fallback. With "Beach" missing, a warning is
    // logged and target becomes "MainMenu"; if that is missing too, the current scene stays.
    if (!platform::SceneManager::HasScene(target)) {
        platform::Debug::LogWarning("Scene \"MainMenu\" is not in this build either; staying here.");
        return;
    }
    platform::SceneManager::LoadScene(target);
}

void SceneFlow::LoadUnlessTutorialPending(std::string_view afterTutorial) {
    const bool tutorialWon = platform::PlayerPrefs::GetInt(PrefKeys::isTutorialCompleted, 0) == 1;
    // A missing key reads as 0, so a new player is sent to the tutorial.
    Load(tutorialWon ? afterTutorial : kTutorial);
}

bool SceneFlow::IsFirstSceneActive() {
    // Index 0 is the first scene in the build's list, whatever its name.
    return platform::SceneManager::GetActiveScene().buildIndex() == 0;
}

void SceneFlow::LeaveFirstScene(std::string_view sceneName) {
    // A delayed request can arrive after another starter has changed the scene; loading then would
    // pull the player out of it.
    if (!IsFirstSceneActive()) {
        platform::Debug::Log("The first scene was already left; \"" + std::string(sceneName) +
                             "\" is not loaded again.");
        return;
    }
    Load(sceneName);
}
