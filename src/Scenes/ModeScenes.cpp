/*
 * Builds the parkour, beach and valentine scenes along one path: load the mode's levels, give the
 * level scene builder a callback for per-level extras, then set the mode flags on the level
 * manager. For beach and valentine the callback adds one catcher per water piece. Both kinds start
 * from the same body, with agent, animator, rig and trigger, and differ in the movement script put
 * on top.
 */
#include "Scenes/ModeScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "Scenes/Actors/ActorLayers.h"
#include "Scenes/Level/LevelScene.h"
#include "Scenes/Levels/LevelLoader.h"
#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/ValentineCharacters.h"
#include "Scripts/GamePlayScripts/WaterAnimator.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/CharacterRig.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"

namespace Scenes {

namespace {

using namespace platform;

enum class Mode { Parkour, Beach, Valentine };

// Created on the first call and shared by every catcher after that, hence the const result. Each
// trigger has the same name as the state it enters, so setting "Grab" leads to Grab from any
// state.
std::shared_ptr<const AnimatorController> CatcherController() {
    static std::shared_ptr<AnimatorController> controller;
    if (!controller) {
        controller = std::make_shared<AnimatorController>("Catcher");
        controller->AddState("Idle", 1.0f, true);
        for (const char* name : {"Run", "Grab"}) {
            controller->AddParameter(name, AnimatorControllerParameterType::Trigger);
            controller->AddState(name, 1.0f, std::string(name) == "Run");
            controller->AddAnyStateTransition(name).AddCondition(AnimatorConditionMode::If, 0, name);
        }
    }
    return controller;
}

// A catcher's body: a nav agent, its animator and rig, and its catching volume, off until it chases.
GameObject& Catcher(const std::string& name, Transform& parent, const Vector3& at, CharacterRig::Kind kind,
                    float speed, Color outfit) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetPosition(at);
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.speed = speed;
    agent.stoppingDistance = 0.3f;
    agent.radius = 0.4f;
    go.AddComponent<Animator>().SetController(CatcherController());
    CharacterRig::Build(go, kind, outfit);
    auto& volume = go.AddComponent<SphereCollider>();
    volume.SetIsTrigger(true);
    volume.SetRadius(0.7f);
    // With radius 0.7 the sphere reaches from 0.1 below the body's origin to 1.3 above it, at unit
    // scale.
    volume.SetCenter(Vector3(0, 0.6f, 0));
    volume.SetEnabled(false);
    return go;
}

// Drops the height so that catchers and waypoints are placed at y 0 whatever the water piece's own
// height.
Vector3 Floor(const Vector3& v) {
    return Vector3(v.x, 0, v.z);
}

// Adds one alligator per water piece, starting on the first corner of its route. The 0.4 factor
// keeps the route inside the edges: a 10 x 20 piece gives hx 4 and hz 8, so the corners lie 1 and
// 2 units in from the sides.
void AddAlligator(GameObject& level, const LevelData& data, Transform* child) {
    int n = 0;
    for (const LevelPiece& water : data.water) {
        const Vector3 c = Floor(water.center);
        const float hx = water.size.x * 0.4f, hz = water.size.z * 0.4f;
        GameObject& go =
            Catcher("Alligator" + std::to_string(++n), level.transform(), c + Vector3(-hx, 0, -hz),
                    CharacterRig::Kind::Alligator, 2.0f, Color(0.3f, 0.55f, 0.25f));
        go.GetComponent<NavMeshAgent>()->areaMask = ActorLayers::WaterNavMask();  // never on land
        auto& alligator = go.AddComponent<AligatorMovement>();
        alligator.playerTransform = child;
        // The route hangs on the level and not on the alligator; as its children the waypoints
        // would move along with it.
        GameObject& route = GameObject::Create(go.name + "Route", &level.transform());
        // The corners are listed in order around the rectangle, so taking them in sequence follows
        // the sides and does not cut across the middle.
        for (const Vector3& corner :
             {Vector3(-hx, 0, -hz), Vector3(hx, 0, -hz), Vector3(hx, 0, hz), Vector3(-hx, 0, hz)}) {
            GameObject& point = GameObject::Create("Waypoint", &route.transform());
            point.transform().SetPosition(c + corner);
            alligator.waypoints.emplace_back(&point.transform());
        }
    }
}

// One character per water piece, centred in x and near the +z edge: a piece 20 deep puts it 9 from
// the centre, 1 inside the edge. Its agent starts at the script's own kResetSpeed, so the two
// speeds cannot drift apart.
void AddValentineCharacters(GameObject& level, const LevelData& data, Transform* child) {
    int n = 0;
    for (const LevelPiece& water : data.water) {
        const Vector3 c = Floor(water.center);
        GameObject& go =
            Catcher("ValentineCharacter" + std::to_string(++n), level.transform(),
                    c + Vector3(0, 0, water.size.z * 0.45f), CharacterRig::Kind::ValentineCharacter,
                    ValentineCharacters::kResetSpeed, Color(0.9f, 0.35f, 0.55f));
        go.AddComponent<ValentineCharacters>().playerTransform = child;
    }
}

// The water pieces' looks scroll.
void AnimateWater(GameObject& level) {
    // The true argument includes inactive objects, so water that is hidden at this point gets its
    // animator too.
    for (MeshRenderer* look : level.GetComponentsInChildren<MeshRenderer>(true))
        if (look->material.texture == TextureKind::Water) look->gameObject().AddComponent<WaterAnimator>();
}

void BuildMode(const char* folder, Mode mode) {
    const std::vector<LevelData> levels = LevelLoader::LoadMode(folder);
    // Built with each level's content, when the level manager activates that level.
    auto extras = [mode](GameObject& level, const LevelData& data, Transform* child) {
        // The mode is captured by copy because this callback can run after BuildMode has returned.
        if (mode == Mode::Beach) AddAlligator(level, data, child);
        if (mode == Mode::Valentine) AddValentineCharacters(level, data, child);
        AnimateWater(level);
    };
    // The folder name serves twice, for loading the levels and as the scene's mode string.
    BuildLevelScene(LevelSceneSettings{.mode = folder, .soda = false, .isTutorial = false}, levels, extras);
    // The builder's objects wake when it returns: the mode is set before the level manager chooses.
    LevelManager* manager = FindObjectOfType<LevelManager>(true);
    // Without a manager the survival script's valentine flag below is left alone as well.
    if (!manager) return;
    manager->soda = false;
    // Exactly one of these three flags ends up true, since each compares the same mode with a
    // different value.
    manager->parkour = mode == Mode::Parkour;
    manager->beach = mode == Mode::Beach;
    manager->valentine = mode == Mode::Valentine;
    if (mode == Mode::Valentine)
        if (auto* survival = FindObjectOfType<YourSurvivalScript>(true)) survival->isValentine = true;
}

}  // namespace

void BuildParkour() {
    BuildMode("parkour", Mode::Parkour);
}
void BuildBeach() {
    BuildMode("beach", Mode::Beach);
}
void BuildValentine() {
    BuildMode("valentine", Mode::Valentine);
}

}  // namespace Scenes
