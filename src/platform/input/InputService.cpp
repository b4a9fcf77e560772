/*
 * Turns queued device events, virtual controls and scripts into one input state per frame. Feeds
 * only append to pending_; Sync, called by the reads and at the end of the frame, applies the
 * events of earlier frames, then plays the scripts, then smooths the keyboard axes, and does so
 * once per frame number. A key or button is a Switch that records who holds it and the frames of
 * its last press and release, which the Down and Up reads compare with syncedFrame_. Virtual axis
 * values bypass the queue and are merged in when an axis is read.
 */
#include "platform/input/InputService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// A moment set at 2 s still counts as reached when the summed clock shows 1.9999995.
constexpr double kTimeTolerance = 1e-6;  // frame times add up in floating point

bool ValidKey(KeyCode key) {
    return key != KeyCode::None && key < KeyCode::Count;
}
}  // namespace

// ---- feeding ---------------------------------------------------------------------------------------

void InputService::Push(Event e) {
    // Overwrites the frame the callers pass as 0; Sync relies on this stamp to tell old events
    // from new.
    e.frame = Time::frameCount();
    pending_.push_back(e);
}

void InputService::FeedKey(KeyCode key, bool down) {
    // Bad keys are dropped here because Apply uses the code as an index without checking it.
    if (ValidKey(key)) Push({Event::Key, kKeyboard, down, static_cast<int>(key), 0, 0, 0});
}

void InputService::SetVirtualKey(KeyCode key, bool held) {
    if (ValidKey(key)) Push({Event::Key, kVirtual, held, static_cast<int>(key), 0, 0, 0});
}

void InputService::FeedMouseMove(float dx, float dy) {
    if (std::isfinite(dx) && std::isfinite(dy)) Push({Event::Move, kKeyboard, false, 0, dx, dy, 0});
}

void InputService::FeedMouseButton(int button, bool down) {
    if (button >= 0 && button < kMouseButtons) Push({Event::Button, kKeyboard, down, button, 0, 0, 0});
}

void InputService::FeedMousePosition(float x, float y) {
    if (std::isfinite(x) && std::isfinite(y)) Push({Event::Position, kKeyboard, false, 0, x, y, 0});
}

void InputService::SetVirtualAxis(std::string_view axis, float value) {
    if (!std::isfinite(value)) return;
    // The map compares string_views directly, so a std::string is built only the first time a name
    // is set.
    if (auto it = virtualAxes_.find(axis); it != virtualAxes_.end()) {
        it->second = value;
    } else {
        virtualAxes_.emplace(std::string(axis), value);
    }
}

float InputService::VirtualAxis(std::string_view axis) const {
    auto it = virtualAxes_.find(axis);
    return it == virtualAxes_.end() ? 0.0f : it->second;
}

void InputService::ClearVirtualAxes() {
    // Values go to 0 but the names stay, so Known still finds these axes and reading them logs no
    // error.
    for (auto& [name, value] : virtualAxes_) value = 0;
}

void InputService::RunScript(InputScript script) {
    RunningScript running;
    // Sized before the script is moved from; presses[i] holds the progress of the script's i-th
    // key press.
    running.presses.resize(script.keyPresses().size());
    running.script = std::move(script);
    running.start = Time::unscaledTimeAsDouble();
    running.startFrame = Time::frameCount();
    scripts_.push_back(std::move(running));
}

void InputService::StopScripts() {
    // Only marked here: the next RunScripts releases the keys still down, so they get a proper Up
    // frame, and then erases the scripts.
    for (auto& s : scripts_) s.stopped = true;
    scriptedAxes_.clear();
}

void InputService::ResetInputAxes() {
    // Applies events queued in earlier frames first, since the queue is about to be emptied.
    Sync();
    // Keys let go of while the window was away never send their release; drop every hold except the
    // scripted ones, which a running script still owns.
    const int next = Time::frameCount() + 1;
    // Position events survive, as they say where the pointer is and hold nothing down.
    std::erase_if(pending_, [](const Event& e) { return e.kind != Event::Position; });
    // The holds end at once, but Up is dated to the next frame because this one may already have
    // been read: a reset in frame 10 gives GetKeyUp in frame 11.
    for (auto& k : keys_) SetHeld(k, kKeyboard | kVirtual, false, next);
    for (auto& b : buttons_) SetHeld(b, kKeyboard, false, next);
    horizontal_ = {};
    vertical_ = {};
    mouseDelta_ = {0, 0};
    ClearVirtualAxes();
}

// ---- frame state -----------------------------------------------------------------------------------

void InputService::SetHeld(Switch& s, std::uint8_t source, bool held, int frame) {
    // heldBy has one bit per source, and only the change between none and some counts as a press
    // or release. With keyboard and virtual both holding (1 | 2 = 3), letting go of the keyboard
    // leaves 2 and sets no upFrame.
    const bool before = s.heldBy != 0;
    s.heldBy = held ? (s.heldBy | source) : (s.heldBy & ~source);
    const bool after = s.heldBy != 0;
    if (!before && after) s.downFrame = frame;
    if (before && !after) s.upFrame = frame;
}

