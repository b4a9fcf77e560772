/*
 * Builds what the pickup game needs in a scene: the pickups, the place to hand them in, the points
 * of interest and the spawner. The spawner does not get finished pickups but a registered template
 * with a build function, so pickups are made through BuildPickUp or BuildTutorialPickUp. The other
 * builders create their objects directly and return the main component.
 */
#include "Scenes/Actors/PickUpBuilders.h"

#include "NpcSystem/Path/InterPoints.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "NpcSystem/PickUpSystem/PickUpSpawner.h"
#include "Scenes/Actors/ActorLayers.h"
#include "Scenes/Actors/ActorParts.h"
#include "platform/core/Prefab.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {
// Shared body of the two public builders, which exist because the template registration below
// takes a function with only a parent. It names the layers itself since it does not go through
// ActorParts::Root.
GameObject& PickUpWithMarkers(Transform* parent, bool tutorialMarker) {
    ActorLayers::NameLayers();
    GameObject& root = GameObject::Create("PickUp", parent);
    // The bots' sensor layer meets this layer alone, so a pickup on another layer would go
    // unnoticed by bots.
    root.layer = ActorLayers::kPickUp;
    SphereCollider& volume = root.AddComponent<SphereCollider>();
    volume.SetIsTrigger(true);
    volume.SetRadius(0.4f);
    // A soda can, a bobbing marker while it lies free, and the tutorial's ring.
    MeshRenderer& can = ActorParts::Shape(root, "Model", MeshKind::Cylinder, {0.26f, 0.42f, 0.26f},
                                          Color(0.85f, 0.1f, 0.12f));
    can.material.texture = TextureKind::Stripes;
    can.material.smoothness = 0.7f;
    MeshRenderer& marker = ActorParts::Shape(root, "FreeMarker", MeshKind::Cone, {0.22f, 0.3f, 0.22f},
                                             Color(1.0f, 0.9f, 0.2f), Vector3(0, 0.75f, 0));
    // Turned upside down so the tip points at the can. The cone is 0.3 tall around 0.75, so it
    // hangs from 0.9 to 0.6, clear of the can's top at 0.21.
    marker.transform().SetLocalRotation(Quat::Euler(180, 0, 0));
    marker.material.emissive = Color(0.5f, 0.45f, 0.0f);
    marker.castShadows = false;
    if (tutorialMarker) {
        MeshRenderer& ring = ActorParts::Shape(root, "TutorialMarker", MeshKind::Torus, {0.9f, 0.08f, 0.9f},
                                               Color(0.2f, 1.0f, 0.4f), Vector3(0, 0.05f, 0));
        ring.material.emissive = Color(0.1f, 0.5f, 0.2f);
    }
    // Added after the shapes, so the model and markers are already there as children when the
    // component arrives.
    root.AddComponent<PickUp>();
    return root;
}
}  // namespace

GameObject& BuildPickUp(Transform* parent) {
    return PickUpWithMarkers(parent, false);
}

GameObject& BuildTutorialPickUp(Transform* parent) {
    return PickUpWithMarkers(parent, true);
}

// No layer is set, so the child's sensor can meet the volume, while the bots' sensor and body
// layers ignore it. Bots are given the collector through BotSettings instead.
PickUpCollector& BuildSubmitPoint(const Vector3& position, Transform* parent, const Vector3& size) {
    GameObject& root = GameObject::Create("SubmitPoint", parent);
    root.transform().SetPosition(position);
    BoxCollider& volume = root.AddComponent<BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize(size);
    // Half the height up, so the volume stands on position instead of sinking halfway into the
    // floor.
    volume.SetCenter(Vector3(0, size.y * 0.5f, 0));
    MeshRenderer& pad = ActorParts::Shape(root, "Pad", MeshKind::Cylinder, {size.x, 0.06f, size.z},
                                          Color(0.2f, 0.75f, 0.35f), Vector3(0, 0.03f, 0));
    pad.material.texture = TextureKind::Tiles;
    GameObject& centre = GameObject::Create("CenterPoint", &root.transform());
    centre.transform().SetLocalPosition(Vector3(0, 0.3f, 0));
    PickUpCollector& collector = root.AddComponent<PickUpCollector>();
    collector.centerPoint = &centre.transform();
    return collector;
}

// The points are world positions, and each id is the index in the given list. InterPoints is added
// once all points exist below it; an empty list gives a root without points.
InterPoints& BuildInterestPoints(const std::vector<Vector3>& points, Transform* parent) {
    GameObject& root = GameObject::Create("InterPoints", parent);
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject& p = GameObject::Create("Point_" + std::to_string(i), &root.transform());
        p.transform().SetPosition(points[i]);
        p.AddComponent<Point>().id = static_cast<int>(i);
    }
    return root.AddComponent<InterPoints>();
}

PickUpSpawner& BuildSpawner(const SpawnerSettings& s) {
    GameObject& root = GameObject::Create("PickUpSpawner", s.parent);
    PickUpSpawner& spawner = root.AddComponent<PickUpSpawner>();
    // The two kinds are registered under different names, so tutorial and normal templates stay
    // apart.
    spawner.pickUpTemplates.push_back(s.tutorialPickUps
                                          ? Prefab::Register("TutorialPickUp", BuildTutorialPickUp)
                                          : Prefab::Register("PickUp", BuildPickUp));
    spawner.pickUpsToSpawn = s.pickUpsToSpawn;
    spawner.spawnRadius = s.spawnRadius;
    spawner.yOffset = s.yOffset;
    // Done after the settings are in place. The caller must activate the returned spawner's object
    // when startActive is false.
    if (!s.startActive) root.SetActive(false);
    return spawner;
}
