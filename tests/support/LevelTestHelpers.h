#pragma once
// What the level tests share: a listener that counts an event's raises, a "Player"-tagged sensor volume
// to walk into trigger volumes, and the child steered through the movement stick as a player would (seen
// from the main camera, straight or along the nav mesh), with the pickups it carries and the nearest free
// one.
#include <cmath>
#include <limits>
#include <string>

#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/TestWorld.h"

namespace testsupport {

// Subscribe Action(counter, &EventCounter::Hit) to the event under test.
struct EventCounter : platform::Behaviour {
    int raised = 0;
    void Hit() { ++raised; }
};

// A trigger sphere tagged tag ("Player": what the child's sensor is) at a position.
inline platform::GameObject& MakeSensor(platform::Vector3 at, const char* tag = "Player",
                                        platform::Transform* parent = nullptr) {
    using namespace platform;
    auto& sensor = GameObject::Create(std::string("Sensor_") + tag, parent);
    sensor.tag = tag;
    sensor.transform().SetPosition(at);
    sensor.AddComponent<SphereCollider>().SetIsTrigger(true);
    return sensor;
}

// The real scene's child, driven frame by frame through the stick.
class ChildDriver {
  public:
    explicit ChildDriver(platform::TestWorld& world) : world_(world) {}

    platform::Transform& Child() { return platform::GameObject::FindWithTag("Player")->transform().root(); }

    // One frame of the stick pushed toward target (along the nav mesh path unless straight).
    void Steer(const platform::Vector3& target, bool straight = true) {
        using namespace platform;
        const Vector3 from = Child().position();
        Vector3 next = target;
        NavMeshPath path;
        if (!straight && NavMesh::CalculatePath(from, target, NavMesh::AllAreas, path) &&
            path.corners.size() > 1)
            next = path.corners[1];
        Vector3 to = next - from;
        to.y = 0;
        const GameObject* cam = GameObject::FindWithTag("MainCamera");
        Vector3 forward = cam ? cam->transform().forward() : Vec3::forward;
        forward.y = 0;
        forward = Vec3::Normalized(forward);
        const Vector3 right = Vec3::Normalized(Vector3(forward.z, 0, -forward.x));
        const Vector3 dir = Vec3::Normalized(to);
        Input::SetVirtualAxis("Horizontal", glm::dot(dir, right));
        Input::SetVirtualAxis("Vertical", glm::dot(dir, forward));
        world_.Step();
    }

    // Walks the nav mesh toward target until done() or the time runs out; false on timeout.
    template <class Done>
    bool WalkTo(const platform::Vector3& target, Done done, float seconds) {
        for (float t = 0; t < seconds; t += world_.options().frame) {
            if (done()) return true;
            Steer(target, false);
        }
        return done();
    }

    int Carried() {
        auto* holder = Child().GetComponentInChildren<NpcPickUpHolder>();
        return holder ? static_cast<int>(holder->pickUps.size()) : 0;
    }

    // The nearest pickup nobody holds or is going for, within |x| <= lane.
    PickUp* NearestFree(float lane = std::numeric_limits<float>::infinity()) {
        PickUp* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (PickUp* p : platform::FindObjectsOfType<PickUp>()) {
            const platform::Vector3 at = p->transform().position();
            if (!p->IsFree() || p->isAssigned || std::abs(at.x) > lane) continue;
            const float d = platform::Vec3::Distance(at, Child().position());
            if (d < bestDistance) bestDistance = d, best = p;
        }
        return best;
    }

  private:
    platform::TestWorld& world_;
};

}  // namespace testsupport
