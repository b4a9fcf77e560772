#pragma once
// The player's child: root with body, movement, reactions, disguise, push and water contact; a model with
// its animator and feet; the trigger sensor on its own child (the one object tagged "Player"); the
// pickup holder above the head; the arrow (inactive until the warm-up ends); the floating name; and the
// third-person camera rig with the main camera.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Color.h"

class ArrowPointer;
class CharacterHeadSwitching;
class NpcPickUpHolder;
class Player;
class PlayerSensor;
class PushCommode;
class ShapeSwitching;
class TpsCamera;
class TpsMovement;

struct ChildSettings {
    platform::Vector3 position{0};
    float yaw = 0;  // degrees
    std::string name = "Player";
    platform::Transform* parent = nullptr;
    float moveSpeed = 6;
    float fastMoveSpeed = 9;
    float shapeSpeed = 1;
    float characterSpeed = 6;
    float jumpPower = 10;
    bool waitForWarmUp = true;  // still until the warm-up ends
    bool isTutorial = false;
    int shapeCount = 8;     // prop models, one per shape index of the shop
    int headBandCount = 8;  // head-band variants, one per band index of the shop
    bool withCameraRig = true;
    platform::Color outfit = platform::Color(0.95f, 0.55f, 0.2f);
};

struct ChildParts {
    platform::GameObject* root = nullptr;
    platform::GameObject* model = nullptr;
    platform::GameObject* sensorObject = nullptr;
    TpsMovement* movement = nullptr;
    Player* player = nullptr;
    PlayerSensor* sensor = nullptr;
    NpcPickUpHolder* holder = nullptr;
    ShapeSwitching* shapes = nullptr;
    CharacterHeadSwitching* heads = nullptr;
    PushCommode* push = nullptr;
    ArrowPointer* arrow = nullptr;
    TpsCamera* camera = nullptr;                   // null without the rig
    platform::GameObject* cameraObject = nullptr;  // the main camera, tagged "MainCamera"
};

ChildParts BuildChild(const ChildSettings& settings = {});
