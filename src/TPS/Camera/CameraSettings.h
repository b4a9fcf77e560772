#pragma once
// Tunables of the third-person camera rig.

struct CameraSettings {
    float turnSmooth = 0.1f;  // smooth time of the look input, seconds; 0 or less: none
    float moveSpeed = 9;      // follow rate toward the player
    float yRotateSpeed = 8;   // degrees of yaw per unit of horizontal look input
    float xRotateSpeed = 8;   // degrees of pitch per unit of vertical look input
    float minAngle = -35;
    float maxAngle = 35;
    float normalZ = -3;    // camera distance behind the pivot
    float normalX = 0;     // pivot sideways offset
    float normalY = 1.5f;  // pivot height
    // Keeping the camera out of walls: a sphere of this radius is swept from the pivot to the camera spot
    // and the camera pulled in to where it first touches; it eases back out at returnSpeed (units/s).
    float collisionRadius = 0.25f;
    float minDistance = 0.3f;  // closest the camera comes to the pivot when pulled in
    float returnSpeed = 4;
};
