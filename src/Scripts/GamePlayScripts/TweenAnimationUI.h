#pragma once
// Replays a panel's configured tween animations from the start every time the panel is shown.
#include <vector>

#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/TweenAnimation.h"

class TweenAnimationUI : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::TweenAnimation>> tweenAnimation;
    platform::Ref<View> UiPanelView;

    void Start() override;
    void OnDestroy() override;

  private:
    void OnShown();
};
