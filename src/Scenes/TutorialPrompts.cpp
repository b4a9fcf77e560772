/*
 * Builds the tutorial prompts under one full-screen root that carries the Tutorials component, and
 * stores each prompt in a field of that component, which can then show it by reference. A prompt
 * is switched off once its parts are in place. Two objects may live outside the root: the hand,
 * which prefers the canvas's own button as parent, and the camera object, which has no parent.
 */
#include "Scenes/TutorialPrompts.h"

#include <string>

#include "Scenes/UiBuilder.h"
#include "Scripts/Tutorial/Tutorials.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scenes {

using platform::GameObject;
using platform::Transform;

namespace {

// Returns the same object, so hiding and storing a prompt fit in one assignment. Children vanish
// with it, so a container needs only one call.
GameObject& Hidden(GameObject& object) {
    object.SetActive(false);
    return object;
}

// The caption is a sibling of the arrow, not its child, so it stays upright when the arrow is
// rotated. It sits 120 lower: an arrow at y -40 has its caption at y -160, which leaves 10 units
// between the two boxes.
GameObject& Arrow(const std::string& name, Transform& parent, platform::Vector2 pos, float angle,
                  const std::string& caption) {
    auto& image = ui::MakeImage(name, parent, pos, {160, 160}, "tutorial_arrow");
    image.raycastTarget = false;
    image.transform().SetLocalEulerAngles({0, 0, angle});
    if (!caption.empty()) ui::MakeLabel(name + "Text", parent, {pos.x, pos.y - 120}, {520, 60}, caption, 38);
    return image.gameObject();
}

}  // namespace

Tutorials& BuildTutorialPrompts(Transform& canvas) {
    auto& root = ui::FullScreen("TutorialPrompts", canvas);
    auto& tutorials = root.AddComponent<Tutorials>();
    auto& t = root.transform();

    // A card, not a cover, above the warm-up's countdown and clear of the banner at the bottom: the controls
    // around it keep working while it is up.
    auto& card = ui::MakeImage("TutorialMainPanel", t, {0, 390}, {820, 230}, "popup_card");
    ui::MakeLabel("TutorialWelcomeTitle", card.transform(), {-120, 55}, {560, 70}, "Welcome to Wobblecrest!",
                  44);
    ui::MakeLabel("TutorialWelcomeText", card.transform(), {-120, -35}, {560, 100},
                  "Collect the sodas, bring them to the fridge,\nand don't let the grown-up see you!", 28);
    tutorials.gotItButton =
        &ui::MakeButton("TutorialGotItButton", card.transform(), {270, 0}, {220, 100}, "btn_green", "Got it");
    tutorials.mainPanel = &Hidden(card.gameObject());

    // Move up with the stick (bottom left), then look around (the right half).
    auto& upArrow = ui::Element("TutorialUpArrow", t, {0, 0}, {0, 0});
    Arrow("TutorialUpArrowImage", upArrow.transform(), {-700, -40}, 0, "Push the stick to walk");
    tutorials.upArrow = &Hidden(upArrow);
    auto& rightArrow = ui::Element("TutorialRightArrow", t, {0, 0}, {0, 0});
    Arrow("TutorialRightArrowImage", rightArrow.transform(), {420, 0}, -90, "Swipe here to look around");
    tutorials.rightArrow = &Hidden(rightArrow);
    auto& direction = ui::Element("TutorialDirectionArrows", t, {0, 0}, {0, 0});
    Arrow("TutorialDirectionArrowLeft", direction.transform(), {-160, 330}, 90, "");
    Arrow("TutorialDirectionArrowRight", direction.transform(), {160, 330}, -90, "");
    ui::MakeLabel("TutorialDirectionText", direction.transform(), {0, 330}, {300, 60}, "Find the sodas", 38);
    tutorials.directionArrows = &Hidden(direction);

    // The hand sits on the disguise button so it moves with it.
    Transform* shapeButton = ui::FindDeep(canvas, "ShapeButton");
    // The button must be on the canvas before this runs. If it is not found, the hand falls back
    // to a fixed place under the root, and shapeChangeButton is not assigned.
    auto& hand = ui::MakeImage("TutorialShapeHand", shapeButton ? *shapeButton : t,
                               shapeButton ? platform::Vector2{50, -60} : platform::Vector2{530, -380},
                               {140, 140}, "tutorial_hand");
    hand.raycastTarget = false;
    tutorials.shapeChangeTutHand = &Hidden(hand.gameObject());
    if (shapeButton) tutorials.shapeChangeButton = shapeButton->gameObject().GetComponent<platform::Button>();

    tutorials.virtualCamera = &Hidden(GameObject::Create("TutorialVirtualCamera"));
    return tutorials;
}

}  // namespace Scenes
