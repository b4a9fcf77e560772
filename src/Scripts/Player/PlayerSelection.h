#pragma once
// The offer at level start of other children to play with: each costs a rewarded video, for this level
// only. A chosen child replaces the default model and drives the movement, the reactions and the
// disguise; declining keeps the default child. Either way the in-level interface and controls appear.
#include <vector>

#include "Scripts/Player/Player.h"
#include "Scripts/Player/ShapeSwitching.h"
#include "Scripts/UIViewHandler/View.h"
#include "TPS/Tps/TpsMovement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class PlayerSelection : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::GameObject>> babiesSelection;
    int selectedIndex = 0;
    platform::Ref<platform::GameObject> defaultCharacter;
    platform::Ref<platform::GameObject> characterSelectionPanel;
    platform::Ref<ShapeSwitching> shapeSwitching;  // may be empty
    platform::Ref<View> controls;
    platform::Ref<platform::GameObject> mainCanvas;
    platform::Ref<TpsMovement> tpsMovement;
    platform::Ref<Player> player;

    void SelectionBabies(int index);
    void NoThanksButton();
    void UnlockCharacter();

  private:
    void ShowLevelInterface();
};
