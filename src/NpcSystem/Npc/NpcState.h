/*
 * States that Npc::Tick switches on; Idle and Stunned both hold the bot still.
 */
#pragma once

enum class NpcState { Idle = 0, Patrolling = 1, TowardsPickUp = 2, TowardsSubmitPickUp = 3, Stunned = 4 };
