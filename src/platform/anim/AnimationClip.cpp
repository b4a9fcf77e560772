/*
 * Stores a clip's curves, each bound to a child path and a property, and turns property names into
 * setters that write one float to a game object. FindProperty knows the transform channels and
 * falls back on a process-wide registry. SampleAnimation uses these parts to pose an object tree
 * at a given time without any playback state.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <map>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {

using Setter = AnimationClip::Setter;

// Registered properties are code, like the built-in ones, not state: they stay for the process.
std::map<std::string, Setter, std::less<>>& Registry() {
    // A static inside the function is built on first use, so registering also works from another
    // file's static initialiser.
    static std::map<std::string, Setter, std::less<>> registry;
    return registry;
}

// The transform is read and written as a whole vector, so the setter reads it, changes one axis
// and writes it back, leaving the other two as they were.
Setter ChannelSetter(Vector3 (Transform::*get)() const, void (Transform::*set)(const Vector3&), int axis) {
    return [get, set, axis](GameObject& go, float v) {
        Transform& t = go.transform();
        Vector3 value = (t.*get)();
        value[axis] = v;
        (t.*set)(value);
    };
}

GameObject* Resolve(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

AnimationClip::AnimationClip(std::string clipName) : name(std::move(clipName)) {}

void AnimationClip::SetCurve(std::string relativePath, std::string property, AnimationCurve curve) {
    // Bindings with a custom setter have an empty property; the check for that keeps them from
    // ever being replaced here.
    for (auto& b : bindings_)
        if (b.path == relativePath && !b.property.empty() && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    bindings_.push_back({std::move(relativePath), std::move(property), std::move(curve), {}});
}

void AnimationClip::SetCurve(std::string relativePath, AnimationCurve curve, Setter setter) {
    bindings_.push_back({std::move(relativePath), {}, std::move(curve), std::move(setter)});
}

float AnimationClip::length() const {
    float end = 0;
    // The longest curve decides: ends at 1.5 and 2 give 2, and a clip without curves has length 0.
    for (const auto& b : bindings_) end = std::max(end, b.curve.endTime());
    return end;
}

void AnimationClip::RegisterProperty(std::string property, Setter setter) {
    Registry()[std::move(property)] = std::move(setter);
}

int AnimationClip::EulerAxis(const std::string& property) {
    static const std::string prefix = "localEulerAngles.";
    // Exactly one character may follow the prefix, so "localEulerAngles.y" gives 1, while
    // "localEulerAngles.xy" and "localEulerAngles.w" give -1.
    if (property.size() != prefix.size() + 1 || property.compare(0, prefix.size(), prefix) != 0) return -1;
    const char axis = property.back();
    return axis >= 'x' && axis <= 'z' ? axis - 'x' : -1;
}

Setter AnimationClip::FindProperty(const std::string& property) {
    const auto dot = property.find('.');
    // True when a single character follows the first dot: in "localPosition.y" the dot is at 13
    // and the size is 15.
    if (dot != std::string::npos && dot + 2 == property.size()) {
        const char c = property.back();
        const int axis = c >= 'x' && c <= 'z' ? c - 'x' : -1;
        const std::string_view head(property.data(), dot);
        if (axis >= 0) {
            if (head == "localPosition")
                return ChannelSetter(&Transform::localPosition, &Transform::SetLocalPosition, axis);
            if (head == "localScale")
                return ChannelSetter(&Transform::localScale, &Transform::SetLocalScale, axis);
            if (head == "position") return ChannelSetter(&Transform::position, &Transform::SetPosition, axis);
            if (head == "localEulerAngles")
                return ChannelSetter(&Transform::localEulerAngles, &Transform::SetLocalEulerAngles, axis);
        }
    }
    // Reached only when no built-in channel matched, so built-in names take precedence over
    // registered ones. An unknown name yields an empty setter, which callers must test.
    if (auto it = Registry().find(property); it != Registry().end()) return it->second;
    return {};
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const auto& b : bindings_) {
        GameObject* target = Resolve(root, b.path);
        // Missing children and unknown properties are skipped without a log line, unlike in
        // Animation::Start.
        if (!target) continue;
        const Setter setter = b.setter ? b.setter : FindProperty(b.property);
        if (setter) setter(*target, b.curve.Evaluate(time));
    }
}

}  // namespace platform
