#pragma once
// The root of a UI tree. A root canvas covers the screen in canvas units: the reference resolution
// scaled to the screen (matching width, height or a blend of both, as a screen-size scaler does).
// Canvases draw, and take pointer hits, in sortingOrder; nested canvases belong to their root's
// order unless overrideSorting is set.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 referenceResolution{1080, 1920};
    bool scaleWithScreenSize = true;  // false: one canvas unit is one screen pixel
    float matchWidthOrHeight = 0;     // 0 keeps the reference width, 1 the reference height
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // Sorting order this canvas draws with (its own, or its root's when it does not override).
    int effectiveSortingOrder() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Size of a root canvas in canvas units (the screen divided by the scale factor).
    Vector2 canvasSize() const;
    Vector2 screenSize() const;
    // Screen-space canvases take pointer input; world-space ones are drawn in the scene and do not.
    bool takesPointerInput() const;

    std::uint64_t registrationOrder() const { return registration_; }

  private:
    std::uint64_t registration_ = 0;
};

}  // namespace platform
