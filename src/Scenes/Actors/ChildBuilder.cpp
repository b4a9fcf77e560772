/*
 * Assembles the player's character and hands back its parts. The root holds the physics body and
 * the behaviours, while the visible model, the trigger sensor, the holder, the arrow and the props
 * are separate children, so each can be switched or layered alone. The order of building matters:
 * parts made early, such as the animator, holder and arrow, are wired into the sensor, movement
 * and player added later. The camera rig comes last and is optional, since it needs the finished
 * root as its target.
 */
#include "Scenes/Actors/ChildBuilder.h"

#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "Scenes/Actors/ActorLayers.h"
#include "Scenes/Actors/ActorParts.h"
#include "Scripts/GamePlayScripts/PlayerTriggerwater.h"
#include "Scripts/GamePlayScripts/PushCommode.h"
#include "Scripts/Player/ArrowPointer.h"
#include "Scripts/Player/CharacterHeadSwitching.h"
#include "Scripts/Player/Player.h"
#include "Scripts/Player/PlayerLaughSound.h"
#include "Scripts/Player/PlayerSensor.h"
#include "Scripts/Player/ShapeSwitching.h"
#include "TPS/Camera/TpsCamera.h"
#include "TPS/Tps/TpsIk.h"
#include "TPS/Tps/TpsMovement.h"
#include "TPS/Tps/TpsSounds.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CharacterRig.h"
#include "platform/gfx/CharacterRigLooks.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

// Splits the camera's placement over three objects: the rig has position and yaw, the pivot the
// height, the camera the distance. It starts 1.5 above the child's origin and 3 behind it. The rig
// is placed under s.parent and not under the child, so it does not inherit the child's movement
// and relies on TpsCamera's target instead. parts.root must be set before the call.
void BuildCameraRig(ChildParts& parts, const ChildSettings& s) {
    GameObject& rig = GameObject::Create("CameraRig", s.parent);
    rig.transform().SetPosition(s.position);
    rig.transform().SetRotation(Quat::Euler(0, s.yaw, 0));
    GameObject& pivot = GameObject::Create("Pivot", &rig.transform());
    pivot.transform().SetLocalPosition(Vector3(0, 1.5f, 0));
    GameObject& cam = GameObject::Create("Main Camera", &pivot.transform());
    cam.tag = "MainCamera";
    cam.transform().SetLocalPosition(Vector3(0, 0, -3));
    Camera& camera3d = cam.AddComponent<Camera>();
    camera3d.fieldOfView = 60;
    TpsCamera& camera = rig.AddComponent<TpsCamera>();
    camera.target = &parts.root->transform();
    camera.pivot = &pivot.transform();
    camera.cameraTransform = &cam.transform();
    parts.camera = &camera;
    parts.cameraObject = &cam;
}

}  // namespace

