#pragma once
// Frame time as the engine's clock sees it. "Real time" is the engine's unscaled clock, which the app
// advances from the wall clock and tests advance by hand.
namespace platform {

class Time {
  public:
    static float deltaTime();  // scaled; the fixed step inside FixedUpdate
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();  // scaled seconds since start
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static float fixedTime();
    static int frameCount();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace platform
