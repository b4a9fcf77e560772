#pragma once
// Scenes are builder functions registered under a name, in build order. Loading is deferred to the end
// of the frame: the old scene's objects are destroyed (but those kept alive across loads), then the
// builder runs, then the new objects wake up together.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Notifier.h"

namespace platform {

class Scene;
using SceneBuilder = std::function<void()>;

class SceneManager {
  public:
    // Registration order is the build index.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(std::string_view name);
    static int sceneCountInBuildSettings();
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static Scene& GetActiveScene();
    // Raised after a scene was built and its objects woke up.
    static Notifier<Scene&>& sceneLoaded();
};

}  // namespace platform
