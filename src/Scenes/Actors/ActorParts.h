#pragma once
// Small pieces shared by the actor builders.
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/CharacterRig.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/Text.h"

namespace ActorParts {
// An actor's root object at position under parent (the actor layers named first).
platform::GameObject& Root(const std::string& name, platform::Transform* parent,
                           const platform::Vector3& position);
// What a nav-driven character is made of on its root: the agent, the animator and the rig.
struct Walker {
    platform::NavMeshAgent& agent;
    platform::Animator& animator;
    platform::CharacterRig& rig;
};
// An agent of the given speed and size, an animator running controller, and the rig of kind in outfit.
Walker BuildWalker(platform::GameObject& root, float speed, float radius, float height,
                   std::shared_ptr<const platform::AnimatorController> controller,
                   platform::CharacterRig::Kind kind, platform::Color outfit);
// A floating label: a world-space canvas at the given local height with one text.
platform::Text& FloatingLabel(platform::GameObject& parent, const std::string& name, float height,
                              const std::string& text);
// A particle effect object (not playing) under parent.
platform::ParticleSystem& Effect(platform::GameObject& parent, const std::string& name);
// A primitive with a look under parent (no collider).
platform::MeshRenderer& Shape(platform::GameObject& parent, const std::string& name, platform::MeshKind mesh,
                              const platform::Vector3& size, const platform::Color& color,
                              const platform::Vector3& localPosition = platform::Vector3(0));
// The animator controllers of the actors: states and parameters each actor's scripts drive.
std::shared_ptr<const platform::AnimatorController> ChildController();
std::shared_ptr<const platform::AnimatorController> SeekerController();
std::shared_ptr<const platform::AnimatorController> BotController();
}  // namespace ActorParts
