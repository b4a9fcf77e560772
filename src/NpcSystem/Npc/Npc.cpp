/*
 * Runs a bot player as a state machine that Tick advances every frame. Patrolling walks from point
 * to point until the sensor reports a pickup; a coroutine then claims one and moves the state to
 * TowardsPickUp, and arrival leads through AtPickUp to TowardsSubmitPickUp and through AtCollector
 * back to Patrolling. Events, the coroutine and Tick share npcState, currentPickUp,
 * isCollectingPickUp and stayTimer_, so whoever breaks off a quest must reset them together. Once
 * caught_ is set it is not cleared, and it overrides the states.
 */
#include "NpcSystem/Npc/Npc.h"

#include <vector>

#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/NpcSensor.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scripts/AudioManager.h"
#include "Scripts/GamePlayScripts/WarmUpTimer.h"
#include "Scripts/Player/ArrowPointer.h"
#include "Scripts/Player/CharacterHeadSwitching.h"
#include "TPS/Camera/MainCamera.h"
#include "platform//core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace platform;

void Npc::OnEnable() {
    WarmUpTimer::onWarmUpTimerCompleted += Action(this, &Npc::ChangingNpcState);
}

void Npc::OnDisable() {
    WarmUpTimer::onWarmUpTimerCompleted -= Action(this, &Npc::ChangingNpcState);
}

void Npc::Start() {
    Init();
}

void Npc::OnDestroy() {
    if (sensor) sensor->onPickUpFound.RemoveListener(Action(this, &Npc::OnNpcFoundAPickUp));
}

// The base Init comes first because it finds the animator that ChooseIdlePose writes to.
void Npc::Init() {
    NpcAgent::Init();
    ChooseIdlePose();
    if (sensor) sensor->onPickUpFound.AddListener(Action(this, &Npc::OnNpcFoundAPickUp));
    holder_ = GetComponentInChildren<NpcPickUpHolder>(true);
    currentSpeed_ = moveSettings.runSpeed;
}

void Npc::ChooseIdlePose() {
    if (anim_) anim_->SetFloat(kIdlePose, Random::Range(0.0f, idlePoseAnimRange));
}

void Npc::Update() {
    if (npcName) {
        if (Transform* cam = MainCamera::Transform()) {
            npcName->transform().LookAt(cam->position());
            // LookAt aims the label's forward axis at the camera; the half turn then points that
            // axis away from it.
            npcName->transform().Rotate(Vec3::up, 180.0f);
        }
    }
    Tick();
}

void Npc::Tick() {
    if (!isInit) return;
    if (anim_ && agent_)
        anim_->SetFloat(kMoveSpeed, Vec3::Magnitude(agent_->velocity()), 0.2f, Time::deltaTime());
    // Tested after the animator update, so a caught bot's walking animation still settles as its
    // speed falls.
    if (caught_) {
        StopMove();
        return;
    }
    switch (npcState) {
        case NpcState::Idle:
        case NpcState::Stunned:
            StopMove();
            break;
        case NpcState::Patrolling:
            // A cleared flag is the request for a new point; it is raised here so that the point
            // is chosen once and not every frame.
            if (!destinationAssigned_) {
                ChooseIdlePose();
                SetUpNewDestination();
                destinationAssigned_ = true;
            }
            if (!isAgentOnPoint()) {
                StartMove(currentSpeed_);
            } else {
                StopMove();
                stayTimer_ += Time::deltaTime();
                // The timer grows only while the bot stands on its point. After more than 2 s the
                // flag is cleared, and the next Tick picks a new pose and point.
                if (stayTimer_ > 2.0f) {
                    destinationAssigned_ = false;
                    stayTimer_ = 0;
                }
            }
            break;
        case NpcState::TowardsPickUp:
            if (!isAgentOnPoint()) {
                StartMove(currentSpeed_);
            } else {
                StopMove();
                stayTimer_ += Time::deltaTime();
                // A short pause before acting: with frames of 0.1 s, AtPickUp runs on the third
                // one, at 0.3.
                if (stayTimer_ > 0.25f) AtPickUp();
            }
            break;
        case NpcState::TowardsSubmitPickUp:
            if (!isAgentOnPoint()) {
                StartMove(currentSpeed_);
            } else {
                StopMove();
                stayTimer_ += Time::deltaTime();
                if (stayTimer_ > 0.25f) AtCollector();
            }
            break;
    }
}

// Checks the pickup again on arrival, since it may have vanished or been taken during the walk;
// the bot then goes back to patrolling. On success currentPickUp is kept, because AtCollector
// needs it for the delivery.
void Npc::AtPickUp() {
    stayTimer_ = 0;
    PickUp* pickUp = currentPickUp.get();
    if (!pickUp || !pickUp->IsFree() || !holder_) {
        ForgetPickUp();
        destinationAssigned_ = false;
        npcState = NpcState::Patrolling;
        return;
    }
    pickUp->PickedUp();
    holder_->HoldPickUp(*pickUp);
    Debug::Log("Collected PickUp " + pickUp->gameObject().name);
    if (pickUpCollector) SetUpNewDestination(pickUpCollector->transform());
    npcState = NpcState::TowardsSubmitPickUp;
}

