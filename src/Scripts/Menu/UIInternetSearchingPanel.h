#pragma once
// The searching panel: a spinning circle for a few seconds, then the connection check, which it reports
// through OnInternetFound or OnInternetNotFound.
#include "platform/core/Behaviour.h"
#include "platform/core/Notifier.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

class UIInternetSearchingPanel : public platform::Behaviour {
  public:
    platform::Ref<platform::Image> _searchingCircleImage;
    float _searchingTime = 3.0f;
    platform::Ref<platform::CanvasGroup> _canvasGroup;  // taken from its own object
    platform::Notifier<> OnInternetFound;
    platform::Notifier<> OnInternetNotFound;

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kQuarterTurnSeconds = 0.5f;

    void Initialize();
    void Show();
    void Hide();
    void CheckInternetConnection();
    void StartSearchingCircleImageTweening();
    void StopSearchingCircleImageTweening();
    void Destroy() {}

  private:
    platform::Routine CheckInternet();
    platform::Tween spin_;
    platform::Coroutine check_;
};
