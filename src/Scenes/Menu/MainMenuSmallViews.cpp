// The loading, settings, exit and profile views.
#include "Scenes/Menu/MainMenuViews.h"
#include "Scenes/Menu/MenuWidgets.h"
#include "Scripts/Menu/LevelUnlocked.h"
#include "Scripts/Menu/MainMenu.h"
#include "Scripts/Menu/MenuSettings.h"
#include "Scripts/Menu/UserProfile.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

namespace Scenes::MainMenuParts {

using namespace Scenes::MenuWidgets;
using platform::Action;

namespace {

// Makes one row of the settings panel, caption on the left and switch on the right at the same
// height y. The caption's object name is derived from the switch's, as in "MusicToggleCaption".
platform::Toggle& MakeSwitch(platform::Transform& parent, const std::string& name, const std::string& caption,
                             float y) {
    MakeLabel(parent, name + "Caption", caption, {-150, y}, {300, 80}, 40);
    auto& go = Node(parent, name, {150, y}, {160, 80});
    go.AddComponent<platform::Image>().sprite = "switch";
    auto& toggle = go.AddComponent<platform::Toggle>();
    // Sets the starting state without raising the change event, so building the panel is not
    // mistaken for the player flipping the switch.
    toggle.SetIsOnWithoutNotify(true);
    return toggle;
}

// Makes a button hide the given view. The listener keeps a plain pointer, so the view has to live
// as long as the button; here each button is a child of the view it closes.
void Closes(platform::Button& button, View& view) {
    View* target = &view;
    button.onClick.AddPersistentListener(Action([target] { target->Hide(0); }, &view));
}

}  // namespace

// Expects BuildMainView to have run, both for built.unlocks and for the "ProfileName" label
// searched for at the end.
void BuildSmallViews(platform::Transform& canvas, const MenuData& /*data*/, Built& built) {
    MainMenu& menu = *built.menu;

    View& loading = MakeView(canvas, "LoadingPanel", "panel_loading");
    MakeLabel(loading.transform(), "LoadingText", "Loading...", {0, -300}, {600, 90}, 52);
    menu.LoadingPanel = &loading;
    // A mode can be started from the menu or from LevelUnlocked, so both get the same loading
    // view. If the unlock component was never built, only the menu receives it.
    if (built.unlocks) built.unlocks->loadingPanel = &loading;
    built.views.emplace_back(&loading);

    View& settings = MakeView(canvas, "SettingPanel", "panel_small", {800, 560});
    MakeLabel(settings.transform(), "SettingTitle", "Settings", {0, 200}, {500, 80}, 52);
    // MenuSettings sits on the settings view itself and is handed both switches, whose "on" state
    // so far is just a starting value.
    auto& switches = settings.gameObject().AddComponent<MenuSettings>();
    switches.musicToggle = &MakeSwitch(settings.transform(), "MusicToggle", "Music", 60);
    switches.soundToggle = &MakeSwitch(settings.transform(), "SoundToggle", "Sound", -60);
    Closes(MakeButton(settings.transform(), "SettingCloseButton", "", {350, 230}, {80, 80}, "button_close"),
           settings);
    menu.SettingPanel = &settings;
    built.views.emplace_back(&settings);

    View& exit = MakeView(canvas, "ExitPanel", "panel_small", {800, 460});
    MakeLabel(exit.transform(), "ExitText", "Leave the game?", {0, 90}, {700, 90}, 48);
    auto& yes = MakeButton(exit.transform(), "ExitYesButton", "Yes", {-170, -110}, {260, 110}, "button_red");
    // Quits straight away, without hiding the panel first; only the "No" button closes it.
    yes.onClick.AddPersistentListener(Action([] { platform::Application::Quit(); }, &exit));
    Closes(MakeButton(exit.transform(), "ExitNoButton", "No", {170, -110}, {260, 110}, "button_green"), exit);
    menu.ExitPanel = &exit;
    built.views.emplace_back(&exit);

    View& profile = MakeView(canvas, "ProfilePanel", "panel_small", {900, 520});
    MakeLabel(profile.transform(), "ProfileTitle", "Your name", {0, 180}, {600, 80}, 52);
    auto& fieldGo = Node(profile.transform(), "UserNameField", {0, 30}, {640, 100});
    fieldGo.AddComponent<platform::Image>().sprite = "input_field";
    auto& field = fieldGo.AddComponent<platform::InputField>();
    // The typed text and the placeholder have the same position and size, so the text appears
    // exactly where the hint stood. Keep the two in step when resizing the field.
    field.textComponent = &MakeLabel(fieldGo.transform(), "UserNameText", "", {0, 0}, {600, 90}, 44);
    field.placeholder =
        &MakeLabel(fieldGo.transform(), "UserNamePlaceholder", "Type your name", {0, 0}, {600, 90}, 44);
    auto& confirm =
        MakeButton(profile.transform(), "ProfileConfirmButton", "OK", {0, -160}, {300, 110}, "button_green");
    // The confirm button gets no listener here; it is passed to UserProfile along with the field
    // and the panel.
    auto& user = profile.gameObject().AddComponent<UserProfile>();
    user.userNameField = &field;
    user.profileConfirmButton = &confirm;
    user.profilePanel = &profile;
    // The label belongs to the main view's profile button and is found by its object name. If no
    // such object exists, userNameLabel is left as it was and the rest of the panel is still
    // built.
    if (auto* name = platform::GameObject::Find("ProfileName"))
        user.userNameLabel = name->GetComponent<platform::Text>();
    menu.profilePanel = &profile;
    built.views.emplace_back(&profile);
}

}  // namespace Scenes::MainMenuParts
