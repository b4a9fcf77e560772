/*
 * Ties the visibility of the controls view to the catch and revival events. Three different
 * catchers raise their own static event and all lead to the same hide handler, while the single
 * survival event leads to the show handler. Subscriptions last only while the component is
 * enabled.
 */
#include "Scripts/GamePlayScripts/GameControlsEnableDisable.h"

#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/ValentineCharacters.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"

using platform::Action;

// Every line here needs its counterpart in OnDisable, with the same object and method, because the
// events are static and outlive this component.
void GameControlsEnableDisable::OnEnable() {
    FieldOfView::onTriggerFieldOfViewPlayer += Action(this, &GameControlsEnableDisable::GameControlsDisAble);
    AligatorMovement::onTriggerPlayer += Action(this, &GameControlsEnableDisable::GameControlsDisAble);
    ValentineCharacters::onTriggerPlayer += Action(this, &GameControlsEnableDisable::GameControlsDisAble);
    YourSurvivalScript::onPlayerSurvived += Action(this, &GameControlsEnableDisable::GameControlsEnable);
}

void GameControlsEnableDisable::OnDisable() {
    FieldOfView::onTriggerFieldOfViewPlayer -= Action(this, &GameControlsEnableDisable::GameControlsDisAble);
    AligatorMovement::onTriggerPlayer -= Action(this, &GameControlsEnableDisable::GameControlsDisAble);
    ValentineCharacters::onTriggerPlayer -= Action(this, &GameControlsEnableDisable::GameControlsDisAble);
    YourSurvivalScript::onPlayerSurvived -= Action(this, &GameControlsEnableDisable::GameControlsEnable);
}

// A view that is not set is skipped, so a scene without controls can still use the component.
void GameControlsEnableDisable::GameControlsDisAble() {
    if (gameControlsView) gameControlsView->Hide(0);
}

void GameControlsEnableDisable::GameControlsEnable() {
    if (gameControlsView) gameControlsView->Show(0);
}
