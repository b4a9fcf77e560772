/*
 * Keeps one view current and a stack of earlier ones. Start prepares and hides the listed views
 * before opening the first, and Show moves the current mark, pushing the old view if asked.
 * ShowLastView pops the stack and shows the result without pushing, so going back does not grow
 * the history.
 */
#include "Scripts/UIViewHandler/UIViewHandler.h"

#include "Scripts/AudioManager.h"
#include "platform/core/Debug.h"

namespace {
void PanelOpenCue() {
    if (auto* audio = AudioManager::instance.get()) audio->PanelOpenSound();
}
}  // namespace

void UIViewHandler::Start() {
    for (auto& view : allViews) {
        if (!view) continue;
        view->Init();
        view->Hide(0);
    }
    if (firstView) {
        // Show works on instance, not on this object, so Awake must have set it.
        Show(firstView.get(), true, false);
        currentView = firstView;
    }
}

void UIViewHandler::Show(View* view, bool remember, bool overlapView) {
    UIViewHandler* self = instance.get();
    if (!self || !view) {
        platform::Debug::LogWarning(!self ? "UIViewHandler: Show with no registry in the scene"
                                          : "UIViewHandler: Show with an empty view");
        return;
    }
    PanelOpenCue();
    if (View* current = self->currentView.get()) {
        if (remember) self->_history.emplace_back(current);
        if (!overlapView) current->Hide(0);
    }
    view->Show(0);
    self->currentView = view;
}

void UIViewHandler::Hide(View* view) {
    if (view) view->Hide(0);
}

void UIViewHandler::ShowLastView() {
    UIViewHandler* self = instance.get();
    if (!self || self->_history.empty()) return;
    // Copied before the pop, which destroys the stack's own reference.
    platform::Ref<View> last = self->_history.back();
    self->_history.pop_back();
    // A view destroyed since it was remembered has nothing to show.
    if (last) Show(last.get(), false, false);
}

// Only looks at the top: the entry stays on the stack and currentView is unchanged.
void UIViewHandler::HideLastView() {
    UIViewHandler* self = instance.get();
    if (!self || self->_history.empty()) return;
    if (View* top = self->_history.back().get()) top->Hide(0);
}
