/*
 * Turns gathered triangles into a tiled Detour nav mesh with Recast. Settings are sanitized first,
 * then triangles are sorted into walkable and obstacle, and the grid is sized from their bounds.
 * Each tile then runs the voxel, region, contour and polygon steps on its own and comes back as a
 * packed data block that the mesh takes over. Area n travels as Recast area n + 1 and ends as
 * polygon flag bit n, which is what the runtime query filters test. A null mesh in the result
 * means the bake produced nothing usable.
 */
#include "platform/nav/detail/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/nav/NavMesh.h"

// Sections: context and handles, settings, triangle classification, per-tile build, whole mesh.

namespace platform::detail {

namespace {

class BakeContext : public rcContext {
  public:
    // Logging stays on so that doLog gets called; only Recast's timers are switched off.
    BakeContext() : rcContext(true) { enableTimer(false); }

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Recast's warnings and progress messages are dropped here; only errors reach the log.
        if (category == RC_LOG_ERROR)
            Debug::LogError("NavMesh bake: " + std::string(msg, static_cast<std::size_t>(len)));
    }
};

// One overload per Recast type lets a single smart pointer alias pick the matching free function,
// so each early return in BuildTile releases whatever was built up to then.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

// Voxel grids beyond this many columns are coarsened rather than eating the machine's memory.
constexpr double kMaxColumns = 16384.0 * 16384.0;
constexpr int kMaxSpanCells = 8000;  // Recast keeps span heights in 13 bits

// Everything except order is indexed by the triangle's number in NavGeometry; order lists those
// same numbers in rasterising sequence.
struct Classified {
    std::vector<unsigned char> recastArea;  // per triangle
    std::vector<int> order;                 // walkable triangles first, then obstacles
    std::vector<float> minX, maxX, minZ, maxZ;
};

Classified Classify(const NavGeometry& g, float slopeDegrees) {
    Classified c;
    const int n = g.triangleCount();
    c.recastArea.resize(static_cast<std::size_t>(n));
    c.minX.resize(n), c.maxX.resize(n), c.minZ.resize(n), c.maxZ.resize(n);
    // A triangle's steepness is read from its unit normal: at 45 degrees minUp is about 0.707, and
    // a flat floor scores 1. The absolute value used below makes the facing direction irrelevant.
    const float minUp = std::cos(slopeDegrees * Mathf::Deg2Rad);
    std::vector<int> obstacles;
    for (int t = 0; t < n; ++t) {
        const float* v[3];
        for (int k = 0; k < 3; ++k) v[k] = &g.vertices[static_cast<std::size_t>(g.triangles[t * 3 + k]) * 3];
        const Vector3 a = ToVector3(v[0]), b = ToVector3(v[1]), cc = ToVector3(v[2]);
        const Vector3 normal = glm::cross(b - a, cc - a);
        const float len = glm::length(normal);
        // The length test comes first so that a zero-area triangle never reaches the division.
        const bool steepOrDegenerate = len <= 1e-12f || std::abs(normal.y) / len < minUp;
        const int area = g.areas[t];
        const bool walkable = area != NavMesh::NotWalkableArea && !steepOrDegenerate;
        // Recast reserves 0 for unwalkable, so areas shift up by one: area 0 is stored as 1, area
        // 3 as 4.
        c.recastArea[t] = walkable ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA;
        // Later triangles win where they share a voxel top, so obstacles are rasterised last.
        (walkable ? c.order : obstacles).push_back(t);
        c.minX[t] = std::min({a.x, b.x, cc.x});
        c.maxX[t] = std::max({a.x, b.x, cc.x});
        c.minZ[t] = std::min({a.z, b.z, cc.z});
        c.maxZ[t] = std::max({a.z, b.z, cc.z});
    }
    c.order.insert(c.order.end(), obstacles.begin(), obstacles.end());
    return c;
}

// One tile's Detour data, or empty when the tile has no walkable surface.
struct TileData {
    // Allocated by Detour and owned by whoever holds this struct until addTile accepts it.
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

TileData BuildTile(BakeContext& ctx, const NavGeometry& g, const Classified& tris, const rcConfig& base,
                   const NavMeshBuildSettings& s, int tx, int ty, const float* origin, const float* top) {
    rcConfig cfg = base;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Each tile is widened by the border on all four sides so that erosion and region building see
    // the neighbours' geometry and the seams match. With tileSize 128 and borderSize 5 the grid is
    // 138 cells wide, and the outer 5 on each side are not part of the finished tile.
    cfg.bmin[0] = origin[0] + tx * tileWorld - pad;
    cfg.bmin[1] = origin[1];
    cfg.bmin[2] = origin[2] + ty * tileWorld - pad;
    cfg.bmax[0] = origin[0] + (tx + 1) * tileWorld + pad;
    cfg.bmax[1] = top[1];
    cfg.bmax[2] = origin[2] + (ty + 1) * tileWorld + pad;

    std::vector<int> indices;
    std::vector<unsigned char> areas;
    // Walking tris.order rather than the raw triangle numbers keeps obstacles last within the tile
    // too. Triangles that merely touch the padded bounds are kept.
    for (int t : tris.order) {
        if (tris.maxX[t] < cfg.bmin[0] || tris.minX[t] > cfg.bmax[0] || tris.maxZ[t] < cfg.bmin[2] ||
            tris.minZ[t] > cfg.bmax[2])
            continue;
        indices.insert(indices.end(), {g.triangles[t * 3], g.triangles[t * 3 + 1], g.triangles[t * 3 + 2]});
        areas.push_back(tris.recastArea[t]);
    }
    if (areas.empty()) return {};

    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), g.vertexCount(), indices.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return {};
    // The first filter can make low steps walkable again, so it runs before the two that remove
    // ledges and spans without enough headroom; those have the final say.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return {};
    // The compact field now holds all that the later steps read, so the solid one is freed early
    // to keep peak memory down.
    solid.reset();
    // Shrinks the walkable area by the agent's radius, so a path can treat the agent as a point
    // and still keep its body off the walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    // The region step works from these distances, so this has to come before it.
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    RcPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return {};
    if (contours->nconts == 0) return {};
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return {};
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return {};
    if (pmesh->npolys == 0) return {};
    // Polygons store 16-bit vertex indices, and 0xffff is Recast's marker for an unused slot.
    if (pmesh->nverts >= 0xffff) {
        Debug::LogError("NavMesh bake: tile " + std::to_string(tx) + "," + std::to_string(ty) +
                        " has too many vertices; use a smaller tileSize");
        return {};
    }
    // Undoes the shift by one and gives each area its own bit: area 3 arrives as 4 and gets flag
    // 8. A polygon left with flag 0 passes no include mask.
    for (int i = 0; i < pmesh->npolys; ++i) {
        const unsigned char a = pmesh->areas[i];
        pmesh->flags[i] =
            (a != RC_NULL_AREA && a <= NavMesh::MaxAreas) ? static_cast<unsigned short>(1u << (a - 1)) : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour wants these three in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    TileData out;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        Debug::LogError("NavMesh bake: could not pack tile " + std::to_string(tx) + "," + std::to_string(ty));
        return {};
    }
    out.polygons = pmesh->npolys;
    return out;
}

}  // namespace

