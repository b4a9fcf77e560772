#pragma once
// The other modes' level scenes: the level scene with the mode's own levels, and for the beach and
// valentine modes the catchers of their water.
namespace Scenes {

void BuildParkour();
void BuildBeach();
void BuildValentine();

}  // namespace Scenes
