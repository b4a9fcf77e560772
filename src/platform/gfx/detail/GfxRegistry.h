#pragma once
// The looks of the loaded scenes: enabled renderers, cameras and lights, in the order they were enabled
// (renderers swap-remove, so their order is not kept).
#include <vector>

#include "platform/core/EngineService.h"

namespace platform {
class MeshRenderer;
class Camera;
class Light;
}  // namespace platform

namespace platform::detail {

class GfxRegistry : public EngineService {
  public:
    FrameOrder Order() const override { return FrameOrder::Graphics; }
    static GfxRegistry& Get();
    static GfxRegistry* Find();

    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(Camera& c) { cameras_.push_back(&c); }
    void Remove(Camera& c);
    void Add(Light& l) { lights_.push_back(&l); }
    void Remove(Light& l);

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }

  private:
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
};

}  // namespace platform::detail
