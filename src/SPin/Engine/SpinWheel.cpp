/*
 * Turns a wheel object for a random time and reports the slice given by its final angle. Run
 * advances in kStep ticks, holding the spinning flag so that a second run ends at once. The flag
 * is cleared before reward is invoked, so listeners see an idle wheel.
 */
#include "SPin/Engine/SpinWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kStep = 0.01f;

// Clears the running flag however the run ends, also when its owner stops it halfway; a flag inside an owner
// that is gone is left alone.
struct SpinningFlag {
    platform::Ref<platform::Behaviour> owner;
    bool* flag;
    SpinningFlag(platform::Ref<platform::Behaviour> o, bool* f) : owner(std::move(o)), flag(f) {
        *flag = true;
    }
    ~SpinningFlag() {
        if (owner) *flag = false;
    }
    SpinningFlag(const SpinningFlag&) = delete;
    SpinningFlag& operator=(const SpinningFlag&) = delete;
};
}  // namespace

// At least one reward is assumed, which avoids dividing by zero; 8 rewards give 45 degrees each.
SpinWheel::SpinWheel(int n)
    : numberOfRewards(std::max(n, 1)), degrees(360.0f / static_cast<float>(std::max(n, 1))) {}

// A value below minTime is ignored, which keeps the random range in order.
void SpinWheel::setMaxTime(float t) {
    if (t >= minTime) maxTime = t;
}

void SpinWheel::setMinTime(float t) {
    if (t <= maxTime) minTime = t;
}

void SpinWheel::setSlowingTime(float t) {
    if (t < maxTime - minTime) timeToSlow = t;
}

// Whole-number division: 8 rewards give 45, then 22. An offset of zero stays zero.
void SpinWheel::setOffset() {
    if (offSet != 0) offSet = static_cast<float>((360 / numberOfRewards) / 2);
}

// Slices count from 1. With 8 slices, -30 becomes 330, which is 7.33 slices round, so the result
// is 8.
int SpinWheel::SliceForAngle(float zAngle, int slices) {
    float angle = std::fmod(zAngle, 360.0f);
    if (angle < 0) angle += 360.0f;
    const int slice = static_cast<int>(std::floor(angle / 360.0f * static_cast<float>(slices))) + 1;
    return std::clamp(slice, 1, slices);  // an angle read as exactly 360 would give one past the last
}

platform::Routine SpinWheel::Run(platform::Ref<platform::Behaviour> owner, SpinWheel* self) {
    if (!owner || self->spinning_) co_return;
    {
        SpinningFlag running(owner, &self->spinning_);
        const float r = platform::Random::Range(self->minTime, self->maxTime);
        float remaining = r;
        float passed = 0;
        while (true) {
            co_await platform::WaitForSeconds{kStep};
            // Checked before self is touched again, because the wheel may live inside an owner
            // that vanished during the wait.
            if (!owner) co_return;
            remaining -= kStep;
            passed += kStep;
            const float slow = self->timeToSlow;
            // Speed climbs towards full, then falls over the last slow seconds. With r 6 and slow
            // 2, the factor is 0.5 both at 2 seconds passed and at 1 remaining.
            const float factor = remaining > slow ? passed / (r - slow) : remaining / slow;
            if (auto* wheel = self->go.get())
                wheel->transform().Rotate(platform::Vector3(0, 0, self->speed * std::max(factor, 0.0f)));
            if (remaining <= 0) break;
        }
    }
    auto* wheel = self->go.get();
    const float z = wheel ? wheel->transform().localEulerAngles().z : 0.0f;
    self->reward.Invoke(SliceForAngle(z, self->numberOfRewards));
}
