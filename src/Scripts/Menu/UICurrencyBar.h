/*
 * Points the CurrencyBar base at the coin preference key and at this object's own text and image,
 * handed over as raw pointers.
 */
#pragma once
// The coin balance with its punches.
#include "Scripts/Menu/CurrencyBar.h"
#include "Scripts/PrefKeys.h"

class UICurrencyBar : public CurrencyBar {
  public:
    platform::Ref<platform::Text> CoinText;
    platform::Ref<platform::Image> coinBar;

  protected:
    std::string_view Key() const override { return PrefKeys::coin; }
    platform::Text* Label() const override { return CoinText.get(); }
    platform::Image* Bar() const override { return coinBar.get(); }
};