void Npc::AtCollector() {
    PickUp* pickUp = currentPickUp.get();
    // Only a pickup still carried counts as a delivery. The test must come before the erase, since
    // Carries looks for the pickup in the holder's list. The resets below run either way, so a
    // lost pickup also ends the quest.
    if (pickUp && pickUpCollector && Carries(*pickUp)) {
        std::erase_if(holder_->pickUps, [&](const Ref<PickUp>& r) { return r.get() == pickUp; });
        pickUpCollector->ReceivePickUp(*pickUp);
        ++deliveries_;
    }
    isCollectingPickUp = false;
    currentPickUp.reset();
    stayTimer_ = 0;
    destinationAssigned_ = false;
    npcState = NpcState::Patrolling;
}

// Holds only when the holder lists the pickup, the pickup hangs directly under the holder's
// transform and it is not yet delivered. The holder is tested first because the other checks use
// it.
bool Npc::Carries(const PickUp& pickUp) const {
    return holder_ && holder_->Holds(pickUp) && pickUp.transform().parent() == &holder_->transform() &&
           !pickUp.isDelivered;
}

// Gives up the pickup it was after but does not carry; a pickup still lying free is left to others.
void Npc::ForgetPickUp(bool stopRoutine) {
    // WarmUpToCollectPickUp passes false, as it is itself the running routine and ends with its
    // own co_return.
    if (stopRoutine && !warmUp_.IsDone()) StopCoroutine(warmUp_);
    if (PickUp* pickUp = currentPickUp.get(); pickUp && !Carries(*pickUp) && pickUp->IsFree())
        pickUp->isAssigned = false;
    currentPickUp.reset();
    isCollectingPickUp = false;
}

// Sends the bot patrolling when the warm-up timer completes. A quest in progress is dropped along
// with its coroutine, which would otherwise resume and overwrite the new state.
void Npc::ChangingNpcState() {
    if (caught_) return;
    // A bot already carrying a pickup finishes its delivery, so the pickup is never lost on its head.
    if (npcState == NpcState::TowardsSubmitPickUp && currentPickUp && Carries(*currentPickUp)) return;
    if (isCollectingPickUp) ForgetPickUp();
    destinationAssigned_ = false;
    stayTimer_ = 0;
    npcState = NpcState::Patrolling;
}

void Npc::OnNpcFoundAPickUp() {
    if (caught_ || isCollectingPickUp) return;
    // The upper bound is exclusive, as the list index drawn in the coroutine also requires, so 0,
    // 1 and 2 out of ten values pass: the bot goes for a pickup three times in ten.
    if (Random::Range(0, 10) > 2) {
        Debug::Log("Continue Moving");
        return;
    }
    // Set before the coroutine starts, because its early exits clear the flag. Raised afterwards,
    // it could stay true with no pickup, and the bot would ignore later finds.
    isCollectingPickUp = true;
    warmUp_ = StartCoroutine(WarmUpToCollectPickUp());
    Debug::Log("PickUpFound");
}

Routine Npc::WarmUpToCollectPickUp() {
    if (!sensor) {
        isCollectingPickUp = false;
        co_return;
    }
    sensor->PruneTaken();
    if (sensor->pickUpList.empty()) {
        isCollectingPickUp = false;
        co_return;
    }
    const int index = Random::Range(0, static_cast<int>(sensor->pickUpList.size()));
    // A local reference, tested again after the waits, because the pickup can be destroyed while
    // the coroutine sleeps.
    Ref<PickUp> pickUp = sensor->pickUpList[static_cast<std::size_t>(index)];
    currentPickUp = pickUp;
    pickUp->isAssigned = true;
    co_await WaitForEndOfFrame{};
    npcState = NpcState::Idle;
    co_await WaitForSeconds{0.1f};
    if (!pickUp) {
        ForgetPickUp(false);
        npcState = NpcState::Patrolling;
        co_return;
    }
    // The destination is set while the state is still Idle; Tick starts walking and testing for
    // arrival only after the last line sets TowardsPickUp.
    SetUpNewDestination(pickUp->transform());
    Debug::Log("Setting New Destination " + pickUp->gameObject().name);
    co_await WaitForSeconds{0.1f};
    if (sensor && pickUp) sensor->RemovePickUp(*pickUp);
    // Drops time left over from patrolling: 1.5 s would already exceed the 0.25 s pause at the
    // pickup.
    stayTimer_ = 0;
    npcState = NpcState::TowardsPickUp;
}

// Takes effect once. The flag goes up first and the coroutine is stopped, so neither a later event
// nor a pending wait can set the bot moving again. The pickup it was after, carried or only
// claimed, goes to the arrow pointer's list before the reference is dropped.
void Npc::MutiPlayerKillState() {
    if (caught_) return;
    caught_ = true;
    if (!warmUp_.IsDone()) StopCoroutine(warmUp_);
    StopMove();
    if (holder_) holder_->DropAll();
    if (PickUp* pickUp = currentPickUp.get()) {
        if (arrowPointer) arrowPointer->pickupList.emplace_back(pickUp);
        currentPickUp.reset();
    }
    isCollectingPickUp = false;
    npcState = NpcState::Idle;
    if (anim_) anim_->SetTrigger("Cry");
    if (npcBustedParticle) npcBustedParticle->Play();
    if (AudioManager::instance) AudioManager::instance->AiDeadSound();
    WC_INVOKE(DeadState, 3.0f);
}

void Npc::ShowTextCaught() {
    // The head component's label, when there is one, replaces the label assigned in the scene.
    if (auto* heads = GetComponent<CharacterHeadSwitching>()) caughtText = heads->multiPlayerName;
    if (caughtText) caughtText->gameObject().SetActive(true);
}

void Npc::DeadState() {
    // Carried pickups hang under the holder inside this object, so one still held would be
    // switched off with it.
    if (holder_) holder_->DropAll();
    gameObject().SetActive(false);
}
