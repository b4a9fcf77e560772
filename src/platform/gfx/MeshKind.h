#pragma once
// The shapes of the procedural mesh library. Every mesh fills its renderer's size box.
namespace platform {

enum class MeshKind { Box, RoundedBox, Sphere, Capsule, Cylinder, Cone, Plane, Ramp, Torus };

}  // namespace platform
