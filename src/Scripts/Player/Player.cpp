/*
 * Ties the child's reactions to static events of the level. Three ways of being caught share
 * CryState, a revive runs MovementState and a win runs LevelCompleteCutScene. CryState freezes the
 * body and MovementState releases it, so the two work as a pair.
 */
#include "Scripts/Player/Player.h"

#include "Scripts/AudioManager.h"
#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/LEvelInfo.h"
#include "Scripts/GamePlayScripts/ValentineCharacters.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "platform/core/GameObject.h"

using namespace platform;

void Player::OnEnable() {
    FieldOfView::onTriggerFieldOfViewPlayer += Action(this, &Player::CryState);
    AligatorMovement::onTriggerPlayer += Action(this, &Player::CryState);
    ValentineCharacters::onTriggerPlayer += Action(this, &Player::CryState);
    YourSurvivalScript::onPlayerSurvived += Action(this, &Player::MovementState);
    LEvelInfo::onLevelCompleted += Action(this, &Player::LevelCompleteCutScene);
}

// Mirrors OnEnable line by line. The events are static and outlive this object, so a subscription
// without its match here would keep calling a disabled child, and enabling it again would add a
// second one.
void Player::OnDisable() {
    FieldOfView::onTriggerFieldOfViewPlayer -= Action(this, &Player::CryState);
    AligatorMovement::onTriggerPlayer -= Action(this, &Player::CryState);
    ValentineCharacters::onTriggerPlayer -= Action(this, &Player::CryState);
    YourSurvivalScript::onPlayerSurvived -= Action(this, &Player::MovementState);
    LEvelInfo::onLevelCompleted -= Action(this, &Player::LevelCompleteCutScene);
}

void Player::Start() {
    // An animator that is already assigned is kept; the child lookup only fills an empty field.
    if (!anim) anim = GetComponentInChildren<Animator>();
    rb = GetComponent<Rigidbody>();
    WC_INVOKE(TpsCameraUseEnable, 0.1f);
}

void Player::TpsCameraUseEnable() {
    if (tpsCamera) tpsCamera->use = true;
}

void Player::CryState() {
    if (AudioManager::instance) AudioManager::instance->BabyCrySound();
    if (anim) anim->SetTrigger("Cry");
    if (bustedParticle) bustedParticle->Play();
    // A kinematic body ignores forces and gravity, so the caught child stays put until
    // MovementState turns this off again.
    if (rb) rb->SetIsKinematic(true);
}

void Player::MovementState() {
    if (anim) anim->SetTrigger("Movement");
    if (rb) rb->SetIsKinematic(false);
    if (reviveParticle) reviveParticle->Play();
}

// Leaves the body as it is: unlike being caught, winning does not freeze it.
void Player::LevelCompleteCutScene() {
    if (AudioManager::instance) AudioManager::instance->BabyLaughSound();
    if (anim) anim->SetTrigger("Laugh");
}
