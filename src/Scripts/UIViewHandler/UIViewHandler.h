#pragma once
// The scene's registry of views: hides them all at start, shows the first one, tracks the current view and
// a history to go back through. The class-level operations act on the running scene's registry.
#include <vector>

#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"

class UIViewHandler : public platform::Behaviour {
  public:
    static inline platform::Ref<UIViewHandler> instance;

    platform::Ref<View> firstView;
    std::vector<platform::Ref<View>> allViews;
    platform::Ref<View> currentView;
    std::vector<platform::Ref<View>> _history;  // a stack: most recent at the back

    void Awake() override { instance = this; }
    void Start() override;

    // remember: push the previous current view; overlapView: leave it visible.
    static void Show(View* view, bool remember, bool overlapView);
    static void Show(View* view) { Show(view, true, false); }
    static void Hide(View* view);
    static void ShowLastView();
    static void HideLastView();
};
