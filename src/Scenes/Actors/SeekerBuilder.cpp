/*
 * Assembles the seeker as one object tree: a walking root with agent and animator, a separate
 * route object with a waypoint for each route point, and a trigger box under the root carrying the
 * detection script and a tinted floor plane. The movement and detection scripts are handed the
 * same agent and animator, so both work on one body.
 */
#include "Scenes/Actors/SeekerBuilder.h"

#include "Scenes/Actors/ActorLayers.h"
#include "Scenes/Actors/ActorParts.h"
#include "Scripts/GamePlayScripts/AICharacterMovement.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "platform/anim/Animator.h"
#include "platform/gfx/CharacterRig.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

SeekerParts BuildSeeker(const SeekerSettings& s) {
    SeekerParts parts;
    GameObject& root = ActorParts::Root(s.name, s.parent, s.position);
    parts.root = &root;

    const ActorParts::Walker walker = ActorParts::BuildWalker(
        root, s.speed, 0.4f, 1.8f, ActorParts::SeekerController(), CharacterRig::Kind::Seeker, s.outfit);
    NavMeshAgent& agent = walker.agent;
    Animator& animator = walker.animator;
    agent.stoppingDistance = s.stoppingDistance;

    // The route hangs beside him under the same parent, not under his root, where the waypoints
    // would move along with him. An empty route leaves it without children.
    GameObject& route = GameObject::Create(s.name + "Route", s.parent);
    parts.routeRoot = &route;
    AICharacterMovement& movement = root.AddComponent<AICharacterMovement>();
    movement.navMeshAgent = &agent;
    movement.anim = &animator;
    movement.isTurorial = s.isTutorial;
    for (std::size_t i = 0; i < s.route.size(); ++i) {
        GameObject& point = GameObject::Create("Waypoint_" + std::to_string(i), &route.transform());
        point.transform().SetPosition(s.route[i]);
        movement.waypoints.emplace_back(&point.transform());
    }
    parts.movement = &movement;

    // The detection volume, fixed in front of him.
    root.AddComponent<Rigidbody>().SetIsKinematic(true);  // his volume moves with him
    GameObject& view = GameObject::Create("FieldOfView", &root.transform());
    view.layer = ActorLayers::kSeekerView;
    BoxCollider& volume = view.AddComponent<BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize(s.viewSize);
    // Half the height puts the box's bottom at his origin, half the depth its near face 0.2 ahead:
    // the default 2.5 x 2 x 4 gives the centre (0, 1, 2.2), spanning 0.2 to 4.2 forward.
    volume.SetCenter(Vector3(0, s.viewSize.y * 0.5f, s.viewSize.z * 0.5f + 0.2f));
    FieldOfView& fov = view.AddComponent<FieldOfView>();
    fov.aiAgent = &agent;
    fov.anim = &animator;
    fov.aiCollider = &volume;
    fov.playerCaughtText = s.caughtLabel;
    parts.fieldOfView = &fov;
    // Where he looks, drawn on the floor.
    MeshRenderer& area =
        ActorParts::Shape(view, "ViewArea", MeshKind::Plane, Vector3(s.viewSize.x, 0, s.viewSize.z),
                          Color(1.0f, 0.2f, 0.15f, 0.25f), Vector3(0, 0.03f, s.viewSize.z * 0.5f + 0.2f));
    area.castShadows = false;
    return parts;
}
