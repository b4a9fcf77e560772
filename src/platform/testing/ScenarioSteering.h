#pragma once
// A scenario's hands on the movement stick: before every frame it points the joystick axes from a mover
// (the player's object) toward a target, as seen from the camera tagged "MainCamera", along the nav mesh
// path (or straight), and with `jumping` it taps Space when something solid stands just ahead. The target
// is one object, or the nearest active object of a name or name* pattern (optionally below another object)
// picked afresh every frame, never one the mover itself carries. With no mover or target the stick rests at
// 0.
#include <string>
#include <string_view>

namespace platform {

class GameObject;

struct ScenarioSteer {
    std::string mover;
    std::string target;
    std::string within;  // nearest: only objects below this one (empty: anywhere)
    bool nearest = false;
    bool straight = false;
    bool jumping = false;
};

class ScenarioSteering {
  public:
    // How close the mover comes before the stick rests (horizontal metres).
    static constexpr float kArrived = 0.15f;

    void Start(ScenarioSteer steer);
    void Stop();
    bool active() const { return active_; }
    const ScenarioSteer& steer() const { return steer_; }

    // One frame's stick and jump key; called before each frame while steering.
    void Apply();

    // The target the steering goes for now, or null.
    GameObject* Target(const GameObject& mover) const;

  private:
    ScenarioSteer steer_;
    bool active_ = false;
    bool jumped_ = false;  // Space was down last frame: release it so the next tap is a fresh press
};

// A name pattern: the name itself, or with a trailing * every name that starts so ("PickUp_*").
bool ScenarioNameMatches(std::string_view pattern, std::string_view name);

// An object by name or path (a leading / starts at a root); inactive ones too, active ones first.
GameObject* FindScenarioObject(std::string_view nameOrPath);

}  // namespace platform
