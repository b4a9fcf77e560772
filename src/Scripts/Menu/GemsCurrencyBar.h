/*
 * Supplies CurrencyBar with the gems key, the label and the bar image through its overrides; the
 * pointers returned are borrowed from the Refs.
 */
#pragma once
// The gem balance with its punches.
#include "Scripts/Menu/CurrencyBar.h"
#include "Scripts/PrefKeys.h"

class GemsCurrencyBar : public CurrencyBar {
  public:
    platform::Ref<platform::Text> gemsText;
    platform::Ref<platform::Image> gemBar;

  protected:
    std::string_view Key() const override { return PrefKeys::gems; }
    platform::Text* Label() const override { return gemsText.get(); }
    platform::Image* Bar() const override { return gemBar.get(); }
};
