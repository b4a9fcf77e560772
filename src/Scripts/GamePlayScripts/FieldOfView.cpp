/*
 * Turns the seeker's trigger collider on and off and handles whoever enters it. Event handlers and
 * timers change four private flags, ShouldSee combines them with the level phase, and Refresh
 * writes the result to the collider, at each change and again every frame. Entering the volume
 * leads either to the child's catch, which raises an event other scripts answer, or to a bot's,
 * which is handled here with a short message on screen. After a catch the volume stays off until
 * onPlayerSurvived starts the delayed end of the grace.
 */
#include "Scripts/GamePlayScripts/FieldOfView.h"

#include "NpcSystem/Npc/Npc.h"
#include "Scripts/GamePlayScripts/GameTimeStart.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/TimesUpPanel.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/Player/PlayerSensor.h"
#include "Scripts/Player/ShapeSwitching.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

using namespace platform;

void FieldOfView::OnEnable() {
    YourSurvivalScript::onPlayerSurvived += Action(this, &FieldOfView::WalkingState);
    ShapeSwitching::onShapeChange += Action(this, &FieldOfView::ShapeChanged);
    ShapeSwitching::onOriginalShape += Action(this, &FieldOfView::OriginalShape);
    GameTimeStart::onGameTimerCompleted += Action(this, &FieldOfView::TimeUp);
    TimesUpPanel::onAdditionalTimeAdded += Action(this, &FieldOfView::TimeAdded);
}

void FieldOfView::OnDisable() {
    YourSurvivalScript::onPlayerSurvived -= Action(this, &FieldOfView::WalkingState);
    ShapeSwitching::onShapeChange -= Action(this, &FieldOfView::ShapeChanged);
    ShapeSwitching::onOriginalShape -= Action(this, &FieldOfView::OriginalShape);
    GameTimeStart::onGameTimerCompleted -= Action(this, &FieldOfView::TimeUp);
    TimesUpPanel::onAdditionalTimeAdded -= Action(this, &FieldOfView::TimeAdded);
}

void FieldOfView::Start() {
    if (!aiCollider) aiCollider = GetComponent<Collider>();
    Refresh();
}

// Each reason to be off has its own flag, so ending one does not cancel another. If time runs out
// while the child is disguised, TimeAdded clears timeUp_ and off_, yet disguised_ still keeps the
// result false until OriginalShape.
bool FieldOfView::ShouldSee() const {
    const LevelPhase phase = LevelPlayState::phase();
    const bool playing = phase == LevelPhase::Free || phase == LevelPhase::Playing;
    return playing && !disguised_ && !timeUp_ && !grace_ && !off_;
}

void FieldOfView::Refresh() {
    if (!aiCollider) return;
    const bool on = ShouldSee();
    // Written only on a change, because Update comes through here every frame.
    if (aiCollider->enabled() != on) aiCollider->SetEnabled(on);
}

// The level's phase moves on outside these handlers (warm-up end, a catch elsewhere, the win).
void FieldOfView::Update() {
    Refresh();
}

void FieldOfView::ShapeChanged() {
    disguised_ = true;
    ColliderDisable();
}

void FieldOfView::OriginalShape() {
    disguised_ = false;
    ColliderEnable();
}

void FieldOfView::TimeUp() {
    timeUp_ = true;
    ColliderDisable();
}

void FieldOfView::TimeAdded() {
    timeUp_ = false;
    ColliderEnable();
}

void FieldOfView::ColliderDisable() {
    off_ = true;
    Refresh();
}

void FieldOfView::ColliderEnable() {
    off_ = false;
    Refresh();
}

// Revival: the seeker walks again at once, but sees nothing for another 5 s.
void FieldOfView::WalkingState() {
    if (anim) anim->SetTrigger("Walk");
    if (aiAgent) aiAgent->SetIsStopped(false);
    grace_ = true;
    Refresh();
    // Drops a pending call first, so that an earlier revival's timer cannot cut this grace short.
    CancelInvoke("ColliderEnableDelay");
    WC_INVOKE(ColliderEnableDelay, 5.0f);
}

void FieldOfView::ColliderEnableDelay() {
    grace_ = false;
    Refresh();
}

void FieldOfView::TextDelayDisable() {
    if (playerCaughtText) playerCaughtText->gameObject().SetActive(false);
}

void FieldOfView::OnTriggerEnter(Collider& other) {
    // Reads the collider's real state, so nobody is found, child or bot, while it is off or
    // aiCollider is unset.
    if (!volumeOn()) return;
    if (other.GetComponent<PlayerSensor>()) {
        if (disguised_) return;
        // Asks the shape component itself as well, since disguised_ only knows the changes
        // announced while this object was subscribed.
        if (ShapeSwitching* shape = other.GetComponentInParent<ShapeSwitching>(); shape && shape->isShape)
            return;
        // Comes after the disguise checks because a true result claims the catch; on false nothing
        // here may change.
        if (!LevelPlayState::TryBeginCatch()) return;
        Debug::Log("Triggered With Player");
        if (aiAgent) aiAgent->SetIsStopped(true);
        if (anim) anim->SetTrigger("Idle");
        // Set at the catch rather than at the revival, so the volume is off for the whole time
        // between; only ColliderEnableDelay clears it.
        grace_ = true;
        onTriggerFieldOfViewPlayer.Raise();
        Refresh();
    } else if (Npc* npc = other.GetComponent<Npc>()) {
        // A bot is found once; entering again neither raises the event nor shows the message.
        if (npc->isCaught()) return;
        Debug::Log("Triggered With MultiPlayers");
        onTriggerFieldOfViewMultiPlayer.Raise();
        npc->MutiPlayerKillState();
        npc->ShowTextCaught();
        if (playerCaughtText) {
            // Without a caught label on the bot, its object name stands in.
            const std::string name = npc->caughtText ? npc->caughtText->text() : npc->gameObject().name;
            playerCaughtText->gameObject().SetActive(true);
            playerCaughtText->SetText("<color=#FFFF00>" + name +
                                      " </color> <color=#FF0000>was Found</color>");
        }
        WC_INVOKE(TextDelayDisable, 3.0f);
    }
}
