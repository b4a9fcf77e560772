#include "Scenes/Actors/PickUpBuilders.h"

#include "NpcSystem/Path/InterPoints.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "NpcSystem/PickUpSystem/PickUpSpawner.h"
#include "Scenes/Actors/ActorLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {
GameObject& PickUpWithMarkers(Transform* parent, bool tutorialMarker) {
    ActorLayers::NameLayers();
    GameObject& root = GameObject::Create("PickUp", parent);
    root.layer = ActorLayers::kPickUp;
    SphereCollider& volume = root.AddComponent<SphereCollider>();
    volume.SetIsTrigger(true);
    volume.SetRadius(0.4f);
    GameObject::Create("Model", &root.transform());
    GameObject& freeMarker = GameObject::Create("FreeMarker", &root.transform());
    freeMarker.transform().SetLocalPosition(Vector3(0, 0.8f, 0));
    if (tutorialMarker) {
        GameObject& marker = GameObject::Create("TutorialMarker", &root.transform());
        marker.transform().SetLocalPosition(Vector3(0, 1.4f, 0));
    }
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

PickUpCollector& BuildSubmitPoint(const Vector3& position, Transform* parent, const Vector3& size) {
    GameObject& root = GameObject::Create("SubmitPoint", parent);
    root.transform().SetPosition(position);
    BoxCollider& volume = root.AddComponent<BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize(size);
    volume.SetCenter(Vector3(0, size.y * 0.5f, 0));
    GameObject& centre = GameObject::Create("CenterPoint", &root.transform());
    centre.transform().SetLocalPosition(Vector3(0, 0.3f, 0));
    PickUpCollector& collector = root.AddComponent<PickUpCollector>();
    collector.centerPoint = &centre.transform();
    return collector;
}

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
    spawner.pickUpTemplates.push_back(s.tutorialPickUps ? BuildTutorialPickUp : BuildPickUp);
    spawner.pickUpsToSpawn = s.pickUpsToSpawn;
    spawner.spawnRadius = s.spawnRadius;
    spawner.yOffset = s.yOffset;
    if (!s.startActive) root.SetActive(false);
    return spawner;
}
