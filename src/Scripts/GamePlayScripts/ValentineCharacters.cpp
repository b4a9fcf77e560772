/*
 * Chases and catches the child, driven by the water events. PlayerTrigger starts the chase and
 * hands movement from the navigation agent to Update, which moves the transform directly;
 * PlayerTriggerOff hands it back when the child leaves the water or survives a catch. A touch
 * during the chase claims the catch through LevelPlayState and then raises onTriggerPlayer, which
 * opens the survival offer.
 */
#include "Scripts/GamePlayScripts/ValentineCharacters.h"

#include "Scripts/GamePlayScripts/CatchFraming.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/PlayerTriggerwater.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/Player/PlayerSensor.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {
const int kRun = Animator::StringToHash("Run");
const int kGrab = Animator::StringToHash("Grab");

// Free counts as play too, so the chase is not limited to levels whose phase has reached Playing.
bool PlayRuns() {
    return LevelPlayState::IsPlaying() || LevelPlayState::phase() == LevelPhase::Free;
}
}  // namespace

void ValentineCharacters::OnEnable() {
    PlayerTriggerwater::onPlayerTriggerWater += Action(this, &ValentineCharacters::PlayerTrigger);
    PlayerTriggerwater::onPlayerTriggerWaterExit += Action(this, &ValentineCharacters::PlayerTriggerOff);
    YourSurvivalScript::onPlayerSurvived += Action(this, &ValentineCharacters::PlayerTriggerOff);
}

void ValentineCharacters::OnDisable() {
    PlayerTriggerwater::onPlayerTriggerWater -= Action(this, &ValentineCharacters::PlayerTrigger);
    PlayerTriggerwater::onPlayerTriggerWaterExit -= Action(this, &ValentineCharacters::PlayerTriggerOff);
    YourSurvivalScript::onPlayerSurvived -= Action(this, &ValentineCharacters::PlayerTriggerOff);
}

void ValentineCharacters::Start() {
    if (!navMeshAgent) navMeshAgent = GetComponent<NavMeshAgent>();
    if (!colliders) colliders = GetComponent<Collider>();
    if (!anim) anim = GetComponent<Animator>();
}

void ValentineCharacters::PlayerTrigger() {
    // The water event repeats every physics step, so the run animation is triggered only on the
    // step that starts the chase.
    if (!isPlayerTriggerWithWater && anim) anim->SetTrigger(kRun);
    isPlayerTriggerWithWater = true;
    // The chase runs straight at the child, off the mesh: the agent must not pull the character back.
    if (navMeshAgent) navMeshAgent->updatePosition = false;
    if (colliders && !colliders->enabled()) colliders->SetEnabled(true);
}

void ValentineCharacters::PlayerTriggerOff() {
    isPlayerTriggerWithWater = false;
    if (navMeshAgent) {
        navMeshAgent->speed = kResetSpeed;
        if (!navMeshAgent->updatePosition) {
            // The agent's own position did not follow the chase. Warping it to the transform first
            // keeps the character from jumping back when position updates are turned on again.
            navMeshAgent->Warp(transform().position());
            navMeshAgent->updatePosition = true;
        }
    }
    if (colliders && colliders->enabled()) colliders->SetEnabled(false);
}

void ValentineCharacters::Update() {
    if (!isPlayerTriggerWithWater || !playerTransform || !PlayRuns()) return;
    const Vector3 target = playerTransform->position();
    // Looks at the child's position at the character's own height, so it turns without tilting.
    transform().LookAt(Vector3(target.x, transform().position().y, target.z));
    // At 5 units per second, a 0.02 s frame moves it at most 0.1 units, and MoveTowards stops at
    // the target instead of passing it.
    transform().SetPosition(
        Vec3::MoveTowards(transform().position(), target, kChaseSpeed * Time::deltaTime()));
}

void ValentineCharacters::OnTriggerEnter(Collider& other) {
    if (!colliders || !colliders->enabled() || !isPlayerTriggerWithWater) return;
    if (!other.GetComponent<PlayerSensor>()) return;
    // Asked last, once the touch is known to be the child's, because success claims the catch. A
    // refusal leaves the animations and the child's collider untouched.
    if (!LevelPlayState::TryBeginCatch()) return;
    Debug::Log("Triggered With Player");
    // Beside the child, in view (it walks by its transform, so it steps there the same way).
    if (playerTransform) CatchFraming::StandBeside(transform(), *playerTransform, nullptr);
    onTriggerPlayer.Raise();
    if (anim) anim->SetTrigger(kGrab);
    if (parentAnim) parentAnim->SetTrigger(kGrab);
    other.SetEnabled(false);  // the child cannot be caught twice
}
