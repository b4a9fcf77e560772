#pragma once
// What the coin and gem bars share: the balance written into the label, a punch of the label when it was
// refreshed, and a punch of the bar with the collect sound when currency arrived. A punch does not restart
// while one of its kind runs.
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CurrencyBar : public platform::Behaviour {
  public:
    bool isCurrencyTextAnimationCompleted = true;  // no text punch running
    bool isCurrencyAddedAnimationPlaying = false;  // the bar punch runs

    void SetCurrency();
    void PlayCurrencyUpdatedAnimation();
    void PlayCurrencyAddedAnimation();
    void PlaySound();

  protected:
    virtual std::string_view Key() const = 0;
    virtual platform::Text* Label() const = 0;
    virtual platform::Image* Bar() const = 0;
};
