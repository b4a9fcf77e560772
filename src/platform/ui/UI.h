#pragma once
// Pointer input and queries of the UI. Screen points are pixels with the origin at the lower-left
// corner, y up (the window front end flips its y). A press lands on the topmost raycast target under
// the pointer: the last drawn, i.e. the higher canvas sorting order, then later siblings, then children
// over parents; targets under a canvas group that does not block raycasts are skipped (input passes
// through to what is below). The press goes to the nearest active control (Selectable) on the hit
// object or above it; a click is a press and release on the same control while it is interactable.
// Whatever is hit takes the press, so an overlay without controls blocks the buttons under it.
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;

class UI {
  public:
    static Graphic* HitTest(Vector2 screenPoint);
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);  // topmost first

    static void PointerDown(Vector2 screenPoint);
    // Returns the control that was clicked, if any.
    static Selectable* PointerUp(Vector2 screenPoint);
    // Several pointers at once (fingers; the mouse is one more id). A press on a PointerHandler captures
    // that pointer for it (moves and the release follow it anywhere); any other press goes to the controls
    // as PointerDown(point) does, one pointer at a time. Unknown ids on move/up are ignored.
    static void PointerDown(int pointerId, Vector2 screenPoint);
    static void PointerMove(int pointerId, Vector2 screenPoint);
    static void PointerUp(int pointerId, Vector2 screenPoint);
    // Releases every pointer (focus lost: releases that happen while the window is away never arrive).
    static void CancelAllPointers();

    // Press and release at the same point.
    static Selectable* Click(Vector2 screenPoint);
    // Press and release at the centre of the element, through the hit test (so a cover blocks it).
    static Selectable* Tap(const RectTransform& element);

    static Vector2 screenSize();
    static void SetScreenSize(Vector2 pixels);

    // The focused control (an input field being edited), and typing into it.
    static Selectable* selected();
    static void TypeText(std::string_view utf8);

    // Canvases that draw as layers, bottom first (for the renderer).
    static std::vector<Canvas*> CanvasLayers();
};

}  // namespace platform
