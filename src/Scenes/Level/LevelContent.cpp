/*
 * On waking, copies the level's own timings into the scene's timers and its object references into
 * the shared level manager. Each of the three targets is checked separately, so an empty one skips
 * only its own values.
 */
#include "Scenes/Level/LevelContent.h"

#include "Scripts/GamePlayScripts/GameTimeStart.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/WarmUpTimer.h"

namespace Scenes {

void LevelContent::Awake() {
    // Before the timers' first frame, which reads their lengths.
    if (WarmUpTimer* warmUp = warmUpTimer.get()) warmUp->warmUpTime = warmUpTime;
    if (GameTimeStart* game = gameTimer.get()) {
        game->warmUpTime = playTime;
        game->additionalTime = additionalTime;
    }
    if (LevelManager* manager = LevelManager::instance.get()) {
        manager->pickupSpawner = pickupSpawner;
        manager->multiPlayers = multiPlayers;
        manager->interPoints = interPoints;
    }
}

}  // namespace Scenes
