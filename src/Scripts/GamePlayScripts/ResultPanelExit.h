#pragma once
// The way back to the menu from a level's result panel (won or lost): the "no thanks" text that grows in,
// the loading screen shown between the banner swaps, and the menu load once the wait is over.
#include "Scripts/UIViewHandler/View.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Text.h"

class ResultPanelExit {
  public:
    static void GrowNoThanksText(const platform::Ref<platform::Text>& text);
    // Stops the pointer hint and shows the loading screen; the caller loads the menu later with Finish.
    static void Begin(const platform::Ref<platform::Animation>& pointerAnim,
                      const platform::Ref<View>& loadingScreen);
    static void Finish();
};