// A value out of range is replaced by its default, not clamped to the nearest limit: a radius of
// -1 becomes 0.5, not 0. NaN and infinity are replaced as well.
NavMeshBuildSettings NavMeshBuilder::Sanitize(const NavMeshBuildSettings& in) {
    NavMeshBuildSettings s = in;
    auto fix = [](float& value, float lo, float hi, float fallback, const char* what) {
        if (std::isfinite(value) && value >= lo && value <= hi) return;
        Debug::LogWarning(std::string("NavMesh bake: ") + what + " " + std::to_string(value) +
                          " is out of range; using " + std::to_string(fallback));
        value = fallback;
    };
    fix(s.agentRadius, 0.0f, 50.0f, 0.5f, "agentRadius");
    fix(s.agentHeight, 0.01f, 100.0f, 2.0f, "agentHeight");
    fix(s.agentClimb, 0.0f, 100.0f, 0.4f, "agentClimb");
    fix(s.agentSlope, 0.0f, 89.0f, 45.0f, "agentSlope");
    // Zero is allowed for both cell values and tells Build to derive them.
    fix(s.cellSize, 0.0f, 10.0f, 0.0f, "cellSize");
    fix(s.cellHeight, 0.0f, 10.0f, 0.0f, "cellHeight");
    fix(s.minRegionArea, 0.0f, 1e6f, 2.0f, "minRegionArea");
    if (s.tileSize < 16 || s.tileSize > 1024) {
        Debug::LogWarning("NavMesh bake: tileSize " + std::to_string(s.tileSize) +
                          " is out of range; using 128");
        s.tileSize = 128;
    }
    return s;
}

