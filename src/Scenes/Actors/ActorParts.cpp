/*
 * Builds the pieces the actor builders put together: root objects, nav-driven characters, labels,
 * effects, plain shapes and animator controllers. Each object helper creates or extends objects
 * under what the caller passes and returns references to the new components for further setup. The
 * controllers are built on first use and then shared as const, so what an actor changes at run
 * time has to live in its own Animator.
 */
#include "Scenes/Actors/ActorParts.h"

#include "Scenes/Actors/ActorLayers.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace ActorParts {

// The position is set through SetPosition after parenting, so it is a world position and not an
// offset from parent. Naming the layers here means a builder that starts with Root can assign
// layers straight away.
GameObject& Root(const std::string& name, Transform* parent, const Vector3& position) {
    ActorLayers::NameLayers();
    GameObject& root = GameObject::Create(name, parent);
    root.transform().SetPosition(position);
    return root;
}

// Puts all three components on root itself. Only speed and size are set on the agent, so a caller
// wanting another acceleration sets it through the returned reference, as BuildBot does.
Walker BuildWalker(GameObject& root, float speed, float radius, float height,
                   std::shared_ptr<const AnimatorController> controller, CharacterRig::Kind kind,
                   Color outfit) {
    NavMeshAgent& agent = root.AddComponent<NavMeshAgent>();
    agent.speed = speed;
    agent.radius = radius;
    agent.height = height;
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(std::move(controller));
    CharacterRig& rig = CharacterRig::Build(root, kind, outfit);
    return {agent, animator, rig};
}

// The canvas object carries the name, height and scale, and the returned text sits on a child of
// it. To show or hide the whole label, callers therefore take the text's parent.
Text& FloatingLabel(GameObject& parent, const std::string& name, float height, const std::string& text) {
    GameObject& canvasGo = GameObject::Create(name, &parent.transform());
    canvasGo.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    RectTransform& canvasRect = RectTransform::Of(canvasGo);
    // In canvas units: at the scale of 0.01 below, 200 by 40 becomes 2 by 0.4 in the parent's
    // space.
    canvasRect.sizeDelta = {200, 40};
    canvasGo.transform().SetLocalPosition(Vector3(0, height, 0));
    canvasGo.transform().SetLocalScale(Vector3(0.01f));
    GameObject& textGo = GameObject::Create("Text", &canvasGo.transform());
    Text& label = textGo.AddComponent<Text>();
    RectTransform::Of(textGo).sizeDelta = {200, 40};
    label.fontSize = 28;
    label.SetText(text);
    return label;
}

ParticleSystem& Effect(GameObject& parent, const std::string& name) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    ParticleSystem& effect = go.AddComponent<ParticleSystem>();
    effect.main.playOnAwake = false;
    effect.main.loop = false;
    effect.main.duration = 1.0f;
    // With no steady rate, the single default burst is all that is emitted, so each play gives one
    // puff and ends, as looping is off.
    effect.emission.rateOverTime = 0;
    effect.emission.bursts.push_back({});
    return effect;
}

MeshRenderer& Shape(GameObject& parent, const std::string& name, MeshKind mesh, const Vector3& size,
                    const Color& color, const Vector3& localPosition) {
    return MeshRenderer::CreatePart(name, parent.transform(), mesh, size, localPosition, color);
}

namespace {
// Parameter, state and transition share one name, so setting the trigger enters the state of that
// name from whichever state is current. The state is returned so that the caller can add a way
// out.
AnimatorState& Trigger(AnimatorController& c, const std::string& name, float stateLength = 1.0f,
                       bool loop = false) {
    c.AddParameter(name, AnimatorControllerParameterType::Trigger);
    AnimatorState& state = c.AddState(name, stateLength, loop);
    c.AddAnyStateTransition(name).AddCondition(AnimatorConditionMode::If, 0, name);
    return state;
}
}  // namespace

std::shared_ptr<const AnimatorController> ChildController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("Child");
        c->AddParameter("Input", AnimatorControllerParameterType::Float);
        // The grounded state: the rig walks or stands by the "Input" amount.
        c->AddState("Grounded", 1.0f, true);
        c->SetDefaultState("Grounded");
        // Jump returns by itself: an exit time of 1 is the full length of the state, here 0.6
        // seconds.
        AnimatorStateTransition& back = Trigger(*c, "Jump", 0.6f, false).AddTransition("Grounded");
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        // Cry and Laugh loop and have no exit of their own. They last until another trigger fires,
        // and "Movement" below is the one that leads back to Grounded.
        Trigger(*c, "Cry", 2.0f, true);
        Trigger(*c, "Laugh", 2.0f, true);
        c->AddParameter("Movement", AnimatorControllerParameterType::Trigger);
        c->AddAnyStateTransition("Grounded").AddCondition(AnimatorConditionMode::If, 0, "Movement");
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> SeekerController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("Seeker");
        c->AddParameter("Idle", AnimatorControllerParameterType::Trigger);
        c->AddParameter("Walk", AnimatorControllerParameterType::Trigger);
        c->AddState("Idle", 1.0f, true);
        c->AddState("Walk", 1.0f, true);
        c->SetDefaultState("Idle");
        c->AddAnyStateTransition("Idle").AddCondition(AnimatorConditionMode::If, 0, "Idle");
        c->AddAnyStateTransition("Walk").AddCondition(AnimatorConditionMode::If, 0, "Walk");
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> BotController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("Bot");
        c->AddParameter("moveSpeed", AnimatorControllerParameterType::Float);
        c->AddParameter("idlePose", AnimatorControllerParameterType::Float);
        c->AddState("Locomotion", 1.0f, true);
        c->SetDefaultState("Locomotion");
        // Cry loops and no transition here leads back to Locomotion.
        Trigger(*c, "Cry", 2.0f, true);
        return c;
    }();
    return controller;
}

}  // namespace ActorParts
