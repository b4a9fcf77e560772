#pragma once
// A view of the scene. It looks along its transform's forward (+Z), Y up. The main camera is the first
// enabled one on an object tagged "MainCamera"; others draw by depth, into the screen or into a named
// render target that a UI image shows (the minimap).
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/ui/Color.h"

namespace platform {

class Camera : public Behaviour {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f, farClipPlane = 500;
    Color backgroundColor{0.53f, 0.75f, 0.95f, 1};
    float depth = 0;  // draw order of several cameras, lowest first
    bool orthographic = false;
    float orthographicSize = 10;   // half the view height in world units
    std::string targetTexture;     // empty: the screen; a name: a render target a RawImage shows
    Vector2 targetSize{256, 256};  // pixels of the render target

    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    // Viewport points: x, y in 0..1 from the lower left, z the distance in front of the camera.
    // The aspect is the screen's (or the target's, for a camera drawing into a texture).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;  // pixels of the screen, origin lower left
    float aspect() const;

    // OpenGL conventions: the view looks down -Z, clip depth -1..1.
    Matrix4x4 viewMatrix() const;
    Matrix4x4 projectionMatrix(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
