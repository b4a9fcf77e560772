/*
 * Builds the buttons and panels of the level scenes from plain images and labels. Panel returns
 * the view and passes the card back through a pointer, for the caller to fill. Both button
 * functions put the Button on the drawn object itself, so its Image or Text can be fetched from
 * there.
 */
#include "Scenes/Level/LevelUi.h"

#include <algorithm>

#include "Scripts/UIViewHandler/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace Scenes::LevelUi {

Button& PushButton(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                   const std::string& sprite, const std::string& caption, Vector2 anchor) {
    Image& image = ui::MakeImage(name, parent, pos, size, sprite, anchor);
    auto& button = image.gameObject().AddComponent<Button>();
    if (!caption.empty()) {
        auto& label = ui::FullScreen(name + "Label", image.transform()).AddComponent<Text>();
        label.fontSize = 44;
        label.alignment = TextAnchor::MiddleCenter;
        // The caption covers the whole button, so it leaves touches to the image below.
        label.raycastTarget = false;
        label.SetText(caption);
    }
    return button;
}

Button& TextButton(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                   const std::string& caption, int fontSize) {
    Text& label = ui::MakeLabel(name, parent, pos, size, caption, fontSize);
    // There is no image here, so the label itself must catch the touches.
    label.raycastTarget = true;
    return label.gameObject().AddComponent<Button>();
}

View& Panel(const std::string& name, Transform& parent, Vector2 cardSize, Transform** card,
            const std::string& title, bool clearOfMrec) {
    GameObject& root = ui::FullScreen(name, parent);
    root.AddComponent<CanvasGroup>();
    auto& view = root.AddComponent<View>();
    view.viewID = name;
    auto& backdrop = ui::FullScreen(name + "Backdrop", root.transform()).AddComponent<Image>();
    backdrop.color = Color(0, 0, 0, 0.55f);
    Transform* holder = &root.transform();
    if (clearOfMrec) {
        const float top = kMrecBottom - kAdGap, bottom = kBannerTop + kAdGap;
        // Only ever shrinks: with 600 units free, a card 720 high gets about 0.83, while one 520
        // high stays at 1.
        const float fit = std::min(1.0f, (top - bottom) / cardSize.y);
        GameObject& frame = ui::Element(name + "Frame", root.transform(), {0, (top + bottom) / 2}, cardSize);
        // The fit is set on the frame, not the card, so a caller can animate the card's scale
        // without losing it.
        frame.transform().SetLocalScale(Vector3(fit, fit, 1));
        holder = &frame.transform();
    }
    Image& cardImage = ui::MakeImage(name + "Card", *holder, {0, 0}, cardSize, "panel_card");
    if (!title.empty())
        ui::MakeLabel(name + "Title", cardImage.transform(), {0, cardSize.y / 2 - 90}, {cardSize.x - 80, 110},
                      title, 72);
    if (card) *card = &cardImage.transform();
    return view;
}

}  // namespace Scenes::LevelUi