// A press and release fed in the same frame both take effect: fed in frame 7, they set downFrame
// and upFrame to 8, so Down and Up read true there while GetKey reads false.
void InputService::Apply(const Event& e, int visibleFrame) {
    switch (e.kind) {
        case Event::Key:
            SetHeld(keys_[static_cast<std::size_t>(e.code)], e.source, e.down, visibleFrame);
            break;
        case Event::Button:
            SetHeld(buttons_[static_cast<std::size_t>(e.code)], e.source, e.down, visibleFrame);
            break;
        case Event::Move:
            // Motions add up over the frame, whereas for positions the last one wins.
            mouseDelta_ += Vector2(e.x, e.y);
            break;
        case Event::Position:
            mousePosition_ = Vector3(e.x, e.y, 0);
            break;
    }
}

void InputService::Sync() {
    const int frame = Time::frameCount();
    // Makes repeated reads cheap and keeps smoothing from advancing twice in a frame.
    if (frame == syncedFrame_) return;
    mouseDelta_ = {0, 0};
    // What arrived before this frame began takes effect now; what arrives during it waits a frame.
    std::size_t kept = 0;
    for (const Event& e : pending_) {
        if (e.frame >= frame) {
            // Compacts in place; kept never passes the element being read, so no unread event is
            // overwritten.
            pending_[kept++] = e;
        } else {
            // Motion fed in frame 5 and first seen in frame 8 is dropped so the look does not
            // jump. Key and button events are still applied then, or a key could stay held after
            // its release.
            if (e.frame + 1 < frame && e.kind == Event::Move) continue;  // motion of a frame nobody read
            Apply(e, e.frame + 1);
        }
    }
    pending_.resize(kept);
    // Must run before Smooth, because a scripted D or W drives the keyboard axes through Held.
    RunScripts(frame);
    const float dt = Time::unscaledDeltaTime();
    Smooth(horizontal_, KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow, dt);
    Smooth(vertical_, KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow, dt);
    // Set last, so nothing called above may use the public reads: they would enter Sync again
    // without end.
    syncedFrame_ = frame;
}

void InputService::RunScripts(int frame) {
    scriptedAxes_.clear();
    const double now = Time::unscaledTimeAsDouble();
    auto hold = [&](KeyCode key, bool down) {
        Switch& s = keys_[static_cast<std::size_t>(key)];
        // Counts overlapping scripted presses of one key: if two are down, the first release takes
        // the count from 2 to 1 and the key stays held.
        s.scriptHolds = std::max(0, s.scriptHolds + (down ? 1 : -1));
        SetHeld(s, kScript, s.scriptHolds > 0, frame);
    };
    for (auto& running : scripts_) {
        const auto& presses = running.script.keyPresses();
        if (running.stopped) {
            // Only presses in phase Down added to the count, so only they may be taken off it.
            for (std::size_t i = 0; i < presses.size(); ++i)
                if (running.presses[i].phase == RunningScript::Press::Down) hold(presses[i].key, false);
            continue;
        }
        if (running.startFrame >= frame) continue;  // starts counting with the next frame
        const double elapsed = now - running.start;
        for (const auto& h : running.script.axisHolds()) {
            // The start is included and the end is not, so back-to-back holds 1 to 3 and 3 to 5
            // never overlap.
            if (elapsed < h.from - kTimeTolerance || elapsed >= h.to - kTimeTolerance) continue;
            // When holds on the same axis overlap, the larger magnitude wins and a tie keeps the
            // earlier one.
            auto [it, added] = scriptedAxes_.try_emplace(h.axis, h.value);
            if (!added && std::abs(h.value) > std::abs(it->second)) it->second = h.value;
        }
        bool allDone = true;
        for (std::size_t i = 0; i < presses.size(); ++i) {
            auto& state = running.presses[i];
            // Tests "reached", not "equal", so a press is not missed when a long frame steps over
            // its moment.
            if (state.phase == RunningScript::Press::Waiting && elapsed >= presses[i].at - kTimeTolerance) {
                hold(presses[i].key, true);
                state.phase = RunningScript::Press::Down;
                state.downFrame = frame;
            }
            // The frame test keeps the key down for at least one frame. For a press at 2 for 0.5,
            // a jump from 1.9 s to 2.6 s presses now and releases on the next frame.
            if (state.phase == RunningScript::Press::Down && frame > state.downFrame &&
                elapsed >= presses[i].at + presses[i].hold - kTimeTolerance) {
                hold(presses[i].key, false);
                state.phase = RunningScript::Press::Done;
            }
            allDone = allDone && state.phase == RunningScript::Press::Done;
        }
        // A script with no key presses starts out as allDone, so duration() is what keeps its axis
        // holds running.
        if (allDone && elapsed >= running.script.duration() - kTimeTolerance) running.stopped = true;
    }
    // Erased after the loop, which still holds references into scripts_.
    std::erase_if(scripts_, [](const RunningScript& s) { return s.stopped; });
}

