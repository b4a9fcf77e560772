/*
 * Creates menu UI objects under a given parent and returns the component the caller goes on to
 * configure. Images, labels and buttons share one helper that names, places and sizes the object,
 * while a view makes its own because it may stretch instead of taking a size. A captioned button
 * is built from the label builder as well, so changes to labels reach buttons too.
 */
#include "Scenes/Menu/MenuWidgets.h"

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Scenes::MenuWidgets {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

GameObject& Node(platform::Transform& parent, std::string name, Vector2 position, Vector2 size) {
    auto& go = GameObject::Create(std::move(name), &parent);
    auto& rect = RectTransform::Of(go);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return go;
}

// A zero or negative value on either axis selects the stretch, so {800, 0} fills the parent as {0,
// 0} does. The name is copied into the object and moved only at the end, which keeps the object's
// name and its viewID equal.
View& MakeView(platform::Transform& parent, std::string name, std::string_view sprite, Vector2 size) {
    auto& go = GameObject::Create(name, &parent);
    auto& rect = RectTransform::Of(go);
    if (size.x <= 0 || size.y <= 0) {
        rect.Stretch();
    } else {
        rect.sizeDelta = size;
    }
    go.AddComponent<platform::Image>().sprite = std::string(sprite);
    auto& view = go.AddComponent<View>();
    view.viewID = std::move(name);
    return view;
}

platform::Image& MakeImage(platform::Transform& parent, std::string name, std::string_view sprite,
                           Vector2 position, Vector2 size) {
    auto& image = Node(parent, std::move(name), position, size).AddComponent<platform::Image>();
    image.sprite = std::string(sprite);
    return image;
}

platform::Text& MakeLabel(platform::Transform& parent, std::string name, std::string text, Vector2 position,
                          Vector2 size, int fontSize) {
    auto& label = Node(parent, std::move(name), position, size).AddComponent<platform::Text>();
    label.fontSize = fontSize;
    label.alignment = platform::TextAnchor::MiddleCenter;
    // Menu labels show numbers and fixed words; nothing typed by the player is read as markup.
    label.supportRichText = false;
    label.raycastTarget = false;  // a label never takes a tap from what lies under it
    label.SetText(std::move(text));
    return label;
}

// The name is passed to Node by copy because the label's name is derived from it afterwards.
platform::Button& MakeButton(platform::Transform& parent, std::string name, std::string caption,
                             Vector2 position, Vector2 size, std::string_view sprite) {
    auto& go = Node(parent, name, position, size);
    go.AddComponent<platform::Image>().sprite = std::string(sprite);
    auto& button = go.AddComponent<platform::Button>();
    if (!caption.empty()) MakeLabel(go.transform(), name + "Label", std::move(caption), {0, 0}, size, 34);
    return button;
}

}  // namespace Scenes::MenuWidgets
