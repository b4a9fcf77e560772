/*
 * Advances a texture offset every frame by speed times the frame time and writes it to the
 * renderer's material.
 */
#include "Scripts/GamePlayScripts/WaterAnimator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace platform;

void WaterAnimator::Start() {
    if (!waterMaterial) waterMaterial = GetComponent<MeshRenderer>();
    offset = Vector2(0, 0);
}

void WaterAnimator::Update() {
    if (!waterMaterial) return;
    const float step = speed * Time::deltaTime();
    // Kept within one tile so a long level never loses precision.
    offset.x = std::fmod(offset.x + step, 1.0f);
    // On a repeating texture the wrap is not visible: 0.98 plus 0.05 becomes 0.03.
    offset.y = std::fmod(offset.y + step, 1.0f);
    waterMaterial->material.textureOffset = offset;
}
