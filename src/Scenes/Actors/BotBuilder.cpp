/*
 * Assembles a bot from settings and returns pointers to the parts that callers go on to use. The
 * root carries the agent, animator, body volume, head switching and brain, while the pickup
 * sensor, holder, labels and heads hang below it. The brain is added last because it is wired to
 * the sensor and name label made before it. The objects belong to the scene, so the returned
 * pointers are good only while the bot exists.
 */
#include "Scenes/Actors/BotBuilder.h"

#include "NpcSystem/Npc/Npc.h"
#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/NpcSensor.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scenes/Actors/ActorLayers.h"
#include "Scenes/Actors/ActorParts.h"
#include "Scripts/Player/ArrowPointer.h"
#include "Scripts/Player/CharacterHeadSwitching.h"
#include "platform/anim/Animator.h"
#include "platform/gfx/CharacterRig.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {
// One row per head: BuildBot copies these values into a renderer of its own for each bot.
struct HeadLook {
    MeshKind mesh;
    Vector3 size;
    Color colour;
};
// Caps and hats a bot may wear.
constexpr HeadLook kHeads[] = {{MeshKind::Cylinder, {0.34f, 0.12f, 0.34f}, Color(0.9f, 0.2f, 0.2f)},
                               {MeshKind::Cone, {0.3f, 0.35f, 0.3f}, Color(0.2f, 0.6f, 0.9f)},
                               {MeshKind::Torus, {0.34f, 0.07f, 0.34f}, Color(0.95f, 0.85f, 0.2f)},
                               {MeshKind::Sphere, {0.3f, 0.15f, 0.3f}, Color(0.3f, 0.8f, 0.4f)}};
}  // namespace

BotParts BuildBot(const BotSettings& s) {
    BotParts parts;
    GameObject& root = ActorParts::Root(s.name, s.parent, s.position);
    parts.root = &root;

    // The bindings name the references held by the returned Walker, so changes to agent reach the
    // component on root and not a copy.
    auto [agent, animator, rig] = ActorParts::BuildWalker(
        root, s.runSpeed, 0.3f, 1.2f, ActorParts::BotController(), CharacterRig::Kind::Bot, s.outfit);
    agent.acceleration = s.acceleration;
    // What the seeker's volume sees: a trigger on the bot's own object, moved as a kinematic body.
    root.layer = ActorLayers::kBot;
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    // Matches the agent's radius and height given above. Centred at half its height, 0.6, it
    // reaches from the root's origin up to 1.2; change these numbers together.
    CapsuleCollider& bodyVolume = root.AddComponent<CapsuleCollider>();
    bodyVolume.SetIsTrigger(true);
    bodyVolume.SetRadius(0.3f);
    bodyVolume.SetHeight(1.2f);
    bodyVolume.SetCenter(Vector3(0, 0.6f, 0));

    // A layer belongs to a whole object, so the sensor needs a child of its own: on the root it
    // would share kBot, which does not meet pickups.
    GameObject& sensorGo = GameObject::Create("NpcSensor", &root.transform());
    sensorGo.layer = ActorLayers::kBotSensor;
    SphereCollider& sensorVolume = sensorGo.AddComponent<SphereCollider>();
    sensorVolume.SetIsTrigger(true);
    sensorVolume.SetRadius(s.sensorRadius);
    NpcSensor& sensor = sensorGo.AddComponent<NpcSensor>();
    parts.sensor = &sensor;

    GameObject& holderGo = GameObject::Create("PickUpHolder", &root.transform());
    holderGo.transform().SetLocalPosition(Vector3(0, rig.height() + 0.25f, 0));
    holderGo.AddComponent<NpcPickUpHolder>();

    Text& nameLabel = ActorParts::FloatingLabel(root, "Name", 1.8f, s.name);
    Text& comment = ActorParts::FloatingLabel(root, "ChatBox", 2.3f, "");
    // FloatingLabel returns the text, so its parent is the canvas. Switching that off hides the
    // whole bubble until something shows it.
    GameObject& chatBox = comment.transform().parent()->gameObject();
    chatBox.SetActive(false);

    // A rig without a head slot gets its heads at the root's origin, so the parent is never null.
    Transform* headSlot = rig.headSlot() ? rig.headSlot() : &root.transform();
    CharacterHeadSwitching& heads = root.AddComponent<CharacterHeadSwitching>();
    heads.isMultiPlayer = true;
    heads.isSoda = s.isSoda;
    heads.multiPlayerName = &nameLabel;
    heads.commentText = &comment;
    heads.chatBox = &chatBox;
    // The list is never left empty: without names it holds just the object's own name.
    heads.multiPlayerNames = s.names.empty() ? std::vector<std::string>{s.name} : s.names;
    heads.commentsChat = s.comments;
    // The count must equal the number of rows in kHeads: a larger one would read past the array,
    // and a smaller one would leave heads out.
    for (int i = 0; i < 4; ++i) {
        GameObject& h = GameObject::Create("Head_" + std::to_string(i), headSlot);
        auto& look = h.AddComponent<MeshRenderer>();
        look.mesh = kHeads[i].mesh;
        look.size = kHeads[i].size;
        look.material.color = kHeads[i].colour;
        // All heads start hidden, so none shows until one is switched on.
        h.SetActive(false);
        heads.characterHeads.emplace_back(&h);
    }
    parts.heads = &heads;

    Npc& npc = root.AddComponent<Npc>();
    npc.moveSettings.acceleration = s.acceleration;
    npc.moveSettings.runSpeed = s.runSpeed;
    npc.moveRadius = s.moveRadius;
    npc.idlePoseAnimRange = 1.0f;
    npc.sensor = &sensor;
    // The collector and arrow come from the caller and are null by default; they are passed on as
    // they are.
    npc.pickUpCollector = s.collector;
    npc.arrowPointer = s.arrow;
    // The brain gets the label's canvas object, not the text, so it can act on the name as a
    // whole.
    npc.npcName = &nameLabel.transform().parent()->gameObject();
    npc.npcBustedParticle = &ActorParts::Effect(root, "BustedParticle");
    parts.npc = &npc;
    return parts;
}
