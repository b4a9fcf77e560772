#pragma once
// The seeker's detection volume: whoever's body enters it is found. It catches the child (the level is
// lost unless revived) and bot players (they drop out), and shows who was found.
//
// The volume is on exactly while play runs, the child is not disguised and no revival grace runs; a
// disguised child is never found, whatever switched the volume on.
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

class FieldOfView : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onTriggerFieldOfViewPlayer;
    static inline platform::StaticEvent onTriggerFieldOfViewMultiPlayer;

    platform::Ref<platform::NavMeshAgent> aiAgent;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::Collider> aiCollider;
    platform::Ref<platform::Text> playerCaughtText;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    void WalkingState();
    void ColliderDisable();
    void ColliderEnable();
    void ShapeChanged();
    void OriginalShape();
    void TimeUp();
    void TimeAdded();
    void ColliderEnableDelay();
    void TextDelayDisable();

    bool ShouldSee() const;
    bool volumeOn() const { return aiCollider && aiCollider->enabled(); }
    bool childDisguised() const { return disguised_; }
    bool graceRunning() const { return grace_; }

  private:
    void Refresh();
    bool disguised_ = false;
    bool timeUp_ = false;
    bool off_ = false;    // switched off by hand (ColliderDisable) until ColliderEnable
    bool grace_ = false;  // the child was found: off until 5 s after a revival
};
