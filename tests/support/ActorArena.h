#pragma once
// A flat walkable floor on the ground layer with a baked nav mesh, for the actors' tests.
#include "Scenes/Actors/ActorLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"

namespace testsupport {

// A floor of size x size centred on the origin, its top at y = 0.
inline platform::GameObject& BuildFloor(float size = 30.0f, platform::Vector3 centre = platform::Vector3(0)) {
    using namespace platform;
    ActorLayers::NameLayers();
    GameObject& floor = GameObject::Create("Floor");
    floor.layer = ActorLayers::kGround;
    floor.transform().SetPosition(centre + Vector3(0, -0.25f, 0));
    floor.AddComponent<BoxCollider>().SetSize(Vector3(size, 0.5f, size));
    floor.AddComponent<NavMeshSource>().SetBox(Vector3(0), Vector3(size, 0.5f, size));
    return floor;
}

inline platform::GameObject& BuildWall(platform::Vector3 centre, platform::Vector3 size) {
    using namespace platform;
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition(centre);
    wall.AddComponent<BoxCollider>().SetSize(size);
    auto& source = wall.AddComponent<NavMeshSource>();
    source.SetBox(Vector3(0), size);
    source.area = NavMesh::NotWalkableArea;
    return wall;
}

}  // namespace testsupport
