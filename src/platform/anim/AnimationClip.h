#pragma once
// A keyframe clip for the Animation component: float curves over seconds, each bound to a property of
// an object under the animated one. A property is a Transform channel ("localPosition.x",
// "localEulerAngles.y", "localScale.z", "position.x"), a name registered with RegisterProperty (other
// engine areas add theirs, e.g. a UI anchored position), or a setter given with the curve.
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"

namespace platform {

class GameObject;

// How a clip continues past its end: Once stops there, Loop starts over, PingPong runs back and forth,
// ClampForever holds the last value and keeps playing. Default defers to the clip (and a clip's Default
// means Once).
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

class AnimationClip {
  public:
    using Setter = std::function<void(GameObject& target, float value)>;

    explicit AnimationClip(std::string clipName = "Clip");

    // relativePath: "" for the animated object itself, else a path of child names ("Bar/Pointer").
    void SetCurve(std::string relativePath, std::string property, AnimationCurve curve);
    void SetCurve(std::string relativePath, AnimationCurve curve, Setter setter);
    void ClearCurves() { bindings_.clear(); }
    // The end of its longest curve.
    float length() const;

    // Applies the clip at time (seconds, no wrapping) to root and its children.
    void SampleAnimation(GameObject& root, float time) const;

    // Makes a property name available to every clip.
    static void RegisterProperty(std::string property, Setter setter);
    // The built-in or registered setter of a property, empty when there is none.
    static Setter FindProperty(const std::string& property);
    // For a "localEulerAngles.*" property, its axis (0..2); -1 otherwise. Euler channels of one object
    // are combined before they are applied, so keying one axis leaves the others as they were.
    static int EulerAxis(const std::string& property);

    struct Binding {
        std::string path;
        std::string property;  // empty when the binding has its own setter
        AnimationCurve curve;
        Setter setter;
    };
    const std::vector<Binding>& bindings() const { return bindings_; }

    std::string name;
    WrapMode wrapMode = WrapMode::Default;

  private:
    std::vector<Binding> bindings_;
};

}  // namespace platform
