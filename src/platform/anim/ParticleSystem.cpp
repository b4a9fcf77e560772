/*
 * Simulates particles on the CPU, one Advance per frame. Enabling registers the system with the
 * animation service, and Play, Pause and Stop change flags that Advance reads. Advance ages and
 * moves existing particles first, then turns elapsed time into an emission window for EmitDuring,
 * which creates particles through Emit and EmitOne. A system is paused only while it is also
 * playing, so clearing the pause resumes where it left off.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/detail/AnimationService.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {

// May return null, as it does without an engine, so disabling during teardown has to test the
// result.
detail::AnimationService* ExistingService() {
    if (!Engine::Exists()) return nullptr;
    return Engine::Current().FindService<detail::AnimationService>();
}

// Uses floor, so the result stays in 0..1 for negative input too: -0.25 gives 0.75.
float Fraction(float x) {
    return x - std::floor(x);
}

template <class Fn>
void ForEachSystem(ParticleSystem& self, bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(self);
        return;
    }
    for (ParticleSystem* ps : self.gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

}  // namespace

void ParticleSystem::OnEnable() {
    Engine::Current().Service<detail::AnimationService>().Add(*this);
    registered_ = true;
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* service = ExistingService()) service->Remove(*this);
    registered_ = false;
    playing_ = paused_ = false;
    particles_.clear();
}

// A paused system resumes with its clocks intact, and one already playing is left alone. A fresh
// start resets the clocks and the emitted count but keeps living particles and the position in the
// direction pattern.
void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) {
        if (ps.paused_) {
            ps.paused_ = false;
            return;
        }
        if (ps.playing_) return;
        ps.playing_ = true;
        ps.time_ = ps.elapsed_ = ps.rateCarry_ = 0;
        ps.emitted_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(*this, withChildren, [behavior](ParticleSystem& ps) {
        ps.playing_ = ps.paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) {
        if (ps.playing_) ps.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(*this, withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

// Works whether or not the system is playing; a zero or negative count does nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

bool ParticleSystem::isEmitting() const {
    return playing_ && !paused_ && emission.enabled && elapsed_ >= main.startDelay;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || paused_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && ps->IsAlive(false)) return true;
    return false;
}

// A fixed low-discrepancy spread over the cone: the k-th particle always goes the same way.
void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not queued, and neither emitted_ nor the pattern
    // advances.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    const Transform& t = transform();
    Vector3 direction = Vec3::up;
    if (shape.enabled) {
        const float k = static_cast<float>(pattern_++);
        const float cosMax = std::cos(std::clamp(shape.angle, 0.0f, 180.0f) * Mathf::Deg2Rad);
        // Spacing the cosine evenly, not the angle, covers the cone's cap evenly by area. At 25
        // degrees cosMax is about 0.906: k = 0 goes straight up, and k = 1 gives a cosine of
        // 0.942, about 19.6 degrees off the axis.
        const float cosTheta = 1.0f - Fraction(k * 0.6180339887f) * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = 2.0f * Mathf::PI * Fraction(k * 0.7548776662f);
        direction = {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    }
    direction = t.rotation() * direction;
    Particle p;
    p.position = t.position() + direction * shape.radius;
    p.velocity = direction * main.startSpeed;
    p.lifetime = main.startLifetime;
    p.size = main.startSize;
    p.color = main.startColor;
    particles_.push_back(p);
    ++emitted_;
}

// Emission over [from, to) seconds of emission time (after the start delay).
void ParticleSystem::EmitDuring(float from, float to) {
    if (!emission.enabled || to <= from) return;
    // Fractions of a particle carry over between frames. At rate 10 and steps of 0.016 s each
    // frame adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += std::max(0.0f, emission.rateOverTime) * (to - from);
    const int due = static_cast<int>(std::floor(rateCarry_ + 1e-4f));  // frame times do not add up exactly
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
    const float cycle = std::max(main.duration, 1e-4f);
    for (const auto& b : emission.bursts) {
        for (int c = 0; c < std::max(1, b.cycleCount); ++c) {
            const float at = b.time + static_cast<float>(c) * b.repeatInterval;
            if (at >= cycle) break;
            // Finds the loops whose burst could fall in the window, and the half-open test below
            // then keeps a burst on a boundary from firing twice. With a cycle of 5, a burst at 1
            // and the window 5.99 to 6.01, loops 0 and 1 are tried and loop 1 fires at 6.
            const int firstLoop = main.loop ? static_cast<int>(std::floor((from - at) / cycle)) : 0;
            const int lastLoop = main.loop ? static_cast<int>(std::floor((to - at) / cycle)) : 0;
            for (int k = std::max(0, firstLoop); k <= lastLoop; ++k) {
                const float when = at + static_cast<float>(k) * cycle;
                if (when >= from && when < to) Emit(b.count);
            }
        }
    }
}

void ParticleSystem::Advance(float deltaTime) {
    if (!isActiveAndEnabled() || paused_) return;
    const float step = deltaTime * main.simulationSpeed;
    // The world's gravity when there is a physics world; effects alone do not need to create one.
    Vector3 gravity(0);
    if (main.gravityModifier != 0) {
        const auto* world = Engine::Current().FindService<PhysicsWorld>();
        gravity = (world ? world->gravity() : Vector3(0, -9.81f, 0)) * main.gravityModifier;
    }
    for (auto& p : particles_) {
        // Runs before emission, so new particles start the frame unmoved at age 0. Velocity is
        // updated before position.
        p.age += step;
        p.velocity += gravity * step;
        p.position += p.velocity * step;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    const bool wasPlaying = playing_;
    if (playing_) {
        const float before = elapsed_;
        elapsed_ += step;
        const float delay = main.startDelay;
        if (elapsed_ > delay) {
            // The minimum keeps a zero duration from dividing by zero in the loop arithmetic.
            const float cycle = std::max(main.duration, 1e-4f);
            // Clamped so the frame that crosses the delay starts at 0: with a delay of 1, going
            // from 0.9 to 1.1 emits over 0 to 0.1.
            const float from = std::max(before - delay, 0.0f);
            float to = elapsed_ - delay;
            const bool over = !main.loop && to >= cycle - 1e-5f;
            // Cuts a long last frame at the end of the cycle, so a one-shot system emits no more
            // than its duration allows.
            if (over) to = cycle;
            EmitDuring(from, to);
            time_ = main.loop ? std::fmod(to, cycle) : to;
            if (over) playing_ = false;
        }
    }
    // Remembers that emission ended in this call; the action waits, possibly for many frames,
    // until the last particle has died.
    if (wasPlaying && !playing_) stopActionDue_ = true;
    if (stopActionDue_ && !playing_ && particles_.empty()) {
        stopActionDue_ = false;
        if (main.stopAction == ParticleSystemStopAction::Disable) gameObject().SetActive(false);
        if (main.stopAction == ParticleSystemStopAction::Destroy) Destroy(&gameObject());
    }
}

}  // namespace platform
