#pragma once
// Small pieces shared by the actor builders.
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace ActorParts {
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
