#pragma once
// The splash screen: fills its loading bar and keeps the launch bookkeeping (first launch, the rate-us
// request of every later launch, the mode-unlock markers).
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

class Splash : public platform::Behaviour {
  public:
    static constexpr float kFillSeconds = 3.0f;
    platform::Ref<platform::Image> fillBar;

    void Start() override;
    void SplashStart();
};
