#pragma once
// The Recast pipeline: voxelises the gathered triangles tile by tile, carves the agent's radius and
// clearance, and packs the walkable surface into a tiled Detour nav mesh.
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/detail/DetourHandles.h"
#include "platform/nav/detail/NavGeometry.h"

namespace platform::detail {

class NavMeshBuilder {
  public:
    struct Result {
        NavMeshPtr mesh;  // null when nothing walkable was found or the build failed (logged)
        int tiles = 0;
        int polygons = 0;
        float cellSize = 0;
        float cellHeight = 0;
    };
    static Result Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings);
    // The settings with out-of-range values replaced (and logged).
    static NavMeshBuildSettings Sanitize(const NavMeshBuildSettings& settings);
};

}  // namespace platform::detail
