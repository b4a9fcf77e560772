#pragma once
// The fades the menu's popups share: a fade of a whole group that ends by letting input through or not,
// and the "blip" that brings a card in with a short flicker.
#include "platform/ui/CanvasGroup.h"

class PopupFades {
  public:
    // Fades to alpha over seconds (linear); blocksRaycasts is set at the end when blocksAtEnd is false,
    // at once when it is true. Earlier fades of the group are stopped first.
    static void Fade(platform::CanvasGroup& group, float alpha, float seconds, bool blocksAtEnd,
                     float delay = 0);
    // Opacity 0 and blocking at once; after delay, loops yoyo half-cycles of loopSeconds towards 1 (an even
    // count ends at 0), then a fade of fadeSeconds to 1.
    static void Blip(platform::CanvasGroup& group, int loops, float loopSeconds, float fadeSeconds,
                     float delay);
};
