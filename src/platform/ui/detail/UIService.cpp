/*
 * Finds which graphic lies under a screen point and routes pointer presses, clicks and focus to
 * the Selectable above it. RaycastAll goes through the canvas layers from the top down and lets
 * HitWalker search each subtree; HandlerFor then climbs from the hit graphic to a control.
 * PointerDown remembers that control in pressed_, and PointerUp clicks it only if the release
 * lands on the same one. Callbacks may change the selection or destroy controls, so state is
 * updated before they run.
 */
#include "platform/ui/detail/UIService.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace platform::detail {

namespace {

bool IsLayer(const Canvas& c) {
    return c.isRootCanvas() || c.overrideSorting;
}

// Walks a layer's subtree from the top of the drawing order down (last child first, children before
// their parent) and collects the raycast targets under the point. Group state flows down the tree.
class HitWalker {
  public:
    HitWalker(Vector2 point, bool firstOnly, std::vector<Graphic*>& out)
        : point_(point), firstOnly_(firstOnly), out_(out) {}

    bool Done() const { return firstOnly_ && !out_.empty(); }

    // The group state is passed by value, so what one child's groups change reaches its own
    // descendants but not its siblings.
    void Walk(GameObject& object, const Canvas& layer, CanvasGroup::State state) {
        if (!object.activeSelf() || object.IsDestroying() || Done()) return;
        if (auto* c = object.GetComponent<Canvas>(); c && c != &layer) {
            if (!c->enabled()) return;       // a switched-off canvas hides what it holds
            if (c->overrideSorting) return;  // drawn (and hit) as a layer of its own
        }
        for (const auto& comp : object.components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(comp.get());
                g && g->enabled() && !g->IsDestroying())
                state = g->Apply(state);
        const auto& children = object.transform().children();
        for (auto it = children.rbegin(); it != children.rend() && !Done(); ++it)
            Walk((*it)->gameObject(), layer, state);
        // Tested after the children, because it only rules out this object's own graphic; each
        // child has already decided by its own state.
        if (Done() || !state.blocksRaycasts) return;
        auto* graphic = object.GetComponent<Graphic>();
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled() &&
            graphic->ContainsScreenPoint(point_))
            out_.push_back(graphic);
    }

  private:
    Vector2 point_;
    bool firstOnly_;
    std::vector<Graphic*>& out_;
};

}  // namespace

std::uint64_t UIService::RegisterCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    // A number is used up even when the canvas was already listed, so each call returns a higher
    // one.
    return nextRegistration_++;
}

void UIService::UnregisterCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

std::vector<Canvas*> UIService::Layers() const {
    std::vector<Canvas*> layers;
    for (Canvas* c : canvases_)
        if (!c->IsDestroying() && IsLayer(*c)) layers.push_back(c);
    // Equal sorting orders fall back to registration: (order 0, reg 5), (1, 2), (0, 3) sorts to
    // (0, 3), (0, 5), (1, 2), bottom first.
    std::stable_sort(layers.begin(), layers.end(), [](const Canvas* a, const Canvas* b) {
        if (a->effectiveSortingOrder() != b->effectiveSortingOrder())
            return a->effectiveSortingOrder() < b->effectiveSortingOrder();
        return a->registrationOrder() < b->registrationOrder();
    });
    return layers;
}

std::vector<Graphic*> UIService::RaycastAll(Vector2 screenPoint, bool firstOnly) const {
    std::vector<Graphic*> hits;
    HitWalker walker(screenPoint, firstOnly, hits);
    const auto layers = Layers();
    for (auto it = layers.rbegin(); it != layers.rend() && !walker.Done(); ++it) {
        Canvas& layer = **it;
        if (!layer.takesPointerInput()) continue;
        // Groups above a nested layer still count.
        CanvasGroup::State above;
        // Starts at the parent because Walk applies the groups on the layer's own object; starting
        // at the layer would apply those twice.
        if (Transform* parent = layer.transform().parent())
            above = CanvasGroup::EffectiveFor(parent->gameObject());
        walker.Walk(layer.gameObject(), layer, above);
    }
    return hits;
}

// The nearest enabled control on the way up wins. Interactability is not looked at, so a
// non-interactable control still takes the press instead of passing it to a control further up.
Selectable* UIService::HandlerFor(GameObject& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

void UIService::PointerDown(Vector2 screenPoint) {
    const auto hits = RaycastAll(screenPoint, true);
    Selectable* handler = hits.empty() ? nullptr : HandlerFor(hits.front()->gameObject());
    // Pressing anything but the focused control, empty space included, drops the focus. The field
    // is cleared before the callback, so a Forget from inside OnDeselect does not deselect twice.
    if (Selectable* current = selected_.get(); current && current != handler) {
        selected_.reset();
        current->OnDeselect();
    }
    pressed_ = handler;
    if (handler && handler->IsInteractable()) handler->OnPointerDown();
}

Selectable* UIService::PointerUp(Vector2 screenPoint) {
    Selectable* pressed = pressed_.get();
    pressed_.reset();
    if (!pressed) return nullptr;
    // The release target is found before OnPointerUp runs, so changes that callback makes to the
    // UI do not affect which control was hit.
    const auto hits = RaycastAll(screenPoint, true);
    Selectable* handler = hits.empty() ? nullptr : HandlerFor(hits.front()->gameObject());
    Ref<Selectable> keep(pressed);
    pressed->OnPointerUp();
    // OnPointerUp may destroy the control, hence the Ref is tested before the pointer is used. A
    // release elsewhere, or on a control no longer interactable, gives no click and returns null.
    if (!keep || handler != pressed || !pressed->IsInteractable()) return nullptr;
    pressed->OnPointerClick();
    return keep.get();
}

void UIService::Select(Selectable* selectable) {
    Selectable* current = selected_.get();
    if (current == selectable) return;
    // The new selection is in place before the old control hears OnDeselect, so a callback that
    // asks for selected() sees the new one. Selecting null just clears the focus.
    selected_ = selectable;
    if (current) current->OnDeselect();
}

void UIService::Forget(Selectable& selectable) {
    // A forgotten press gets no OnPointerUp; the later PointerUp finds pressed_ empty and returns
    // null.
    if (pressed_.get() == &selectable) pressed_.reset();
    if (selected_.get() == &selectable) {
        selected_.reset();
        selectable.OnDeselect();
    }
}

}  // namespace platform::detail
