#pragma once
// A loaded scene: a name, a build index and the root objects that belong to it. Objects are owned by the
// engine; a scene is the label that says which of them go when it is unloaded.
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class Engine;
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
};

}  // namespace platform
