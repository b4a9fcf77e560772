/*
 * Sets up the level's references and start position, then turns deliveries or a fallen commode
 * into one win event. Both routes share winDecided_ and must also get a yes from LevelPlayState,
 * so whichever comes first shuts out the other. The delivery route raises onLevelCompleted at
 * once, the commode route through two chained delays.
 */
#include "Scripts/GamePlayScripts/LEvelInfo.h"

#include <string>

#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "NpcSystem/PickUpSystem/PickUpSpawner.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/PushCommode.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"

using platform::Action;

void LEvelInfo::Awake() {
    HandOver();
    SpawnPlayer();
}

void LEvelInfo::OnEnable() {
    PickUpCollector::onCollectedCans += Action(this, &LEvelInfo::UpdateCollectedCanNUmbers);
    // A revival reuses the level's start: the child goes back to the spawn point.
    YourSurvivalScript::onPlayerSurvived += Action(this, &LEvelInfo::SpawnPlayer);
    PushCommode::onCommodeDown += Action(this, &LEvelInfo::LevelCompleteCutSceneEnable);
}

void LEvelInfo::OnDisable() {
    PickUpCollector::onCollectedCans -= Action(this, &LEvelInfo::UpdateCollectedCanNUmbers);
    YourSurvivalScript::onPlayerSurvived -= Action(this, &LEvelInfo::SpawnPlayer);
    PushCommode::onCommodeDown -= Action(this, &LEvelInfo::LevelCompleteCutSceneEnable);
}

void LEvelInfo::Start() {
    WriteText();
}

void LEvelInfo::WriteText() {
    if (collectionText)
        collectionText->SetText(std::to_string(collectedItems) + " / " + std::to_string(itemsToCollected));
}

void LEvelInfo::SpawnPlayer() {
    // Without either reference the child keeps the position it has in the scene.
    if (!spawnPoint || !player) return;
    player->SetPosition(spawnPoint->position());
    player->SetRotation(spawnPoint->rotation());
}

void LEvelInfo::UpdateCollectedCanNUmbers() {
    // The label may read one past the goal; the win is raised once, by the delivery that reaches it.
    if (collectedItems <= itemsToCollected) {
        ++collectedItems;
        WriteText();
    }
    // TryBeginWin stands last so that it is asked only when the goal is met and no win is decided
    // yet.
    if (collectedItems == itemsToCollected && !winDecided_ && LevelPlayState::TryBeginWin()) {
        winDecided_ = true;
        onLevelCompleted.Raise();
    }
}

void LEvelInfo::LevelCompleteCutSceneEnable() {
    // The commode wins once, and only if the goal has not won first.
    if (winDecided_ || !LevelPlayState::TryBeginWin()) return;
    // Decided now although the event follows 6.7 s later (0.7 s and then 6 s), so a delivery
    // during the cut scene cannot win as well.
    winDecided_ = true;
    WC_INVOKE(TimeDelay, 0.7f);
}

void LEvelInfo::TimeDelay() {
    if (levelCompleteCutScene) levelCompleteCutScene->SetActive(true);
    WC_INVOKE(lvlcomp, 6.0f);
}

void LEvelInfo::lvlcomp() {
    onLevelCompleted.Raise();
}

void LEvelInfo::HandOver() {
    // Either may be absent (a commode-only level has no spawner, most levels no commode).
    if (PickUpSpawner* spawner = pickUpSpawner.get()) spawner->pickUpsToSpawn = itemsToCollected;
    // The one table transform serves as both references, and without it the commode keeps its own.
    if (PushCommode* commode = pushCommode.get(); commode && dateTable) {
        commode->tableTransform = dateTable;
        commode->fallTarget = dateTable;
    }
}
