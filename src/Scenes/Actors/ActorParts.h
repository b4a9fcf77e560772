#pragma once
// Small pieces shared by the actor builders.
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ActorParts {
// A floating label: a world-space canvas at the given local height with one text.
platform::Text& FloatingLabel(platform::GameObject& parent, const std::string& name, float height,
                              const std::string& text);
// A particle effect object (not playing) under parent.
platform::ParticleSystem& Effect(platform::GameObject& parent, const std::string& name);
// The animator controllers of the actors: states and parameters each actor's scripts drive.
std::shared_ptr<const platform::AnimatorController> ChildController();
std::shared_ptr<const platform::AnimatorController> SeekerController();
std::shared_ptr<const platform::AnimatorController> BotController();
}  // namespace ActorParts
