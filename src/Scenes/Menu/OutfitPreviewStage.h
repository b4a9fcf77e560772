#pragma once
// The outfit shop's 3D preview: the child's rig on a turntable, away from anything else in the menu, filmed
// by its own camera into a texture that the shop's stage image shows. The bands the band page puts on hang
// on the rig's hat slot and the disguises of the shape page stand on the turntable, built with the same
// looks as in the levels. Each shop slot's icon is the same look filmed on a little set of its own. A camera
// draws only while the image showing it is on screen.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class Camera;
class CharacterRig;
class GameObject;
class Transform;
}  // namespace platform

class OutfitPreviewStage : public platform::Behaviour {
  public:
    static constexpr const char* kTexture = "outfit_preview";

    platform::Ref<platform::Camera> camera;
    platform::Ref<platform::GameObject> stageImage;  // the UI element showing the texture
    platform::Ref<platform::Transform> turntable;
    float turnSpeed = 30;  // degrees per second

    struct Parts {
        OutfitPreviewStage* stage = nullptr;
        platform::GameObject* character = nullptr;  // the rig's root: hidden on the shape page
        platform::CharacterRig* rig = nullptr;
        platform::Transform* props = nullptr;  // where the disguise previews stand
    };
    // Builds the set and a RawImage filling stageUi that shows it.
    static Parts Build(platform::Transform& stageUi);

    enum class Icon { Band, Disguise };
    // A RawImage filling iconUi that shows look index of that kind, on its own set filmed by this stage's
    // n-th icon camera.
    void AddIcon(platform::Transform& iconUi, Icon kind, int index);

    void LateUpdate() override;

  private:
    struct Shot {
        platform::Ref<platform::Camera> camera;
        platform::Ref<platform::GameObject> image;
    };
    std::vector<Shot> icons_;
    static platform::GameObject& Screen(platform::Transform& ui, const std::string& texture, float inset);
    static bool OnScreen(const platform::GameObject* image);
};
