/*
 * Follows the player's x, z and yaw while keeping its own height, and stays put without a player.
 */
#include "Scripts/GamePlayScripts/Minimap.h"

using namespace platform;

void Minimap::LateUpdate() {
    if (!player) return;
    const Vector3 at = player->position();
    transform().SetPosition(Vector3(at.x, transform().position().y, at.z));
    transform().SetRotation(Quat::Euler(90.0f, player->eulerAngles().y, 0.0f));
}