ChildParts BuildChild(const ChildSettings& s) {
    ChildParts parts;
    GameObject& root = ActorParts::Root(s.name, s.parent, s.position);
    parts.root = &root;
    root.transform().SetRotation(Quat::Euler(0, s.yaw, 0));
    root.layer = ActorLayers::kChild;

    // The body: its own gravity and floor snapping come from the movement, so physics gravity is off.
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    // Without this, contacts could tip the upright capsule over; physics may still move the body
    // but not turn it.
    body.SetFreezeRotation(true);
    body.SetMass(20.0f);
    CapsuleCollider& solid = root.AddComponent<CapsuleCollider>();
    solid.SetRadius(0.3f);
    // Centred at 0.6, a height of 0.9 covers 0.15 to 1.05 above the root's origin. Changing the
    // height or the centre moves the bottom edge that the next comment depends on.
    solid.SetHeight(0.9f);
    // Its bottom sits just under the floor rays' origin, so contacts never hold the rays below the floor.
    solid.SetCenter(Vector3(0, 0.6f, 0));

    // Model with its animator and feet.
    GameObject& model = GameObject::Create("Model", &root.transform());
    // The looks live on their own object, which ShapeSwitching gets as the character below. Hiding
    // it leaves the root's body and scripts active.
    parts.model = &model;
    Animator& animator = model.AddComponent<Animator>();
    animator.SetController(ActorParts::ChildController());
    // The feet are plain marker objects, 0.12 to either side and 0.05 above the model's origin.
    // They hang from the model and not from the rig's joints, so the rig's leg poses do not carry
    // them along.
    GameObject& leftFoot = GameObject::Create("LeftFoot", &model.transform());
    leftFoot.transform().SetLocalPosition(Vector3(-0.12f, 0.05f, 0));
    GameObject& rightFoot = GameObject::Create("RightFoot", &model.transform());
    rightFoot.transform().SetLocalPosition(Vector3(0.12f, 0.05f, 0));
    CharacterRig& rig = CharacterRig::Build(model, CharacterRig::Kind::Child, s.outfit);
    Transform* headJoint = rig.joint("Head");
    // A rig without a "Head" joint falls back to the model, so the bone mapping and the band slot
    // below have a transform to use.
    Transform& head = headJoint ? *headJoint : model.transform();
    animator.SetBoneTransform(HumanBodyBones::LeftFoot, &leftFoot.transform());
    animator.SetBoneTransform(HumanBodyBones::RightFoot, &rightFoot.transform());
    animator.SetBoneTransform(HumanBodyBones::Head, &head);
    // TpsIk sits on the same object as the animator it is given.
    model.AddComponent<TpsIk>().anim = &animator;

    // The sensor: one trigger on its own object, the only object tagged "Player".
    GameObject& sensorGo = GameObject::Create("Sensor", &root.transform());
    parts.sensorObject = &sensorGo;
    sensorGo.tag = "Player";
    sensorGo.layer = ActorLayers::kChildSensor;
    sensorGo.transform().SetLocalPosition(Vector3(0, 0.6f, 0));
    // Centred at 0.6 by the object's position, the sphere covers 0.1 to 1.1 above the root's
    // origin. Its radius of 0.5 goes 0.2 beyond the body's 0.3, so it touches things before the
    // solid capsule reaches them.
    SphereCollider& sensorVolume = sensorGo.AddComponent<SphereCollider>();
    sensorVolume.SetIsTrigger(true);
    sensorVolume.SetRadius(0.5f);

    GameObject& holderGo = GameObject::Create("PickUpHolder", &root.transform());
    // The height comes from the built rig, so the stack starts 0.25 above the head whatever the
    // rig's size.
    holderGo.transform().SetLocalPosition(Vector3(0, rig.height() + 0.25f, 0));
    parts.holder = &holderGo.AddComponent<NpcPickUpHolder>();

    PlayerSensor& sensor = sensorGo.AddComponent<PlayerSensor>();
    sensor.pickUpHolder = parts.holder;
    sensor.coolider = &sensorVolume;
    // Tied to the can in PickUpBuilders.cpp, which is 0.42 tall: 0.45 leaves a gap of 0.03 between
    // cans. Change both together.
    sensor.stackOffset = 0.45f;  // a can and a finger's width: the stack reads as one pile
    sensor.isTutorial = s.isTutorial;
    sensor.collectingParticle = &ActorParts::Effect(sensorGo, "CollectingParticle");
    parts.sensor = &sensor;

    // The arrow beside the child's head, shown when the warm-up ends: a flat arrow (a flattened cone for its
    // head, a bar for its shaft) that faces the camera and points the way on the screen.
    GameObject& arrowGo = GameObject::Create("ArrowPointer", &root.transform());
    arrowGo.transform().SetLocalPosition(Vector3(0, 1.85f, 0));
    parts.arrow = &arrowGo.AddComponent<ArrowPointer>();
    // The look is a child of its own, so scaling or turning it leaves the pointer object's
    // transform alone.
    GameObject& arrowLookGo = GameObject::Create("Arrow", &arrowGo.transform());
    parts.arrow->look = &arrowLookGo.transform();
    arrowLookGo.transform().SetLocalScale(Vector3(0.7f));  // a hint beside the head, not a sign in the sky
    const Color arrowColor(1.0f, 0.82f, 0.1f);
    const Color arrowGlow(0.45f, 0.33f, 0.0f);
    // The two shapes overlap slightly so that no gap shows. The head is 0.3 tall around 0.1, so
    // its base is at -0.05; the shaft is 0.24 tall around -0.16, so its top is at -0.04.
    MeshRenderer& arrowHead = ActorParts::Shape(arrowLookGo, "ArrowHead", MeshKind::Cone,
                                                {0.44f, 0.3f, 0.08f}, arrowColor, {0, 0.1f, 0});
    MeshRenderer& arrowShaft = ActorParts::Shape(arrowLookGo, "ArrowShaft", MeshKind::Box,
                                                 {0.17f, 0.24f, 0.08f}, arrowColor, {0, -0.16f, 0});
    for (MeshRenderer* part : {&arrowHead, &arrowShaft}) {
        part->material.emissive = arrowGlow;
        part->castShadows = false;
    }
    // Switching off the parent hides both shapes; whoever shows the arrow has to activate this
    // object, not the look.
    arrowGo.SetActive(false);

    // Name label and head bands.
    Text& nameLabel = ActorParts::FloatingLabel(root, "PlayerName", 2.0f, "");
    CharacterHeadSwitching& heads = root.AddComponent<CharacterHeadSwitching>();
    heads.isPlayer = true;
    heads.playerName = &nameLabel;
    // Each band and prop index has its own look, the same as the menu's preview shows.
    Transform* bandSlot = rig.hatSlot() ? rig.hatSlot() : &head;
    // Bands are added in index order, so a band's place in the list is its index. A count of zero
    // leaves the list empty.
    for (int i = 0; i < s.headBandCount; ++i) {
        GameObject& band =
            CharacterRigLooks::BuildBand(*bandSlot, i, rig.headSize(), "HeadBand_" + std::to_string(i));
        band.SetActive(false);
        heads.characterHeads.emplace_back(&band);
    }
    parts.heads = &heads;

    // Props to turn into, one per shape index.
    ShapeSwitching& shapes = root.AddComponent<ShapeSwitching>();
    shapes.character = &model;
    shapes.characterSprite = "icon_child";
    shapes.powerUp = &ActorParts::Effect(root, "PowerUp");
    // The two lists grow in step: entry i of the sprites is the icon of prop i. Anything that adds
    // or removes a prop must do the same to both.
    for (int i = 0; i < s.shapeCount; ++i) {
        GameObject& prop =
            CharacterRigLooks::BuildDisguise(root.transform(), i, "Shape_" + std::to_string(i));
        // Props start hidden, so the child first appears as its model alone.
        prop.SetActive(false);
        shapes.shapesSwitching.emplace_back(&prop);
        shapes.shapesSwitchingSprite.push_back("icon_shape_" + std::to_string(i));
    }
    parts.shapes = &shapes;

    TpsMovement& movement = root.AddComponent<TpsMovement>();
    movement.moveSpeed = s.moveSpeed;
    movement.fastMoveSpeed = s.fastMoveSpeed;
    movement.shapeSpeed = s.shapeSpeed;
    movement.characterSpeed = s.characterSpeed;
    movement.jumpPower = s.jumpPower;
    movement.groundLayer = ActorLayers::GroundMask();
    movement.waitForWarmUp = s.waitForWarmUp;
    // Copied here, so the arrow has to be built before the movement.
    movement.arrowPointer = parts.arrow;
    movement.playerName = &nameLabel.transform().parent()->gameObject();
    movement.boostedParticle = &ActorParts::Effect(root, "BoostedParticle");
    // The effect does not play on its own anyway; the object is also off, so it must be activated
    // before the effect can show.
    movement.boostedParticle->gameObject().SetActive(false);
    parts.movement = &movement;

    root.AddComponent<AudioSource>();
    root.AddComponent<TpsSounds>();
    root.AddComponent<PlayerLaughSound>();
    parts.push = &root.AddComponent<PushCommode>();
    root.AddComponent<PlayerTriggerwater>();

    Player& player = root.AddComponent<Player>();
    player.anim = &animator;
    player.reviveParticle = &ActorParts::Effect(root, "ReviveParticle");
    player.bustedParticle = &ActorParts::Effect(root, "BustedParticle");
    parts.player = &player;

    if (s.withCameraRig) {
        // Fills parts.camera and parts.cameraObject, which the next two lines read. Without the
        // rig both stay null and the player and movement are given no camera here, so a scene with
        // its own camera must wire it up.
        BuildCameraRig(parts, s);
        player.tpsCamera = parts.camera;
        movement.mainCamera = parts.cameraObject;
    }
    return parts;
}
