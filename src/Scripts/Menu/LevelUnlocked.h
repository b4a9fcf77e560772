#pragma once
// The buttons of the three locked modes: each is unlocked for good by watching its number of rewarded
// videos on it (reaching or passing the number unlocks, also a count saved before the number was lowered),
// after which the same button starts the mode.
#include <array>
#include <string>

#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticle.h"

class LevelUnlocked : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> level2LockedPanel, level3LockedPanel, level4LockedPanel;
    int totalAdsToWatch2 = 2, totalAdsToWatch3 = 3, totalAdsToWatch4 = 4;
    int adIndex2 = 0, adIndex3 = 0, adIndex4 = 0;
    platform::Ref<platform::Text> level2Price, level3Price, level4Price;
    platform::Ref<platform::Text> adIndexText2, adIndexText3, adIndexText4;
    platform::Ref<View> loadingPanel;
    platform::Ref<platform::UIParticle> levelUnlockParticle;
    platform::Ref<View> insufficientPanel;
    platform::Ref<platform::Text> gemsText;
    platform::Ref<platform::Button> insufficientGemsCloseBtn, getGemsButton;
    std::string level2Scene = "Parkour", level3Scene = "Beach", level4Scene = "Valentine";
    float sceneDelay = 4.0f;
    std::int32_t insufficientGemsGrant = 5;

    void Awake() override;
    void Start() override;

    void UnlockItemWithVideoAdLevel2();
    void UnlockItemWithVideoAdLevel3();
    void UnlockItemWithVideoAdLevel4();
    void UnlockLevel2();
    void UnlockLevel3();
    void UnlockLevel4();
    void GetGemsWithVideoAd();
    void InsufficientGems();
    void PanelClose();
    void ShowInterstitialAd(const std::string& name);

    // Whether the mode (2, 3 or 4) is unlocked.
    static bool IsUnlocked(int mode);

  private:
    struct Mode {
        int number;
        int LevelUnlocked::*adIndex;
        int LevelUnlocked::*total;
        platform::Ref<platform::GameObject> LevelUnlocked::*lockedPanel;
        platform::Ref<platform::Text> LevelUnlocked::*priceText;
        platform::Ref<platform::Text> LevelUnlocked::*adIndexText;
        std::string LevelUnlocked::*scene;
        void (LevelUnlocked::*completion)();
    };
    static const std::array<Mode, 3> kModes;
    static const Mode& ModeOf(int number);

    void Press(const Mode& mode);
    void AdWatched(const Mode& mode);
    void Unlock(const Mode& mode);
    platform::Routine SceneDelay(std::string scene);
};
