#pragma once
// A piece of furniture the child can push off its table: tagged "Commode", a dynamic body and a box.
#include "platform/core/GameObject.h"

platform::GameObject& BuildCommode(const platform::Vector3& position,
                                   const platform::Vector3& size = {0.8f, 1.0f, 0.6f}, float mass = 2.0f,
                                   platform::Transform* parent = nullptr);
