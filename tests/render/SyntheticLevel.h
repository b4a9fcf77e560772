#pragma once
// A level-sized scene for the front end's tests and benchmark: a furnished room with a pool, soda cans,
// the child, the seeker and four bots, a sun with shadows, fog, a minimap camera, and a HUD (timer,
// coins, goal bar, pause button, joystick, minimap, a message panel).
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

struct SyntheticLevel {
    platform::GameObject* child = nullptr;
    platform::Button* pauseButton = nullptr;
    platform::Image* goalBar = nullptr;
    platform::Text* timerText = nullptr;
    platform::Text* panelText = nullptr;
    int renderers = 0;

    // Builds the scene into the active scene (in a build scope).
    static SyntheticLevel Build();
};
