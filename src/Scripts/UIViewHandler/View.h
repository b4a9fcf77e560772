#pragma once
// One UI panel: shown and hidden by switching its canvas group's opacity and input, announcing each change.
// Panels are never created or destroyed at run time, only shown and hidden.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Notifier.h"
#include "platform/ui/CanvasGroup.h"

class View : public platform::Behaviour {
  public:
    platform::Notifier<> onInit;
    platform::Notifier<> onShow;
    platform::Notifier<> onHide;
    bool isInit = false;
    bool debug = false;
    std::string viewID;
    bool interactable = true;
    bool blockRaycasts = true;
    bool ignoreParentGroups = true;
    platform::CanvasGroup* cg = nullptr;

    void Awake() override { Init(); }

    // Prepares the canvas group and hides the panel.
    virtual void Init();
    // delay 0 shows now; otherwise ShowView is scheduled by name.
    virtual void Show(float delay);
    virtual void Hide(float delay);
    virtual void UpdateView() {}

    void ShowView();
    void HideView();
    // Editor action: the view's id becomes its object's name.
    void AssignViewID();

  private:
    void SetOpacity(float alpha);
};
