#include "Scenes/Level/LevelUi.h"

#include "Scripts/UIViewHandler/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace Scenes::LevelUi {

platform::Canvas& Canvas(const std::string& name, int sortingOrder) {
    auto& go = GameObject::Create(name);
    auto& canvas = go.AddComponent<platform::Canvas>();
    canvas.referenceResolution = {1920, 1080};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

GameObject& Element(const std::string& name, Transform& parent, Vector2 pos, Vector2 size, Vector2 anchor) {
    auto& go = GameObject::Create(name, &parent);
    auto& rt = RectTransform::Of(go);
    rt.anchorMin = anchor;
    rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return go;
}

GameObject& Stretched(const std::string& name, Transform& parent) {
    auto& go = GameObject::Create(name, &parent);
    RectTransform::Of(go).Stretch();
    return go;
}

Image& Picture(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
               const std::string& sprite, Vector2 anchor) {
    auto& image = Element(name, parent, pos, size, anchor).AddComponent<Image>();
    image.sprite = sprite;
    return image;
}

Text& Label(const std::string& name, Transform& parent, Vector2 pos, Vector2 size, const std::string& text,
            int fontSize, Vector2 anchor) {
    auto& label = Element(name, parent, pos, size, anchor).AddComponent<Text>();
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    label.SetText(text);
    return label;
}

Button& PushButton(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                   const std::string& sprite, const std::string& caption, Vector2 anchor) {
    Image& image = Picture(name, parent, pos, size, sprite, anchor);
    auto& button = image.gameObject().AddComponent<Button>();
    if (!caption.empty()) {
        auto& label = Stretched(name + "Label", image.transform()).AddComponent<Text>();
        label.fontSize = 44;
        label.alignment = TextAnchor::MiddleCenter;
        label.raycastTarget = false;
        label.SetText(caption);
    }
    return button;
}

Button& TextButton(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                   const std::string& caption, int fontSize) {
    Text& label = Label(name, parent, pos, size, caption, fontSize);
    label.raycastTarget = true;
    return label.gameObject().AddComponent<Button>();
}

View& Panel(const std::string& name, Transform& parent, Vector2 cardSize, Transform** card,
            const std::string& title) {
    GameObject& root = Stretched(name, parent);
    root.AddComponent<CanvasGroup>();
    auto& view = root.AddComponent<View>();
    view.viewID = name;
    auto& backdrop = Stretched(name + "Backdrop", root.transform()).AddComponent<Image>();
    backdrop.color = Color(0, 0, 0, 0.55f);
    Image& cardImage = Picture(name + "Card", root.transform(), {0, 0}, cardSize, "panel_card");
    if (!title.empty())
        Label(name + "Title", cardImage.transform(), {0, cardSize.y / 2 - 90}, {cardSize.x - 80, 110}, title,
              72);
    if (card) *card = &cardImage.transform();
    return view;
}

}  // namespace Scenes::LevelUi
