#pragma once
// A bot player: a nav agent with a brain, a pickup sensor, a holder above its head, a floating name, a
// chat bubble and a random head.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Color.h"

class ArrowPointer;
class CharacterHeadSwitching;
class Npc;
class NpcSensor;
class PickUpCollector;

struct BotSettings {
    platform::Vector3 position{0};
    std::string name = "Bot";
    std::vector<std::string> names;     // player-like names it may take (empty: its object name)
    std::vector<std::string> comments;  // chat lines (empty: no bubble)
    float runSpeed = 3.0f;
    float acceleration = 8.0f;
    float moveRadius = 3.0f;
    float sensorRadius = 3.0f;
    bool isSoda = true;
    platform::Color outfit = platform::Color(0.3f, 0.7f, 0.4f);
    PickUpCollector* collector = nullptr;
    ArrowPointer* arrow = nullptr;
    platform::Transform* parent = nullptr;
};

struct BotParts {
    platform::GameObject* root = nullptr;
    Npc* npc = nullptr;
    NpcSensor* sensor = nullptr;
    CharacterHeadSwitching* heads = nullptr;
};

BotParts BuildBot(const BotSettings& settings);
