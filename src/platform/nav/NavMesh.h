#pragma once
// The nav mesh of the loaded scenes: baking from the geometry marked with NavMeshSource, and queries.
//
// A scene builder calls Bake() once its geometry is placed. Until somebody bakes explicitly, the mesh
// follows the sources by itself: it is baked when an agent or a query first needs it and again after
// sources were enabled or disabled. Unloading a scene drops the mesh. Rebaking keeps agents walking:
// they are put back on the new mesh and plan their paths again.
//
// Areas: 0 is walkable, 1 is not walkable (an obstacle); 2..15 are further walkable kinds a scene may
// use with area masks and costs. An area mask has bit (1 << area) for each area a query may use.
#include "platform/math/Math.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace platform {

class NavMesh {
  public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;
    static constexpr int NotWalkableArea = 1;
    static constexpr int MaxAreas = 16;

    // Builds the mesh from every enabled NavMeshSource on an active object. False (and a log line)
    // when nothing walkable was found; the previous mesh is then dropped.
    static bool Bake(const NavMeshBuildSettings& settings);
    static bool Bake();  // with the settings of the last bake (defaults at first)
    static void RemoveAllNavMeshData();
    static bool HasData();
    static const NavMeshBuildSettings& settings();

    // Nearest point of the mesh within maxDistance of sourcePosition. When nothing is that close the
    // result is false and hit.position is sourcePosition itself, so unchecked callers stay finite.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // Path between the mesh points nearest to the two positions. True for a complete or partial path.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                              NavMeshPath& path);
    // Walks a straight line over the mesh; true when an edge stops it before the target (hit.position is
    // where), false when the target is reached.
    // A source off the mesh is stopped where it starts.
    static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit,
                        int areaMask);

    // Cost of walking one metre of an area (default 1); paths prefer cheaper areas.
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);
};

}  // namespace platform
