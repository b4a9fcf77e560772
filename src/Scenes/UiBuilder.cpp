/*
 * Creates canvases and the basic UI elements that scenes are laid out with. Element places an
 * object at a single anchor point, and images, labels and buttons are layered on it, whereas views
 * are layered on FullScreen. Each builder returns the component or object just made, so callers
 * can adjust it further. FindDeep looks up what was built by object name.
 */
#include "Scenes/UiBuilder.h"

#include "Scripts/UIViewHandler/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Scenes::ui {

using platform::GameObject;
using platform::RectTransform;
using platform::Transform;
using platform::Vector2;

platform::Canvas& MakeCanvas(const std::string& name, int sortingOrder) {
    auto& go = GameObject::Create(name);
    auto& canvas = go.AddComponent<platform::Canvas>();
    canvas.referenceResolution = kReference;
    // Halfway between matching width and matching height, so both sides of the reference weigh
    // equally in the scale.
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = sortingOrder;
    // Called for its effect, with the result unused: the root has its rect before elements are
    // placed under it.
    RectTransform::Of(go);
    return canvas;
}

// Both anchors are the same point, so sizeDelta is the element's actual size and pos is its offset
// from that point of the parent. The element does not grow with the parent.
GameObject& Element(const std::string& name, Transform& parent, Vector2 pos, Vector2 size, Vector2 anchor) {
    auto& go = GameObject::Create(name, &parent);
    auto& rt = RectTransform::Of(go);
    rt.anchorMin = anchor;
    rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return go;
}

GameObject& FullScreen(const std::string& name, Transform& parent) {
    auto& go = GameObject::Create(name, &parent);
    RectTransform::Of(go).Stretch();
    return go;
}

platform::Image& MakeImage(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                           const std::string& sprite, Vector2 anchor) {
    auto& go = Element(name, parent, pos, size, anchor);
    auto& image = go.AddComponent<platform::Image>();
    image.sprite = sprite;
    return image;
}

platform::Text& MakeLabel(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                          const std::string& text, int fontSize, Vector2 anchor) {
    auto& go = Element(name, parent, pos, size, anchor);
    auto& label = go.AddComponent<platform::Text>();
    label.fontSize = fontSize;
    label.alignment = platform::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    label.SetText(text);
    return label;
}

// The caption's box covers the whole button and its font is 0.4 of the button's height, cut to a
// whole number: a height of 100 gives 40, and 72 gives 28. The label ignores raycasts, so a tap on
// the words reaches the button.
platform::Button& MakeButton(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                             const std::string& sprite, const std::string& caption) {
    auto& image = MakeImage(name, parent, pos, size, sprite);
    auto& button = image.gameObject().AddComponent<platform::Button>();
    if (!caption.empty())
        MakeLabel(name + "Label", image.transform(), {0, 0}, size, caption, static_cast<int>(size.y * 0.4f));
    return button;
}

View& MakeView(const std::string& name, Transform& parent) {
    auto& go = FullScreen(name, parent);
    go.AddComponent<platform::CanvasGroup>();
    auto& backdrop = go.AddComponent<platform::Image>();
    backdrop.color = platform::Color(0, 0, 0, 0.6f);
    auto& view = go.AddComponent<View>();
    view.viewID = name;
    return view;
}

// Searches depth first and returns the first exact match, or null. The root's own name is not
// tested. A match deep under an earlier child wins over a later direct child, so names should be
// unique within the tree searched.
Transform* FindDeep(Transform& root, const std::string& name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace Scenes::ui
