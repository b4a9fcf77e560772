/*
 * Plays one clip at a time on a game object and its children. Play hands a clip to Start, which
 * turns the clip's bindings into a list of live targets; Advance then moves the time, wraps it by
 * the effective wrap mode and lets Apply write the curve values to those targets. The playing
 * clip, its targets and its Euler bases belong together: Start fills them and Stop clears them as
 * one.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/detail/AnimationService.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {
// Looks the service up without assuming that an engine still exists, so a component disabled or
// destroyed after the engine has gone simply skips its removal.
detail::AnimationService* ExistingService() {
    if (!Engine::Exists()) return nullptr;
    return Engine::Current().FindService<detail::AnimationService>();
}
}  // namespace

Animation::~Animation() {
    if (auto* service = ExistingService()) service->Remove(*this);
}

void Animation::OnEnable() {
    Engine::Current().Service<detail::AnimationService>().Add(*this);
    PlayAutomatically();
}

// The default clip starts once, on the first enable that finds it set (or the first frame after).
void Animation::PlayAutomatically() {
    if (!playAutomatically || autoPlayed_ || !clip) return;
    // Set even when a clip started by hand is already playing, so the single automatic start is
    // used up and the default clip does not cut in later.
    autoPlayed_ = true;
    if (!playing_) Play();
}

void Animation::OnDisable() {
    if (auto* service = ExistingService()) service->Remove(*this);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, std::string clipName) {
    for (auto& slot : clips_)
        if (slot.name == clipName) {
            // Replacing in place keeps each name unique in the list. If the old clip is playing,
            // playing_ still holds it and it runs on.
            slot.clip = std::move(newClip);
            return;
        }
    clips_.push_back({std::move(clipName), std::move(newClip)});
}

void Animation::RemoveClip(std::string_view clipName) {
    std::erase_if(clips_, [&](const Slot& s) { return s.name == clipName; });
}

AnimationClip* Animation::GetClip(std::string_view clipName) const {
    // Named slots are searched before the default clip, so a slot that shares the default clip's
    // name hides it.
    for (const auto& slot : clips_)
        if (slot.name == clipName) return slot.clip.get();
    if (clip && clip->name == clipName) return clip.get();
    return nullptr;
}

bool Animation::Play() {
    if (!clip) {
        Debug::LogWarning("Animation on '" + gameObject().name + "': there is no default clip to play");
        return false;
    }
    if (playing_ != clip) Start(clip);
    return true;
}

bool Animation::Play(std::string_view clipName) {
    std::shared_ptr<AnimationClip> found;
    for (const auto& slot : clips_)
        if (slot.name == clipName) found = slot.clip;
    if (!found && clip && clip->name == clipName) found = clip;
    if (!found) {
        Debug::LogWarning("Animation on '" + gameObject().name + "': clip '" + std::string(clipName) +
                          "' could not be played because it is not in the component");
        return false;
    }
    if (playing_ != found) Start(std::move(found));
    return true;
}

void Animation::Start(std::shared_ptr<AnimationClip> c) {
    // playing_ shares ownership of the clip, which the curve pointers stored in targets_ rely on.
    playing_ = std::move(c);
    time_ = 0;
    targets_.clear();
    eulers_.clear();
    // Resolve every binding once; the names do not change while the clip plays.
    GameObject& root = gameObject();
    for (const auto& b : playing_->bindings()) {
        GameObject* target = &root;
        if (!b.path.empty()) {
            Transform* t = root.transform().Find(b.path);
            if (!t) {
                Debug::LogWarning("Animation on '" + root.name + "': clip '" + playing_->name +
                                  "' animates a missing child '" + b.path + "'");
                continue;
            }
            target = &t->gameObject();
        }
        // An axis of -1 sends the value through the setter. A binding with its own setter gets -1
        // whatever its property, so it never takes the Euler route in Apply.
        const int axis = b.setter ? -1 : AnimationClip::EulerAxis(b.property);
        AnimationClip::Setter setter = b.setter ? b.setter : AnimationClip::FindProperty(b.property);
        if (!setter) {
            Debug::LogWarning("Animation on '" + root.name + "': clip '" + playing_->name +
                              "' animates unknown property '" + b.property + "'");
            continue;
        }
        targets_.push_back({Ref<GameObject>(target), std::move(setter), &b.curve, axis});
        // One base per object, however many axes are animated, so that curves for x and y of the
        // same object end up in one rotation.
        if (axis >= 0 && std::none_of(eulers_.begin(), eulers_.end(),
                                      [&](const EulerBase& e) { return e.object.get() == target; }))
            eulers_.push_back({Ref<GameObject>(target), target->transform().localEulerAngles()});
    }
    // Shows the clip's first values at once instead of waiting for the next Advance.
    Apply(0);
}

void Animation::Stop() {
    playing_.reset();
    targets_.clear();
    eulers_.clear();
    time_ = 0;
}

void Animation::Stop(std::string_view clipName) {
    // The check on playing_ comes first because GetClip returns null for an unknown name, which
    // would otherwise equal an empty playing_.
    if (playing_ && GetClip(clipName) == playing_.get()) Stop();
}

void Animation::Rewind() {
    // Moves only the time; the objects keep their pose until the next Advance or Sample.
    time_ = 0;
}

void Animation::Sample() {
    if (playing_) Apply(time_);
}

bool Animation::isPlaying() const {
    return playing_ && isActiveAndEnabled();
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return isPlaying() && GetClip(clipName) == playing_.get();
}

WrapMode Animation::EffectiveWrap() const {
    // The component's mode wins over the clip's, and if both are Default the clip plays once.
    if (wrapMode != WrapMode::Default) return wrapMode;
    if (playing_ && playing_->wrapMode != WrapMode::Default) return playing_->wrapMode;
    return WrapMode::Once;
}

void Animation::Apply(float clipTime) {
    for (const auto& t : targets_) {
        GameObject* object = t.object.get();
        if (!object) continue;
        const float value = t.curve->Evaluate(clipTime);
        if (t.eulerAxis < 0) {
            t.setter(*object, value);
            continue;
        }
        // Euler values are collected here and written once per object below. Axes without a curve
        // keep the angle read in Start: from (10, 20, 30), an x curve at 90 writes (90, 20, 30).
        for (auto& e : eulers_)
            if (e.object.get() == object) e.euler[t.eulerAxis] = value;
    }
    for (const auto& e : eulers_)
        if (GameObject* o = e.object.get()) o->transform().SetLocalEulerAngles(e.euler);
}

void Animation::Advance(float deltaTime) {
    if (!isActiveAndEnabled()) return;
    if (!playing_) {
        PlayAutomatically();
        return;
    }
    time_ += deltaTime * speed;
    const float length = playing_->length();
    auto keep = playing_;  // a setter may stop or replace the clip
    switch (EffectiveWrap()) {
        case WrapMode::Loop:
            // A clip of length 0 has no cycle to wrap in, so it is held at 0. With length 2 and
            // time 3.5, Loop samples at 1.5 and PingPong, on its way back, at 0.5.
            Apply(length > 0 ? Mathf::Repeat(time_, length) : 0.0f);
            break;
        case WrapMode::PingPong:
            Apply(length > 0 ? Mathf::PingPong(time_, length) : 0.0f);
            break;
        case WrapMode::ClampForever:
            Apply(std::clamp(time_, 0.0f, length));
            break;
        case WrapMode::Once:
        case WrapMode::Default:
            // A frame rarely lands exactly on the end, so the last values are applied at the
            // length itself: with length 2, a step from 1.95 to 2.05 still samples at 2. Stop is
            // skipped if a setter has started another clip meanwhile, as it would end that one.
            if (time_ >= length) {
                Apply(length);
                if (playing_ == keep) Stop();
            } else {
                Apply(time_);
            }
            break;
    }
}

}  // namespace platform
