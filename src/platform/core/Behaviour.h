#pragma once
// Behaviour: a component with the enabled switch and the lifecycle the game's scripts are written for:
// Awake once when the object is first active, OnEnable after it and on every re-enable, Start once just
// before the first Update, OnDisable on disable or deactivation, OnDestroy at the end of the frame in
// which Destroy was called.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }

    // Lifecycle and messages. Overrides need not call these (the bases do nothing, so calling them is
    // harmless); the engine never calls an Update-style hook a behaviour's class does not override.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnCollisionExit(Collision& collision) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnAnimatorIK(int layerIndex) {}
    // The window gained or lost focus (Application::NotifyFocus); losing it also pauses the application.
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}

    // Scheduled calls by name, in scaled time (held while the time scale is 0). Use WC_INVOKE so the
    // name is the member's own: WC_INVOKE(LoadAd, nextAdLoadDelay).
    void Invoke(std::string_view name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(std::string_view name, float delaySeconds, float repeatRate,
                         std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    bool HasStarted() const { return started_; }
    bool HasAwoken() const { return awoken_; }

  protected:
    Behaviour();

  private:
    friend class Engine;
    friend class GameObject;
    friend class Scheduler;
    friend class RoutineRunner;

    enum Hook : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kAnimatorIK = 8 };
    // The Update-style hooks this object's class leaves as the base's: read from its virtual table, so
    // it holds whatever the overrides' bodies do.
    std::uint8_t UnusedHooks() const;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool queuedForActivation_ = false;
    std::int32_t listSlot_[4] = {-1, -1, -1, -1};
    int runningRoutines_ = 0;
    // Pending scheduled calls of this behaviour: the head of a list threaded through the scheduler's slots.
    std::uint32_t invokeHead_ = 0xFFFFFFFFu;
};

}  // namespace platform

// Schedules the member function `member` of this behaviour under its own name.
#define WC_INVOKE(member, delay) this->Invoke(#member, (delay), [this] { this->member(); })
#define WC_INVOKE_REPEATING(member, delay, rate) \
    this->InvokeRepeating(#member, (delay), (rate), [this] { this->member(); })
#define WC_CANCEL_INVOKE(member) this->CancelInvoke(#member)
#define WC_IS_INVOKING(member) this->IsInvoking(#member)
