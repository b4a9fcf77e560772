#pragma once
// The one way the game's starters and loaders change scenes by name. Every request is logged ("Scene
// requested: \"Tutorial\""), so a run's scene flow can be read back. An empty name, or one that is not a
// scene of this build, logs one error and loads "MainMenu" instead, so a bad setting never strands the
// player.
#include <string_view>

class SceneFlow {
  public:
    static constexpr std::string_view kMainMenu = "MainMenu";
    static constexpr std::string_view kSplash = "Splash";
    static constexpr std::string_view kTutorial = "Tutorial";

    static void Load(std::string_view sceneName);
    // "Tutorial" until the tutorial level has been won ("isTutorialCompleted" 1), else afterTutorial.
    static void LoadUnlessTutorialPending(std::string_view afterTutorial);
    // The first scene is left once: a request made once another scene is active is dropped (with a line).
    static void LeaveFirstScene(std::string_view sceneName);
    static bool IsFirstSceneActive();
};
