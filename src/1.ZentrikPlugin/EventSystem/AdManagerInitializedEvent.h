/*
 * Lets subscribers tell this event by type alone; no data.
 */
#pragma once
#include "1.ZentrikPlugin/EventSystem/GameEvent.h"

class AdManagerInitializedEvent : public GameEvent {};
