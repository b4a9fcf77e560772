#pragma once
// The developer overlay (F1), with Dear ImGui: frame time per phase of the frame, the scene tree with
// each object's components and their fields, the saved preferences, and the ad sandbox's switches
// (fill, latency, reward, reachability) changed live.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;

namespace platform {

class Window;
class GameObject;

struct FramePhases {
    enum Phase { Events, Engine, Scene, Ui, Overlay, Present, Count };
    std::array<float, Count> ms{};
    static const char* Name(int phase);
};

class DevOverlay {
  public:
    DevOverlay(Window& window, std::vector<std::string> prefKeys);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool visible() const { return visible_; }
    void Toggle() { visible_ = !visible_; }
    // True when the overlay took the event (keyboard or mouse over its windows).
    bool Handle(const SDL_Event& event);
    void Draw(const FramePhases& phases, int drawCalls, int instances);

  private:
    void SceneTree();
    void Node(GameObject& object);
    void Inspector();
    void Preferences();
    void Sandbox();

    bool visible_ = false;
    std::vector<std::string> prefKeys_;
    std::array<std::array<float, 120>, FramePhases::Count> history_{};
    int historyAt_ = 0;
    GameObject* selected_ = nullptr;
    std::uint64_t selectedId_ = 0;
    char unitBuffer_[128] = {};
};

}  // namespace platform
