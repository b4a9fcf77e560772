#pragma once
// Small nav scenes built the way a scene builder would: boxes marked walkable or as obstacles, agents
// placed on them, and the test world to run them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/testing/TestWorld.h"

namespace navtest {

using namespace platform;

constexpr float kFrame = 0.02f;

inline GameObject& Box(const std::string& name, const Vector3& center, const Vector3& size, int area) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(center);
    auto& source = go.AddComponent<NavMeshSource>();
    source.SetBox(Vector3(0), size);
    source.area = area;
    return go;
}

// A floor whose top is at y = 0.
inline GameObject& Floor(float width = 20, float depth = 20, const Vector3& middle = Vector3(0)) {
    return Box("Floor", middle + Vector3(0, -0.05f, 0), Vector3(width, 0.1f, depth), NavMesh::WalkableArea);
}

inline GameObject& Obstacle(const std::string& name, const Vector3& footCenter, const Vector3& size) {
    return Box(name, footCenter + Vector3(0, size.y * 0.5f, 0), size, NavMesh::NotWalkableArea);
}

inline NavMeshAgent& Agent(const std::string& name, const Vector3& position) {
    auto& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    return go.AddComponent<NavMeshAgent>();
}

class NavTest : public ::testing::Test {
  protected:
    void Run(float seconds) { world.Steps(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Frames until done() or the time runs out; true when done() became true.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        return world.AdvanceUntil(done, maxSeconds);
    }
    static float Flat(const Vector3& a, const Vector3& b) {
        return glm::length(Vector2(a.x - b.x, a.z - b.z));
    }

    TestWorld world{TestWorldOptions{.frame = kFrame}};
    Engine& engine = world.engine();
};

}  // namespace navtest
