#pragma once
// What NavMesh::Bake builds for: the agent the mesh is carved for and the voxel resolution.
namespace platform {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;    // walls and obstacles keep this far from the walkable surface's edge
    float agentHeight = 2.0f;    // clearance needed under ceilings and overhangs
    float agentClimb = 0.4f;     // highest step walked up without a slope
    float agentSlope = 45.0f;    // steepest walkable surface, degrees
    float cellSize = 0.0f;       // voxel width; 0 picks a third of the radius
    float cellHeight = 0.0f;     // voxel height; 0 picks half the cell size
    int tileSize = 128;          // voxels per tile side
    float minRegionArea = 2.0f;  // islands smaller than this (square metres) are dropped
};

}  // namespace platform
