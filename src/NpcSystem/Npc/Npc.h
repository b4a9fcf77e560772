#pragma once
// A bot player's brain: wanders between interest points, sometimes goes for a pickup it notices, carries
// it to the submit point, and drops out when the seeker finds it.
//
// Being caught is final: the bot stops at once, drops what it carries, ignores pickups and state changes,
// and is switched off 3 s later. A bot that loses its pickup (taken by someone else, or sent back to
// patrolling) forgets it.
#include "NpcSystem/Npc/NpcAgent.h"
#include "NpcSystem/Npc/NpcState.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/Text.h"

class ArrowPointer;
class NpcPickUpHolder;
class NpcSensor;
class PickUp;
class PickUpCollector;

class Npc : public NpcAgent {
  public:
    NpcState npcState = NpcState::Idle;
    float idlePoseAnimRange = 1;
    platform::Ref<NpcSensor> sensor;
    platform::Ref<PickUpCollector> pickUpCollector;
    platform::Ref<PickUp> currentPickUp;
    bool isCollectingPickUp = false;
    platform::Ref<platform::GameObject> npcName;
    platform::Ref<platform::ParticleSystem> npcBustedParticle;
    platform::Ref<ArrowPointer> arrowPointer;
    platform::Ref<platform::Text> caughtText;

    bool isDestinationAssigned() const { return destinationAssigned_; }
    float stayTimer() const { return stayTimer_; }
    bool isCaught() const { return caught_; }
    NpcPickUpHolder* holder() const { return holder_.get(); }
    int deliveries() const { return deliveries_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init() override;
    void Tick() override;

    void ChangingNpcState();
    void OnNpcFoundAPickUp();
    void MutiPlayerKillState();
    void ShowTextCaught();
    void DeadState();

    static inline const int kIdlePose = platform::Animator::StringToHash("idlePose");

  private:
    void ChooseIdlePose();
    void ForgetPickUp(bool stopRoutine = true);
    bool Carries(const PickUp& pickUp) const;
    platform::Routine WarmUpToCollectPickUp();
    void AtPickUp();
    void AtCollector();

    bool destinationAssigned_ = false;
    float stayTimer_ = 0;
    float currentSpeed_ = 0;
    bool caught_ = false;
    int deliveries_ = 0;
    platform::Ref<NpcPickUpHolder> holder_;
    platform::Coroutine warmUp_;
};
