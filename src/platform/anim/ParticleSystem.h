#pragma once
// ParticleSystem: emits particles over time for the renderer to draw. Play starts emission (after
// main.startDelay) for main.duration seconds, then again for each further duration when main.loop is
// set; a one-shot system stops playing when its duration is over and its particles live out their
// lifetime. Emission is rate over time plus bursts; directions spread over a cone around the object's
// up axis in a fixed pattern (no random numbers are drawn, so effects never change a seeded run).
// With main.playOnAwake it plays whenever its object becomes active; deactivating it stops and clears it.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemStopAction { None, Disable, Destroy };

class ParticleSystem : public Behaviour {
  public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Vector4 startColor{1, 1, 1, 1};
        float gravityModifier = 0.0f;
        float simulationSpeed = 1.0f;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;  // once stopped and empty
    };
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 30;
        int cycleCount = 1;
        float repeatInterval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        float angle = 25.0f;  // cone half-angle, degrees
        float radius = 0.0f;  // spawn offset along the direction
    };
    struct Particle {
        Vector3 position{0};
        Vector3 velocity{0};
        float age = 0;
        float lifetime = 0;
        float size = 1;
        Vector4 color{1};
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    // The *WithChildren forms also act on the particle systems of child objects, as effects nest.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const;
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool IsAlive(bool withChildren = true) const;  // playing or with particles left
    int particleCount() const { return static_cast<int>(particles_.size()); }
    int emittedCount() const { return emitted_; }  // since the last Play from stopped
    float time() const { return time_; }           // seconds into the current cycle
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;

    // Engine side: one frame.
    void Advance(float deltaTime);

  private:
    void EmitOne();
    void EmitDuring(float from, float to);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;     // into the cycle, after the start delay
    float elapsed_ = 0;  // since Play, including the start delay
    float rateCarry_ = 0;
    int emitted_ = 0;
    int pattern_ = 0;  // next direction of the fixed spread
    bool registered_ = false;
    bool stopActionDue_ = false;
};

}  // namespace platform
