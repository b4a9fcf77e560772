#pragma once
// What the plugin's test buttons share: the manager type they drive and the click wiring. On the first
// frame a button takes the Button of its own object and adds OnButtonPress to its clicks; when destroyed
// it removes it again.
#include <string_view>

#include "1.ZentrikPlugin/Scripts/Managers/AdMobManager.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "1.ZentrikPlugin/Scripts/Others/AdEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

class AdTestButton : public platform::Behaviour {
  public:
    AdManagerType adManagerType = AdManagerType::Hybrid;
    platform::Ref<platform::Button> button;  // the button on this object, taken on the first frame

    void Start() override;
    void OnDestroy() override;
    virtual void OnButtonPress() = 0;

  protected:
    // className names the button in the warning written when its object has no Button.
    explicit AdTestButton(std::string_view className) : className_(className) {}

    // Makes request (called with the manager) of the manager adManagerType names; nothing for AppLovin.
    template <class Request>
    void RequestOfChosenManager(const Request& request) {
        switch (adManagerType) {
            case AdManagerType::Hybrid:
                request(*HybridAdManager::Instance());
                break;
            case AdManagerType::AdMob:
                request(*AdMobManager::Instance());
                break;
            case AdManagerType::AppLovin:
                break;
        }
    }

  private:
    std::string_view className_;
};
