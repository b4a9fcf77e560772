/*
 * Keeps a count that drops by one on each multiplayer event from FieldOfView, and rewrites the
 * label after each change. It listens only while enabled, so events raised while it is disabled
 * are not counted.
 */
#include "Scripts/GamePlayScripts/AIPlayerCount.h"

#include <string>

#include "Scripts/GamePlayScripts/FieldOfView.h"

using platform::Action;

void AIPlayerCount::OnEnable() {
    FieldOfView::onTriggerFieldOfViewMultiPlayer += Action(this, &AIPlayerCount::UpdateAiNumbers);
}

void AIPlayerCount::OnDisable() {
    FieldOfView::onTriggerFieldOfViewMultiPlayer -= Action(this, &AIPlayerCount::UpdateAiNumbers);
}

void AIPlayerCount::Start() {
    WriteLabel();
}

void AIPlayerCount::UpdateAiNumbers() {
    // An extra event can't take the count below zero.
    if (alivePlayers <= 0) return;
    --alivePlayers;
    WriteLabel();
}

// With 3 of 5 bots left the label reads "3 / 5".
void AIPlayerCount::WriteLabel() {
    if (collectionText)
        collectionText->SetText(std::to_string(alivePlayers) + " / " + std::to_string(totalAiPlayers));
}
