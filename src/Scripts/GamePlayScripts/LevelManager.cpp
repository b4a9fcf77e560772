/*
 * Picks one entry of levels when the component is enabled, switches it on and publishes the
 * manager through instance. A soda tutorial takes the first level, a scene with no mode flag takes
 * a random one, and otherwise the index stored under progressKey decides. Stored progress is only
 * read here; replaying_ records that it already lies past the last level. Init wakes the spawner
 * and the other helpers once a level is chosen, or waits for a separate call when
 * initWhenLevelChosen is false.
 */
#include "Scripts/GamePlayScripts/LevelManager.h"

#include <string>

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "Scripts/PrefKeys.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::Debug;
using platform::PlayerPrefs;

namespace {
std::string SceneName() {
    return platform::SceneManager::GetActiveScene().name();
}
}  // namespace

// Tests the flags in the same order as the mode name chain in OnEnable, so with two flags set the
// key and the name still belong to one mode.
std::string_view LevelManager::progressKey() const {
    if (soda) return PrefKeys::Soda;
    if (parkour) return PrefKeys::Parkour;
    if (beach) return PrefKeys::Beach;
    if (valentine) return PrefKeys::Valentine;
    return {};
}

// The index is zero-based and must already lie within levels, as nothing here checks it.
void LevelManager::Activate(int index) {
    platform::GameObject* level = levels[static_cast<std::size_t>(index)].get();
    // An empty slot is logged by its one-based number, so index 2 is reported as level 3.
    if (!level) {
        Debug::LogError("LevelManager: level " + std::to_string(index + 1) + " of scene \"" + SceneName() +
                        "\" is missing; nothing to play");
        return;
    }
    active_ = level;
    level->SetActive(true);
}

void LevelManager::OnEnable() {
    instance = this;
    replaying_ = false;
    const int count = static_cast<int>(levels.size());
    if (count == 0) {
        Debug::LogError("LevelManager: scene \"" + SceneName() + "\" has no levels to play");
        return;
    }
    if (soda && isTutorial) {
        Activate(0);
        currentLevel = 1;
        if (initWhenLevelChosen) Init();
        return;
    }
    std::string_view modeName;
    if (soda)
        modeName = "SodaCollection";
    else if (parkour)
        modeName = "Parkour";
    else if (beach)
        modeName = "Beach";
    else if (valentine)
        modeName = "Valentine";
    if (modeName.empty()) {
        // Without a mode there is no progress to follow: ModeName and currentLevel stay as they
        // were and no start is logged.
        Activate(platform::Random::Range(0, count));
        if (initWhenLevelChosen) Init();
        return;
    }
    PlayerPrefs::SetString(PrefKeys::ModeName, std::string(modeName));
    const std::string_view key = progressKey();
    // The stored number is a zero-based index. With 5 levels, 0 plays the first, 4 the last, and 5
    // or more replays the last.
    int index = PlayerPrefs::GetInt(key, 0);
    if (index < 0) {
        Debug::LogError("LevelManager: stored progress \"" + std::string(key) +
                        "\" = " + std::to_string(index) + " is below 0; playing level 1");
        index = 0;
    } else if (index >= count) {
        // The mode is finished: replay its last level rather than leave an empty scene.
        replaying_ = true;
        index = count - 1;
    }
    Activate(index);
    currentLevel = index + 1;
    // Parkour at index 2 logs "Parkour_Mode_Level_3_Started".
    FirebaseSetup::Instance()->LogEvent(PlayerPrefs::GetString(PrefKeys::ModeName, "") + "_Mode_Level_" +
                                        std::to_string(currentLevel) + "_Started");
    if (initWhenLevelChosen) Init();
}

void LevelManager::OnDisable() {
    // Cleared only while it still points here, so a manager enabled later keeps its place.
    if (instance.get() == this) instance.reset();
}

void LevelManager::Init() {
    if (pickupSpawner) pickupSpawner->SetActive(true);
    if (multiPlayers) multiPlayers->SetActive(true);
    if (interPoints) interPoints->SetActive(true);
}