NavMeshBuilder::Result NavMeshBuilder::Build(const NavGeometry& geometry,
                                             const NavMeshBuildSettings& settings) {
    Result result;
    // Sanitizing settings that were already sanitized changes nothing, because each fallback lies
    // inside its own range.
    const NavMeshBuildSettings s = Sanitize(settings);
    if (geometry.empty()) {
        Debug::LogWarning("NavMesh bake: no NavMeshSource geometry in the loaded scenes");
        return result;
    }
    const Classified tris = Classify(geometry, s.agentSlope);
    if (std::none_of(tris.recastArea.begin(), tris.recastArea.end(),
                     [](unsigned char a) { return a != RC_NULL_AREA; })) {
        Debug::LogWarning("NavMesh bake: no walkable surface among the sources");
        return result;
    }

    // Bounds of the triangles (stray mesh vertices do not widen the grid).
    float bmin[3], bmax[3];
    // Seeding from a real vertex needs at least one triangle, which the empty check above
    // guarantees.
    rcVcopy(bmin, &geometry.vertices[static_cast<std::size_t>(geometry.triangles[0]) * 3]);
    rcVcopy(bmax, bmin);
    for (int i : geometry.triangles) {
        rcVmin(bmin, &geometry.vertices[static_cast<std::size_t>(i) * 3]);
        rcVmax(bmax, &geometry.vertices[static_cast<std::size_t>(i) * 3]);
    }
    bmax[1] += s.agentHeight;  // room above the highest surface

    // By default a cell is a third of the agent's radius, kept within 0.05 to 0.5: radius 0.6
    // gives 0.2.
    float cs = s.cellSize > 0 ? s.cellSize : std::clamp(s.agentRadius / 3.0f, 0.05f, 0.5f);
    const double columns = double(bmax[0] - bmin[0]) * double(bmax[2] - bmin[2]) / (double(cs) * cs);
    if (columns > kMaxColumns) {
        // The column count falls with the square of the cell size, hence the root: four times too
        // many columns doubles the cell size.
        const float coarser = cs * static_cast<float>(std::sqrt(columns / kMaxColumns));
        Debug::LogWarning("NavMesh bake: the scene is too large for cell size " + std::to_string(cs) +
                          "; using " + std::to_string(coarser));
        cs = coarser;
    }
    float ch = s.cellHeight > 0 ? s.cellHeight : cs * 0.5f;
    // Cells are made taller until the full height fits: 900 units at 0.1 would need 9000 cells, so
    // ch becomes 0.1125.
    if ((bmax[1] - bmin[1]) / ch > kMaxSpanCells) ch = (bmax[1] - bmin[1]) / kMaxSpanCells;
    result.cellSize = cs;
    result.cellHeight = ch;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Rounding goes against the agent, so the grid never promises more room than there is: height
    // and radius round up, climb rounds down. With both cell sizes at 0.3, height 2 becomes 7
    // cells, radius 0.5 becomes 2 and climb 0.4 becomes 1.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas convert by the square of the cell size: 2 square units at 0.5 is 8 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cs * cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Must cover the eroded radius, with a few spare cells so that the cut at the padded edge does
    // not reach the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;

    int gridW = 0, gridH = 0;
    rcCalcGridSize(bmin, bmax, cs, &gridW, &gridH);
    // Rounds up so that a partly filled last tile still counts: 300 cells at tileSize 128 need 3
    // tiles.
    const int tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
    const unsigned tileCount = static_cast<unsigned>(std::max(1, tilesX * tilesZ));
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(tileCount)));
    // A 32-bit Detour polygon reference is shared between salt, tile and polygon bits, and 22 go
    // to the last two. Twenty tiles take 5 bits and leave 17, or 131072 polygons per tile; at 14
    // tile bits only 256 remain.
    if (tileBits > 14) {
        Debug::LogError("NavMesh bake: " + std::to_string(tileCount) + " tiles are too many; raise tileSize");
        return result;
    }

    dtNavMeshParams params{};
    // The origin has to be the same corner that BuildTile measures from, or tile coordinates and
    // tile bounds would disagree.
    rcVcopy(params.orig, bmin);
    params.tileWidth = static_cast<float>(cfg.tileSize) * cs;
    params.tileHeight = params.tileWidth;
    params.maxTiles = static_cast<int>(tileCount);
    params.maxPolys = 1 << (22 - tileBits);
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Debug::LogError("NavMesh bake: could not set up the nav mesh");
        return result;
    }

    BakeContext ctx;
    for (int ty = 0; ty < tilesZ; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
            TileData tile = BuildTile(ctx, geometry, tris, cfg, s, tx, ty, bmin, bmax);
            if (!tile.data) continue;
            // DT_TILE_FREE_DATA passes ownership of the block to the mesh, but only on success, so
            // the failure branch has to free it.
            if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(tile.data);
                Debug::LogError("NavMesh bake: could not add tile " + std::to_string(tx) + "," +
                                std::to_string(ty));
                continue;
            }
            ++result.tiles;
            result.polygons += tile.polygons;
        }
    }
    if (result.tiles == 0) {
        Debug::LogWarning("NavMesh bake: the sources leave no walkable surface for agents of radius " +
                          std::to_string(s.agentRadius));
        return result;
    }
    // The mesh is handed over only here, so each earlier return leaves result.mesh null, even
    // where the cell sizes are already filled in.
    result.mesh = std::move(mesh);
    return result;
}

}  // namespace platform::detail
