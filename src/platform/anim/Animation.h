#pragma once
// Animation: the legacy keyframe player. While enabled it advances the playing clip each frame after
// Update and applies it; disabling it holds the values where they are and enabling it again goes on
// from there. With playAutomatically the default clip starts once, when the component is first enabled
// with a clip set (or on the first frame after the clip is set).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {

class Animation : public Behaviour {
  public:
    ~Animation() override;

    std::shared_ptr<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;  // overrides the clip's unless Default
    float speed = 1.0f;
    bool useUnscaledTime = false;

    void AddClip(std::shared_ptr<AnimationClip> newClip, std::string clipName);
    void RemoveClip(std::string_view clipName);
    AnimationClip* GetClip(std::string_view clipName) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // Plays the default clip / the named one from its start; a clip that is already playing goes on
    // without rewinding. False (and a log line) when there is no such clip.
    bool Play();
    bool Play(std::string_view clipName);
    // Stops and rewinds; the animated values stay as last applied.
    void Stop();
    void Stop(std::string_view clipName);
    void Rewind();
    // Applies the playing clip at the current time now.
    void Sample();
    bool isPlaying() const;
    bool IsPlaying(std::string_view clipName) const;
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    const AnimationClip* playingClip() const { return playing_.get(); }

    void OnEnable() override;
    void OnDisable() override;

    // Engine side: one frame.
    void Advance(float deltaTime);

  private:
    struct Target {
        Ref<GameObject> object;
        AnimationClip::Setter setter;
        const AnimationCurve* curve;
        int eulerAxis;
    };
    struct EulerBase {
        Ref<GameObject> object;
        Vector3 euler;
    };
    void Start(std::shared_ptr<AnimationClip> c);
    void PlayAutomatically();
    void Apply(float clipTime);
    WrapMode EffectiveWrap() const;

    struct Slot {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };
    std::vector<Slot> clips_;
    std::shared_ptr<AnimationClip> playing_;
    std::vector<Target> targets_;
    std::vector<EulerBase> eulers_;
    float time_ = 0;
    bool autoPlayed_ = false;
};

}  // namespace platform
