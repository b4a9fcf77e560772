#pragma once
// The ads as the simulated SDKs serve them: a shown full-screen ad covers the screen with its network,
// format and unit id, a countdown and, once the countdown is over, a close button (a rewarded ad's
// reward then follows the sandbox's setting for the unit); banners and MRECs are drawn where the
// plugin placed them, while they are visible.
#include "platform/math/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

class UiRenderer;

class AdOverlay {
  public:
    // Draws over everything else (after the UI) on a width x height screen.
    static void Draw(UiRenderer& ui, int width, int height);
    // True while a full-screen ad takes every pointer.
    static bool Covering();
    // A tap on the screen while an ad covers it: the close button closes (once closable), elsewhere
    // counts as a click on the ad. Returns whether the overlay took the tap.
    static bool Tap(Vector2 screenPoint, int width, int height);
    // Where the close button is drawn (for tests and taps).
    static Rect CloseButtonRect(int width, int height);
    // A banner or MREC placement's rect on this screen (dp of the simulated screen scaled to fit).
    static Rect PlacementRect(int xDp, int yDp, int widthDp, int heightDp, int width, int height);
};

}  // namespace platform
