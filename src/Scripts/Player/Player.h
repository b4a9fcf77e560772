#pragma once
// The child's reactions to the level's big moments: crying when caught, getting up when revived, laughing
// at the win; it also hands the camera over to the look input right after the start.
#include "TPS/Camera/TpsCamera.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

class Player : public platform::Behaviour {
  public:
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::Rigidbody> rb;
    platform::Ref<platform::ParticleSystem> reviveParticle;
    platform::Ref<platform::ParticleSystem> bustedParticle;
    platform::Ref<TpsCamera> tpsCamera;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void TpsCameraUseEnable();
    void CryState();
    void MovementState();
    void LevelCompleteCutScene();
};
