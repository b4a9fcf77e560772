/*
 * Plays a shared, read-only controller with state of its own: a copy of each declared parameter in
 * params_, and in layer_ the current state plus the one being faded in. SetController builds the
 * parameters and ResetState puts the machine in its default state; after that the setters write
 * parameters through Find, and Advance moves time, finishes a fade, takes a transition whose
 * conditions hold and refreshes the curve-driven parameters. The state pointers in layer_ come
 * from the controller, so a change of controller has to end in a reset. RunIKPass is a separate
 * step that clears the goal weights and lets the object's other behaviours set them again.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/anim/detail/AnimationService.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {

// Each entry is the result of eight shift-and-XOR steps on one byte value, so Hash can take a
// whole byte per step. Entry 128, for example, shifts down to 1 in seven steps and the eighth
// turns it into 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

// The name StringToHash saw for an id, or the id itself.
std::string NameOf(int hash);

// The CRC-32 of the bytes, so names are case sensitive. The cast to int makes about half of the
// ids negative: "123456789" has the CRC 0xCBF43926, which is the id -873187034. The text is not
// remembered here; StringToHash does that.
int Hash(std::string_view text) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : text) c = kCrcTable[(c ^ ch) & 0xFF] ^ (c >> 8);
    return static_cast<int>(c ^ 0xFFFFFFFFu);
}

// Names met by StringToHash, so a warning about an id can say which parameter it was. A cache of a
// pure function, so it survives engines.
std::unordered_map<int, std::string>& KnownNames() {
    static std::unordered_map<int, std::string> names;
    return names;
}

std::string NameOf(int hash) {
    auto it = KnownNames().find(hash);
    if (it != KnownNames().end()) return it->second;
    std::string label = std::to_string(hash);
    label.insert(label.begin(), '#');
    return label;
}

// Looks the service up without asking for a new one and gives null when there is no engine, so the
// removal paths can run during or after engine shutdown.
detail::AnimationService* ExistingService() {
    if (!Engine::Exists()) return nullptr;
    return Engine::Current().FindService<detail::AnimationService>();
}

HumanBodyBones BoneOf(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftFoot:
            return HumanBodyBones::LeftFoot;
        case AvatarIKGoal::RightFoot:
            return HumanBodyBones::RightFoot;
        case AvatarIKGoal::LeftHand:
            return HumanBodyBones::LeftHand;
        case AvatarIKGoal::RightHand:
            return HumanBodyBones::RightHand;
    }
    return HumanBodyBones::LeftFoot;
}

// Bool and Trigger parameters both keep their value in Param::b, which is why Find lets one be
// used as the other.
bool IsFlag(AnimatorControllerParameterType t) {
    return t == AnimatorControllerParameterType::Bool || t == AnimatorControllerParameterType::Trigger;
}

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    const int hash = Hash(name);
    // try_emplace leaves an existing entry alone, so if two names share a hash, warnings show the
    // first one seen.
    KnownNames().try_emplace(hash, name);
    return hash;
}

Animator::~Animator() {
    // OnDisable may already have removed this animator, so Remove can be called twice for the same
    // one.
    if (auto* service = ExistingService()) service->Remove(*this);
}

// ---- lifecycle -----------------------------------------------------------------------------------

void Animator::OnEnable() {
    // The flag is set by OnDisable alone, so a first enable keeps whatever Play or the setters did
    // before it. After a disable, changes made while disabled are lost to this reset.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        ResetState();
    }
    Engine::Current().Service<detail::AnimationService>().Add(*this);
}

void Animator::OnDisable() {
    if (auto* service = ExistingService()) service->Remove(*this);
    // The reset waits for the next enable, so states and parameters can still be read while the
    // animator is disabled.
    if (!keepAnimatorStateOnDisable) resetOnEnable_ = true;
}

// Null is accepted and leaves an animator without parameters or a current state. Parameter values
// do not carry over from the previous controller, even for equal names.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    // Problems already reported may be different ones under the new controller, so each can be
    // reported again.
    warned_.clear();
    if (controller_) {
        controller_->ValidateOnce();
        for (const auto& p : controller_->parameters()) {
            Param param{p.nameHash, p.name, p.type};
            param.f = p.defaultFloat;
            param.i = p.defaultInt;
            param.b = p.defaultBool;
            // One state with a matching curve is enough to lock the parameter in every state; in
            // states without that curve EvaluateCurves gives it its declared default.
            if (p.type == AnimatorControllerParameterType::Float)
                for (const auto& s : controller_->states())
                    if (s.FindCurve(p.nameHash)) param.curveDriven = true;
            params_.push_back(std::move(param));
        }
    }
    // Has to come after params_ is filled, since it resets those entries and evaluates the curves
    // into them.
    ResetState();
}

void Animator::ResetState() {
    // Cleared before the controller check, so that without a controller no pointer to a state of
    // the previous one is left behind.
    layer_ = Layer{};
    if (!controller_) return;
    for (auto& p : params_) {
        const auto* declared = controller_->FindParameter(p.hash);
        p.f = declared ? declared->defaultFloat : 0.0f;
        p.i = declared ? declared->defaultInt : 0;
        p.b = declared ? declared->defaultBool : false;
        p.dampVelocity = 0;
    }
    // A null default state is tolerated: Advance and EvaluateCurves return early without a current
    // state.
    layer_.current = controller_->defaultState();
    // Gives curve-driven parameters their value at time 0 now, so they can be read before the
    // first Advance.
    EvaluateCurves();
}

// ---- parameters ----------------------------------------------------------------------------------

void Animator::Warn(int hash, std::string_view name, const char* problem) const {
    const std::string label = name.empty() ? NameOf(hash) : std::string(name);
    // Mixing the problem text into the key lets one parameter report different problems, each a
    // single time. When the caller passed only an id, the label comes from the names StringToHash
    // has seen.
    WarnOnce(hash ^ static_cast<int>(std::hash<std::string_view>{}(problem)),
             "parameter '" + label + "' " + problem);
}

void Animator::WarnOnce(int key, const std::string& message) const {
    // warned_ is mutable so that the const getters can report as well.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Debug::LogWarning("Animator on '" + gameObject().name + "': " + message);
}

// Finds a parameter by id and checks its type. There is no conversion: reading a Float parameter
// with GetInteger warns and gives 0. On null the setters do nothing and the getters return 0 or
// false. An empty name means the caller had just the id.
const Animator::Param* Animator::Find(int hash, std::string_view name,
                                      AnimatorControllerParameterType type) const {
    for (const auto& p : params_) {
        if (p.hash != hash) continue;
        const bool fits = p.type == type || (IsFlag(p.type) && IsFlag(type));
        if (!fits) {
            Warn(hash, name, (std::string("is a ") + TypeName(p.type) + ", not a " + TypeName(type)).c_str());
            return nullptr;
        }
        return &p;
    }
    Warn(hash, name, controller_ ? "does not exist" : "is ignored: the animator has no controller");
    return nullptr;
}

Animator::Param* Animator::Find(int hash, std::string_view name, AnimatorControllerParameterType type,
                                bool forWrite) {
    // The const overload does the search and the warnings; the cast only restores the write access
    // this non-const object already has.
    auto* p = const_cast<Param*>(std::as_const(*this).Find(hash, name, type));
    // A written value would be lost at the next EvaluateCurves, so the write is refused with a
    // warning instead.
    if (p && forWrite && p->curveDriven) {
        Warn(hash, name, "is driven by a curve and cannot be set");
        return nullptr;
    }
    return p;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = Find(Hash(name), name, AnimatorControllerParameterType::Float, true)) {
        p->f = value;
        // Drops the speed left from damped calls, so that a later damped SetFloat starts from rest
        // at this value.
        p->dampVelocity = 0;
    }
}
void Animator::SetFloat(int id, float value) {
    if (Param* p = Find(id, {}, AnimatorControllerParameterType::Float, true)) {
        p->f = value;
        p->dampVelocity = 0;
    }
}
// dampVelocity carries the motion from one call to the next, which is why it is stored per
// parameter. A dampTime of zero or less jumps straight to value.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (Param* p = Find(Hash(name), name, AnimatorControllerParameterType::Float, true)) {
        if (dampTime <= 0) {
            p->f = value;
            p->dampVelocity = 0;
        } else {
            p->f = Mathf::SmoothDamp(p->f, value, p->dampVelocity, dampTime, deltaTime);
        }
    }
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    if (Param* p = Find(id, {}, AnimatorControllerParameterType::Float, true)) {
        if (dampTime <= 0) {
            p->f = value;
            p->dampVelocity = 0;
        } else {
            p->f = Mathf::SmoothDamp(p->f, value, p->dampVelocity, dampTime, deltaTime);
        }
    }
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(Hash(name), name, AnimatorControllerParameterType::Float);
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Param* p = Find(id, {}, AnimatorControllerParameterType::Float);
    return p ? p->f : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    // This also works on a trigger, which then is consumed like one set by SetTrigger.
    if (Param* p = Find(Hash(name), name, AnimatorControllerParameterType::Bool, true)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (Param* p = Find(id, {}, AnimatorControllerParameterType::Bool, true)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(Hash(name), name, AnimatorControllerParameterType::Bool);
    return p && p->b;
}
bool Animator::GetBool(int id) const {
    const Param* p = Find(id, {}, AnimatorControllerParameterType::Bool);
    return p && p->b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = Find(Hash(name), name, AnimatorControllerParameterType::Int, true)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (Param* p = Find(id, {}, AnimatorControllerParameterType::Int, true)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(Hash(name), name, AnimatorControllerParameterType::Int);
    return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
    const Param* p = Find(id, {}, AnimatorControllerParameterType::Int);
    return p ? p->i : 0;
}

void Animator::SetTrigger(std::string_view name) {
    // On a Bool parameter this sets the value for good, because StartTransition clears only
    // parameters declared as Trigger.
    if (Param* p = Find(Hash(name), name, AnimatorControllerParameterType::Trigger, true)) p->b = true;
}
void Animator::SetTrigger(int id) {
    if (Param* p = Find(id, {}, AnimatorControllerParameterType::Trigger, true)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Find(Hash(name), name, AnimatorControllerParameterType::Trigger, true)) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = Find(id, {}, AnimatorControllerParameterType::Trigger, true)) p->b = false;
}

// Searches params_ directly rather than through Find, so asking about an unknown name gives false
// without a warning.
bool Animator::IsParameterControlledByCurve(std::string_view name) const {
    const int hash = Hash(name);
    for (const auto& p : params_)
        if (p.hash == hash) return p.curveDriven;
    return false;
}

// ---- the state machine ---------------------------------------------------------------------------

float Animator::StateSpeed(const AnimatorState& s) const {
    // The multiplier stays 1 when the state names no parameter, or one that is absent or not a
    // Float. A speed of 2 with a parameter at 0.5 gives 1, and a parameter at 0 stops the state's
    // time.
    float multiplier = 1;
    if (!s.speedParameter.empty()) {
        const int hash = Hash(s.speedParameter);
        for (const auto& p : params_)
            if (p.hash == hash && p.type == AnimatorControllerParameterType::Float) multiplier = p.f;
    }
    return s.speed * multiplier;
}

// All conditions have to hold, so an empty list gives true; Advance rules out transitions that
// have neither conditions nor an exit time.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const auto& c : t.conditions()) {
        const Param* p = nullptr;
        for (const auto& q : params_)
            if (q.hash == c.parameterHash) p = &q;
        if (!p) return false;  // reported when the controller was assigned
        // Greater and Less compare as floats, so an Int parameter is converted first: 3 is greater
        // than a threshold of 2.5.
        const float value = p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i) : p->f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = p->b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p->b;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Equality uses the integer value and rounds the threshold to the nearest whole
                // number, so 2.6 is matched by 3.
                holds = p->i == static_cast<int>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                holds = p->i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Either switches at once or starts a fade in which the current state stays the outgoing one.
// Called during a fade, it replaces the incoming state and restarts the fade from 0. A non-null
// next therefore comes with a duration above 0, which the divisions by transitionDuration in
// EvaluateCurves and GetAnimatorTransitionInfo rely on.
void Animator::EnterState(const AnimatorState& s, float normalizedTime, float fadeSeconds) {
    if (fadeSeconds <= 0 || !layer_.current) {
        layer_.current = &s;
        layer_.time = normalizedTime;
        layer_.next = nullptr;
        return;
    }
    layer_.next = &s;
    layer_.nextTime = normalizedTime;
    layer_.transitionElapsed = 0;
    layer_.transitionDuration = fadeSeconds;
}

// Expects a current state, whose length scales a relative duration; Advance checks that before it
// gets here.
void Animator::StartTransition(const AnimatorStateTransition& t) {
    // The transition consumes the triggers it tested.
    for (const auto& c : t.conditions())
        for (auto& p : params_)
            if (p.hash == c.parameterHash && p.type == AnimatorControllerParameterType::Trigger) p.b = false;
    const AnimatorState* destination = controller_->FindState(t.destinationHash());
    if (!destination) return;
    // A duration that is not fixed is a fraction of the current state's length: 0.25 of a 2 second
    // state fades over 0.5 seconds.
    const float fade = t.hasFixedDuration ? t.duration : t.duration * layer_.current->length;
    EnterState(*destination, t.offset, fade);
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || !layer_.current) return;
    const float dt = deltaTime * speed;
    // Turns seconds into a share of the state's length: 0.1 seconds at state speed 2 in a state
    // 0.5 seconds long is a step of 0.4. The lower bound keeps a zero length from dividing by
    // zero.
    auto step = [&](const AnimatorState& s) { return dt * StateSpeed(s) / std::max(s.length, 1e-4f); };

    float before = layer_.time;
    // Time is not wrapped at 1; its whole part counts the finished loops, which the exit time test
    // below needs.
    layer_.time += step(*layer_.current);
    if (layer_.next) {
        layer_.nextTime += step(*layer_.next);
        // Fades run on the animator's speed but not on the states' speeds. The absolute value lets
        // a fade finish when speed is negative.
        layer_.transitionElapsed += std::fabs(dt);
        // The small tolerance keeps rounding in the summed frame times from costing an extra
        // frame.
        if (layer_.transitionElapsed >= layer_.transitionDuration - 1e-5f) {
            layer_.current = layer_.next;
            layer_.time = layer_.nextTime;
            layer_.next = nullptr;
            before = layer_.time;  // the state just arrived: no exit time has passed in it
        }
    }
    // No transition is tested during a fade, so a trigger set meanwhile stays set until the fade
    // is over. A fade that ended just above allows a test in the same call.
    if (!layer_.next) {
        const float now = layer_.time;
        auto ready = [&](const AnimatorStateTransition& t) {
            // With neither conditions nor an exit time the transition would fire at once, so it is
            // treated as one that does not fire.
            if (t.conditions().empty() && !t.hasExitTime) return false;
            if (t.hasExitTime) {
                const float e = t.exitTime;
                // An exit time below 1 is passed once in every loop: with e = 0.75, going from 1.7
                // to 1.8 takes floor(0.95) = 0 to floor(1.05) = 1. From 1 upwards it is passed a
                // single time, as 2.5 is in the third loop.
                const bool crossed =
                    e < 1 ? now >= e && std::floor(now - e) > std::floor(before - e) : before < e && now >= e;
                if (!crossed) return false;
            }
            // Conditions are looked at only in the frame that passes the exit time; if they fail
            // then, the transition waits for the next pass.
            return ConditionsHold(t);
        };
        const AnimatorStateTransition* taken = nullptr;
        // Transitions from any state go before the current state's own, and within each list the
        // first one that is ready wins.
        for (const auto& t : controller_->anyStateTransitions()) {
            if (!t.canTransitionToSelf && t.destinationHash() == layer_.current->nameHash()) continue;
            if (ready(t)) {
                taken = &t;
                break;
            }
        }
        if (!taken)
            for (const auto& t : layer_.current->transitions())
                if (ready(t)) {
                    taken = &t;
                    break;
                }
        // Started after the search, and once at most, so one call cannot run through several
        // states.
        if (taken) StartTransition(*taken);
    }
    // Runs last so that parameters match the state just entered. The conditions above therefore
    // saw the curve values of the previous evaluation.
    EvaluateCurves();
}

void Animator::EvaluateCurves() {
    if (!layer_.current) return;
    auto sample = [&](const AnimatorState& s, float time, const Param& p) {
        const AnimationCurve* curve = s.FindCurve(p.hash);
        if (!curve) {
            const auto* declared = controller_->FindParameter(p.hash);
            return declared ? declared->defaultFloat : 0.0f;
        }
        // Curves cover one pass of the state, 0 to 1: a looping state at 2.25 reads 0.25, while
        // one that does not loop holds its value at 1.
        const float t = s.loop ? time - std::floor(time) : std::clamp(time, 0.0f, 1.0f);
        return curve->Evaluate(t);
    };
    for (auto& p : params_) {
        if (!p.curveDriven) continue;
        float v = sample(*layer_.current, layer_.time, p);
        if (layer_.next) {
            // Blends by the elapsed share of the fade: 0.1 of 0.4 seconds is a weight of 0.25, so
            // values 2 and 6 give 3.
            const float w = std::clamp(layer_.transitionElapsed / layer_.transitionDuration, 0.0f, 1.0f);
            v += (sample(*layer_.next, layer_.nextTime, p) - v) * w;
        }
        p.f = v;
    }
}

AnimatorStateInfo Animator::Info(const AnimatorState* s, float time) const {
    AnimatorStateInfo info;
    // Without a state the result keeps its default values, as it does for the next state outside a
    // fade.
    if (!s) return info;
    info.name = s->name();
    info.shortNameHash = s->nameHash();
    info.fullPathHash = s->fullPathHash();
    info.tagHash = Hash(s->tag);
    info.normalizedTime = time;
    info.length = s->length;
    info.speed = s->speed;
    // Divides the state's own speed back out to leave the parameter's share; a speed of 0 cannot
    // be divided by, so 1 is reported.
    info.speedMultiplier = s->speed != 0 ? StateSpeed(*s) / s->speed : 1.0f;
    info.loop = s->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    // Reported once per index, as game code tends to ask this every frame.
    // GetNextAnimatorStateInfo returns an empty result for other layers without a warning.
    if (layerIndex != 0) {
        WarnOnce(layerIndex, "layer " + std::to_string(layerIndex) + " does not exist; only layer 0 does");
        return {};
    }
    return Info(layer_.current, layer_.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    return layerIndex == 0 ? Info(layer_.next, layer_.nextTime) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layerIndex) const {
    AnimatorTransitionInfo info;
    if (layerIndex != 0 || !layer_.next) return info;
    info.duration = layer_.transitionDuration;
    info.normalizedTime = std::clamp(layer_.transitionElapsed / layer_.transitionDuration, 0.0f, 1.0f);
    info.destinationHash = layer_.next->nameHash();
    return info;
}

bool Animator::IsInTransition(int layerIndex) const {
    return layerIndex == 0 && layer_.next;
}

// Gives no warning for an unknown state, so it can be used to check before Play.
bool Animator::HasState(int layerIndex, int stateId) const {
    return layerIndex == 0 && controller_ && controller_->FindState(stateId);
}

void Animator::Play(std::string_view stateName, int layerIndex, float normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(Hash(stateName)) : nullptr;
    if (!s) {
        Debug::LogWarning("Animator on '" + gameObject().name + "': state '" + std::string(stateName) +
                          "' could not be found");
        return;
    }
    // Cuts off a running fade by clearing next. Parameters and triggers stay as they are.
    layer_.current = s;
    layer_.time = normalizedTime;
    layer_.next = nullptr;
    // Lets code that reads a curve-driven parameter right after Play see the new state's value.
    EvaluateCurves();
}

void Animator::Play(int stateId, int layerIndex, float normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(stateId) : nullptr;
    if (!s) {
        Debug::LogWarning("Animator on '" + gameObject().name + "': state '" + NameOf(stateId) +
                          "' could not be found");
        return;
    }
    Play(s->name(), layerIndex, normalizedTime);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds) {
    const AnimatorState* s = controller_ ? controller_->FindState(Hash(stateName)) : nullptr;
    if (!s) {
        Debug::LogWarning("Animator on '" + gameObject().name + "': state '" + std::string(stateName) +
                          "' could not be found");
        return;
    }
    // The new state starts at time 0, and zero or negative seconds switch to it without a fade.
    EnterState(*s, 0, seconds);
    EvaluateCurves();
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration) {
    // Uses the outgoing state's length, also during a fade: 0.25 in a 2 second state is 0.5
    // seconds. Without a current state the fallback has no effect on the switch, since EnterState
    // then enters at once.
    const float length = layer_.current ? layer_.current->length : 1.0f;
    CrossFadeInFixedTime(stateName, normalizedDuration * length);
}

// ---- inverse kinematics --------------------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    auto& g = goals_[static_cast<std::size_t>(goal)];
    g.position = position;
    // The flag makes GetIKPosition return this position until the next IK pass clears it. The
    // weight is separate and is not raised here.
    g.positionSet = true;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    auto& g = goals_[static_cast<std::size_t>(goal)];
    g.rotation = rotation.normalized();
    g.rotationSet = true;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    goals_[static_cast<std::size_t>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[static_cast<std::size_t>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

// Before a handler sets the goal this gives the bone's present position, so a handler can start
// from the current pose.
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const auto& g = goals_[static_cast<std::size_t>(goal)];
    if (g.positionSet) return g.position;
    if (Transform* bone = GetBoneTransform(BoneOf(goal))) return bone->position();
    return transform().position();
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    const auto& g = goals_[static_cast<std::size_t>(goal)];
    if (g.rotationSet) return g.rotation;
    if (Transform* bone = GetBoneTransform(BoneOf(goal))) return bone->rotation();
    return transform().rotation();
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    return goals_[static_cast<std::size_t>(goal)].positionWeight;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    return goals_[static_cast<std::size_t>(goal)].rotationWeight;
}

// The position stays from pass to pass; RunIKPass resets only the overall look-at weight.
void Animator::SetLookAtPosition(const Vector3& position) {
    lookAt_.position = position;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    lookAt_.weight = std::clamp(weight, 0.0f, 1.0f);
    lookAt_.body = std::clamp(bodyWeight, 0.0f, 1.0f);
    lookAt_.head = std::clamp(headWeight, 0.0f, 1.0f);
    lookAt_.eyes = std::clamp(eyesWeight, 0.0f, 1.0f);
    lookAt_.clamp = std::clamp(clampWeight, 0.0f, 1.0f);
}

void Animator::RunIKPass() {
    if (!isActiveAndEnabled() || IsDestroying()) return;
    // A controller can switch the pass off, but an animator without a controller still runs it.
    if (controller_ && !controller_->ikPass) return;
    for (auto& g : goals_) {
        // Handlers have to ask for their goals again in each pass; one that stops doing so lets go
        // of the limb.
        g.positionWeight = g.rotationWeight = 0;
        g.positionSet = g.rotationSet = false;
    }
    lookAt_.weight = 0;
    GameObject& object = gameObject();
    // Goes by index and reads the size again each round, because a handler may add or remove
    // components and so invalidate iterators.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        // A class that leaves OnAnimatorIK as the base's has nothing to do here.
        if (const detail::BehaviourClass* cls = detail::ClassOf(*c);
            cls && !(cls->overrides & detail::kAnimatorIKHook))
            continue;
        auto* b = detail::ComponentAs<Behaviour>(c);
        // The animator is a Behaviour on this object too and must not call itself.
        if (!b || b == this || !b->isActiveAndEnabled() || b->IsDestroying()) continue;
        b->OnAnimatorIK(0);
        if (!isActiveAndEnabled() || IsDestroying()) return;  // a handler switched the animator off
    }
}

// ---- bones ---------------------------------------------------------------------------------------

void Animator::SetBoneTransform(HumanBodyBones bone, Transform* t) {
    // LastBone is the size of bones_, so using it as an index would go past the end.
    if (bone == HumanBodyBones::LastBone) return;
    bones_[static_cast<std::size_t>(bone)] = Ref<Transform>(t);
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    if (bone == HumanBodyBones::LastBone) return nullptr;
    return bones_[static_cast<std::size_t>(bone)].get();
}

bool Animator::isHuman() const {
    // One assigned bone that still exists is enough, and the answer turns false when the last of
    // them is gone.
    return std::any_of(bones_.begin(), bones_.end(),
                       [](const Ref<Transform>& r) { return r.get() != nullptr; });
}

}  // namespace platform
