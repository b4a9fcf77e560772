#pragma once
// The wheel itself: a plain object its controller owns. One run draws a spin time, speeds the wheel up and
// slows it down in fixed steps, then reports the slice under the pointer (1 to numberOfRewards) to its
// callbacks. A run started while another turns the wheel does nothing, so the slice paid is always the one
// the wheel stopped on.
#include "platform/core/GameObject.h"
#include "platform/core/Notifier.h"
#include "platform/core/Routine.h"

class SpinWheel {
  public:
    int numberOfRewards = 8;
    float degrees = 45;
    float minTime = 2;
    float maxTime = 4;
    float timeToSlow = 1;
    float speed = 20;  // degrees per step at full speed
    float offSet = 0;
    platform::Ref<platform::GameObject> go;
    platform::Notifier<int> reward;  // the slice, when a run ends

    explicit SpinWheel(int n);

    void AddCallback(const platform::Delegate<void(int)>& callback) { reward.AddListener(callback); }
    void RemoveCallback(const platform::Delegate<void(int)>& callback) { reward.RemoveListener(callback); }

    // The behaviour that owns this wheel and runs its spins; a spin stops with it.
    platform::Ref<platform::Behaviour> owner;

    // The run, for the owner's StartCoroutine.
    platform::Routine StartNewRun() { return Run(owner, this); }
    bool isSpinning() const { return spinning_; }

    void setWheel(platform::GameObject* wheel) { go = wheel; }
    void setVelocity(float vel) { speed = vel; }
    void setMaxTime(float t);
    void setMinTime(float t);
    void setSlowingTime(float t);
    void setOffset();
    bool hasOffset() const { return offSet != 0; }

    // The slice under a wheel turned by zAngle degrees: [0, 45) is 1 ... [315, 360) is 8 for 8 slices.
    static int SliceForAngle(float zAngle, int slices);

  private:
    // Static with its wheel as a value: a plain object's member routine would hold a reference across waits.
    // The wheel lives inside its owner, so it is there as long as the owner is.
    static platform::Routine Run(platform::Ref<platform::Behaviour> owner, SpinWheel* wheel);

    bool spinning_ = false;
};
