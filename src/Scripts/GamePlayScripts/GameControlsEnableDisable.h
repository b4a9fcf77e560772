#pragma once
// Hides the on-screen controls when the child is caught and shows them again with the revival.
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"

class GameControlsEnableDisable : public platform::Behaviour {
  public:
    platform::Ref<View> gameControlsView;

    void OnEnable() override;
    void OnDisable() override;

    void GameControlsDisAble();
    void GameControlsEnable();
};
