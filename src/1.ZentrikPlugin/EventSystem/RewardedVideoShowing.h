/*
 * An event without fields: its type is the whole message.
 */
#pragma once
#include "1.ZentrikPlugin/EventSystem/GameEvent.h"

class RewardedVideoShowing : public GameEvent {};
