#pragma once
// Movement numbers of a bot player.

struct MoveSettings {
    float acceleration = 8;
    float moveSpeed = 2;
    float runSpeed = 3;

    float MoveSpeed() const { return moveSpeed; }
    float RunSpeed() const { return runSpeed; }
};
