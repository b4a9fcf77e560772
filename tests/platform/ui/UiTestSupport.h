#pragma once
// Small builders for UI trees in tests. The default screen and reference resolution are both
// 1080x1920, so canvas units are screen pixels and the canvas centre is (540, 960).
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ui_test {

inline constexpr platform::Vector2 kCentre{540, 960};

inline platform::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto& go = platform::GameObject::Create(name);
    auto& canvas = go.AddComponent<platform::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// A child with its rect centred on the parent's centre plus position.
inline platform::RectTransform& MakeElement(platform::GameObject& parent, const std::string& name,
                                            platform::Vector2 position, platform::Vector2 size) {
    auto& go = platform::GameObject::Create(name, &parent.transform());
    auto& rt = platform::RectTransform::Of(go);
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

// A full-size child that stops every press that reaches it.
inline platform::Image& MakeCover(platform::GameObject& parent, const std::string& name) {
    auto& rt = MakeElement(parent, name, {0, 0}, {0, 0});
    rt.Stretch();
    return rt.gameObject().AddComponent<platform::Image>();
}

// An image with a button that counts its clicks.
inline platform::Button& MakeButton(platform::GameObject& parent, const std::string& name,
                                    platform::Vector2 position, int& clicks,
                                    platform::Vector2 size = {200, 100}) {
    auto& rt = MakeElement(parent, name, position, size);
    rt.gameObject().AddComponent<platform::Image>();
    auto& button = rt.gameObject().AddComponent<platform::Button>();
    button.onClick.AddListener(platform::Action(platform::Unowned([&clicks] { ++clicks; })));
    return button;
}

// A panel hidden the way views hide: invisible, no input, not blocking.
inline void Hide(platform::CanvasGroup& group) {
    group.SetAlpha(0);
    group.interactable = false;
    group.blocksRaycasts = false;
}

inline void Show(platform::CanvasGroup& group) {
    group.SetAlpha(1);
    group.interactable = true;
    group.blocksRaycasts = true;
}

// A test world with one canvas to build on.
class CanvasTest : public ::testing::Test {
  protected:
    platform::TestWorld world;
    platform::Engine& engine = world.engine();
    platform::Canvas& canvas = MakeCanvas("Canvas");
};

}  // namespace ui_test
