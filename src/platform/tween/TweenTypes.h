#pragma once
// Small enumerations of the tween API.
namespace platform {

// What a loop does after the first: start over, play backwards, or continue from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

// Rotation tweens: Fast takes the shortest way to the end rotation; FastBeyond360 turns through the
// Euler angles as given (720 about y is two turns); LocalAxisAdd / WorldAxisAdd add the angles about
// the object's own / the world's axes.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd, WorldAxisAdd };

// Look-at tweens: None turns freely; X, Y or Z turn about that axis only (Y: heading only).
enum class AxisConstraint { None, X, Y, Z };

}  // namespace platform