void InputService::Smooth(KeyAxis& axis, KeyCode positive, KeyCode positiveAlt, KeyCode negative,
                          KeyCode negativeAlt, float dt) {
    // Opposite keys cancel to 0, and holding both D and the right arrow still gives 1.
    const float target =
        float(Held(positive) || Held(positiveAlt)) - float(Held(negative) || Held(negativeAlt));
    axis.raw = target;
    if (target != 0) {
        // From 0.6 with the opposite key pressed and dt 0.1, the value drops to 0 and then moves
        // to -0.3, without first sliding back through 0.6.
        if (axis.value != 0 && (axis.value > 0) != (target > 0)) axis.value = 0;  // reversal snaps
        axis.value = Mathf::MoveTowards(axis.value, target, kKeyAxisSensitivity * dt);
    } else {
        axis.value = Mathf::MoveTowards(axis.value, 0, kKeyAxisGravity * dt);
    }
}

void InputService::OnEndOfFrame() {
    // Covers frames in which nothing read input, so smoothing and scripts advance all the same.
    Sync();
}

// ---- reading ---------------------------------------------------------------------------------------

InputService::Switch* InputService::KeySwitch(KeyCode key) {
    return ValidKey(key) ? &keys_[static_cast<std::size_t>(key)] : nullptr;
}

bool InputService::Held(KeyCode key) const {
    // Indexes without a check, so pass only real keys; Smooth uses fixed ones.
    return keys_[static_cast<std::size_t>(key)].heldBy != 0;
}

bool InputService::Known(std::string_view axis) const {
    // Looks at all holds of the listed scripts, not just the active ones, so an axis outside its
    // time span reads 0 without an error.
    if (virtualAxes_.contains(axis)) return true;
    for (const auto& running : scripts_)
        for (const auto& h : running.script.axisHolds())
            if (h.axis == axis) return true;
    return false;
}

float InputService::Combine(std::string_view axis, float device) {
    // The comparisons are strict, so a tie keeps the earlier source: device 0.5 against virtual
    // -0.5 gives 0.5, against -0.8 it gives -0.8.
    float best = device;
    if (auto it = virtualAxes_.find(axis); it != virtualAxes_.end() && std::abs(it->second) > std::abs(best))
        best = it->second;
    if (auto it = scriptedAxes_.find(axis);
        it != scriptedAxes_.end() && std::abs(it->second) > std::abs(best))
        best = it->second;
    return best;
}

float InputService::GetAxis(std::string_view axis) {
    Sync();
    if (axis == "Horizontal") return Combine(axis, horizontal_.value);
    if (axis == "Vertical") return Combine(axis, vertical_.value);
    // Only the two movement axes are smoothed; the others read the same either way.
    return GetAxisRaw(axis);
}

float InputService::GetAxisRaw(std::string_view axis) {
    Sync();
    if (axis == "Horizontal") return Combine(axis, horizontal_.raw);
    if (axis == "Vertical") return Combine(axis, vertical_.raw);
    if (axis == "Mouse X") return Combine(axis, mouseDelta_.x * kMouseSensitivity);
    if (axis == "Mouse Y") return Combine(axis, mouseDelta_.y * kMouseSensitivity);
    if (Known(axis)) return Combine(axis, 0);
    // insert reports true only for a new name, so each unknown axis is logged once and not every
    // frame.
    if (reportedUnknown_.insert(std::string(axis)).second)
        Debug::LogError("Input axis '" + std::string(axis) + "' is not set up; it reads 0");
    return 0;
}

bool InputService::GetKey(KeyCode key) {
    Sync();
    const Switch* s = KeySwitch(key);
    return s && s->heldBy != 0;
}

bool InputService::GetKeyDown(KeyCode key) {
    Sync();
    const Switch* s = KeySwitch(key);
    // Sync has just run, so syncedFrame_ is the current frame.
    return s && s->downFrame == syncedFrame_;
}

bool InputService::GetKeyUp(KeyCode key) {
    Sync();
    const Switch* s = KeySwitch(key);
    return s && s->upFrame == syncedFrame_;
}

bool InputService::GetMouseButton(int button) {
    Sync();
    // The range test comes first and guards the index; an unknown button reads false.
    return button >= 0 && button < kMouseButtons && buttons_[std::size_t(button)].heldBy != 0;
}

bool InputService::GetMouseButtonDown(int button) {
    Sync();
    return button >= 0 && button < kMouseButtons && buttons_[std::size_t(button)].downFrame == syncedFrame_;
}

bool InputService::GetMouseButtonUp(int button) {
    Sync();
    return button >= 0 && button < kMouseButtons && buttons_[std::size_t(button)].upFrame == syncedFrame_;
}

Vector3 InputService::mousePosition() {
    Sync();
    return mousePosition_;
}

bool InputService::anyKey() {
    Sync();
    // Any source counts, so scripted and virtual keys show up here, and mouse buttons as well.
    for (const auto& k : keys_)
        if (k.heldBy) return true;
    for (const auto& b : buttons_)
        if (b.heldBy) return true;
    return false;
}

bool InputService::anyKeyDown() {
    Sync();
    for (const auto& k : keys_)
        if (k.downFrame == syncedFrame_) return true;
    for (const auto& b : buttons_)
        if (b.downFrame == syncedFrame_) return true;
    return false;
}

}  // namespace platform
