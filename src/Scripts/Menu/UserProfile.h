#pragma once
// The profile view: the player types the name shown above their character in levels. The name is kept as
// plain text (markup typed into it is shown, never interpreted) and capped at kMaxNameLength characters.
#include <string>
#include <string_view>

#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class UserProfile : public platform::Behaviour {
  public:
    static constexpr int kMaxNameLength = 16;

    platform::Ref<platform::InputField> userNameField;
    platform::Ref<platform::Button> profileConfirmButton;
    platform::Ref<View> profilePanel;
    platform::Ref<platform::Text> userNameLabel;  // the name on the menu's profile button, if any
    // What the profile button says while no name is set (dimmed), so it reads as a button to tap.
    std::string noNameText = "Set your name";

    void Awake() override;
    void Start() override;
    void ProfileConfirm();

    // The first kMaxNameLength characters (UTF-8 code points) of the text.
    static std::string CappedName(std::string_view text);

  private:
    void ShowName(const std::string& name);
};
