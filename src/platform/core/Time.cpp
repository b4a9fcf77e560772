/*
 * Forwards to the clock of the current Engine, looked up on each call, so no time value is kept
 * here. Setters write straight into that clock.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace platform {

namespace {
Engine::Clock& clock() {
    return Engine::Current().clock();
}
}  // namespace

float Time::deltaTime() {
    auto& engine = Engine::Current();
    return engine.InFixedStep() ? engine.clock().fixedDeltaTime : engine.clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN inputs all fail the comparison and become 0.0001, which keeps the
    // fixed step above zero.
    clock().fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f;
}
float Time::timeScale() {
    return clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    clock().timeScale = scale < 0 ? 0 : scale;
}
float Time::time() {
    // From 131072 seconds on, neighbouring floats are 1/64 s apart; timeAsDouble skips this
    // narrowing.
    return static_cast<float>(clock().time);
}
double Time::timeAsDouble() {
    return clock().time;
}
float Time::unscaledTime() {
    return static_cast<float>(clock().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return clock().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(clock().realtime);
}
float Time::fixedTime() {
    return static_cast<float>(clock().fixedTime);
}
int Time::frameCount() {
    return clock().frameCount;
}
float Time::maximumDeltaTime() {
    return clock().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    clock().maximumDeltaTime = seconds;
}

}  // namespace platform
