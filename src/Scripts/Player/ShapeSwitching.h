#pragma once
// The disguise: one button swaps the child's model for the prop chosen in the shape shop and back.
#include <string>
#include <vector>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/Image.h"

class ShapeSwitching : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onShapeChange;
    static inline platform::StaticEvent onOriginalShape;

    std::vector<platform::Ref<platform::GameObject>> shapesSwitching;
    std::vector<std::string> shapesSwitchingSprite;
    platform::Ref<platform::GameObject> character;
    bool isCharacter = true;
    bool isShape = false;
    platform::Ref<platform::ParticleSystem> powerUp;
    std::string characterSprite;
    platform::Ref<platform::Image> shapeSprites;

    void Start() override;
    void ShapeChangeButton();

    // The equipped shape index, read afresh; a stored index outside the shapes reads as 0 (logged once).
    int EquippedShape();

  private:
    platform::GameObject* Shape(int index) const;
    std::string Sprite(int index) const;
    bool loggedBadIndex_ = false;
};
