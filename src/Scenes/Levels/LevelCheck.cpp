/*
 * Builds a level in a throwaway engine, bakes its nav mesh and collects a sentence for each rule
 * the level breaks. Checker does the work in two steps: Run makes the geometry, and Check then
 * bakes it and tests points, paths, movers, water and the goal. The point tests go through Reach,
 * which snaps a point to the mesh with OnMesh before asking for a path. CheckAll loads the levels
 * from disk and passes each one that loads to LevelCheck::Check.
 */
#include "Scenes/Levels/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "Scenes/Actors/ActorLayers.h"
#include "Scenes/Levels/LevelBuilder.h"
#include "Scenes/Levels/LevelLoader.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"

namespace Scenes {

namespace {

using platform::NavMesh;
using platform::Vector3;

// How far a placed point may sit from the walkable surface (its height is the floor's).
constexpr float kOnMesh = 1.0f;
// How far a path's last corner may lie from its target and still count as arriving.
constexpr float kArrive = 0.6f;
// A moving bar is fair when the child can jump it and sees it coming: its top no higher than this above
// the floor, a cycle no shorter than this, and its sweep this far from where the child starts, delivers
// and finds pickups.
constexpr float kMoverTop = 1.2f;
constexpr float kMoverPeriod = 2.0f;
constexpr float kMoverClearance = 1.0f;

// Distance over the ground only; height is left out, so a point on the floor compares fairly with
// a bar's raised centre.
float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Horizontal distance from p to the ground a mover sweeps: a sliding bar's box moved along its travel,
// a spinning bar's circle.
float ToSweep(const LevelMover& mover, const Vector3& p) {
    const LevelPiece& piece = mover.piece;
    // Half the box's diagonal, a circle that covers the bar at any yaw. A bar of 3 by 4 has a
    // reach of 2.5, so the distance to a sliding bar may come out shorter than the true one, but
    // not longer.
    const float reach = 0.5f * std::hypot(piece.size.x, piece.size.z);
    if (mover.kind == LevelMover::Kind::Spin) return std::max(0.0f, Flat(p, piece.center) - reach);
    const Vector3 a = piece.center - mover.travel, b = piece.center + mover.travel;
    const Vector3 ab(b.x - a.x, 0, b.z - a.z), ap(p.x - a.x, 0, p.z - a.z);
    const float len2 = glm::dot(ab, ab);
    // Where along the travel the bar's centre comes closest to p, from 0 at a to 1 at b. With a at
    // x = -2, b at x = 2 and p at x = 5, 28 / 16 clamps to 1, so b is closest, 3 m away before
    // reach is taken off. A bar with no travel uses t = 0, which avoids dividing by zero.
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return std::max(0.0f, Flat(p, a + ab * t) - reach);
}

std::string Where(const Vector3& p) {
    return fmt::format("({:g}, {:g}, {:g})", p.x, p.y, p.z);
}

class Checker {
  public:
    explicit Checker(const LevelData& level) : level_(level) {}

    // Has to come before Check, which bakes from the nav sources made here.
    void Run() {
        platform::BuildScope scope;
        LevelBuilder::BuildGeometry(level_, nullptr);
    }

    void Check() {
        // Without a mesh every later test would fail for the same reason, so this one problem is
        // reported alone. The same holds for a spawn point off the mesh, as the paths start there.
        if (!NavMesh::Bake()) {
            Fail("its floors bake no walkable nav mesh");
            return;
        }
        Vector3 spawn;
        if (!OnMesh(level_.spawn, "the spawn point", spawn)) return;
        Reach(spawn, level_.submitPoint, "the submit point");
        for (std::size_t i = 0; i < level_.interestPoints.size(); ++i)
            Reach(spawn, level_.interestPoints[i], fmt::format("interest point {}", i));
        for (std::size_t i = 0; i < level_.bots.size(); ++i)
            Reach(spawn, level_.bots[i].start, fmt::format("bot {} ({})'s start", i, level_.bots[i].name));
        const auto& route = level_.seekerRoute;
        for (std::size_t i = 0; i < route.size(); ++i) {
            Reach(spawn, route[i], fmt::format("seeker waypoint {}", i));
            if (route.size() > 1) {
                // The route is a loop: with three waypoints, the leg after waypoint 2 leads back
                // to 0.
                const std::size_t next = (i + 1) % route.size();
                Vector3 from;
                // Not reported here, because the Reach just above has already named this waypoint
                // if it is off the mesh.
                if (OnMesh(route[i], fmt::format("seeker waypoint {}", i), from, false))
                    Reach(from, route[next], fmt::format("seeker waypoint {} from waypoint {}", next, i));
            }
        }
        for (const auto& booster : level_.boosters) Reach(spawn, booster.position, "a booster");
        if (level_.commode) {
            // The child pushes the commode from beside its table: some walkable floor next to it.
            const LevelPiece& table = level_.tables[static_cast<std::size_t>(level_.commode->table)];
            const Vector3 foot(table.center.x, 0, table.center.z);
            platform::NavMeshHit hit;
            // Half the table's longer side gets the search past its edge, and 1.5 m more finds
            // floor beside it: a table of 2 by 1 is searched to 2.5 m from its foot.
            const float reach = 0.5f * std::max(table.size.x, table.size.z) + 1.5f;
            if (!NavMesh::SamplePosition(foot, hit, reach, NavMesh::AllAreas))
                Fail(fmt::format("the commode's table {} has no walkable floor beside it",
                                 Where(table.center)));
            else
                Reach(spawn, hit.position, "the floor beside the commode's table");
        }
        for (const LevelPiece& ramp : level_.ramps) {
            // Its high end, a little in from the edge: reached only by walking up the slope.
            const Vector3 top = ramp.center + platform::Quat::Euler(0, ramp.yaw, 0) *
                                                  Vector3(0, 0.5f * ramp.size.y, 0.5f * ramp.size.z - 0.3f);
            // For a rise of 1 and a run of 4, the point is 0.5 above the centre and 1.7 along the
            // run. The slope there is 0.425 above the centre, well within what OnMesh allows. A
            // non-solid ramp has no slope to walk, so it is not tested.
            if (ramp.solid) Reach(spawn, top, fmt::format("the top of ramp {}", ramp.name));
        }
        for (const LevelMover& mover : level_.movers) CheckMover(mover);
        for (const LevelPiece& water : level_.water) {
            // Its catcher patrols the water's own nav area: enough of it must be left to walk.
            platform::NavMeshHit hit;
            const Vector3 bed(water.center.x, 0, water.center.z);
            // The search stays within half the water's shorter side, and its mask admits the water
            // area alone, so dry floor nearby cannot pass for it.
            if (!NavMesh::SamplePosition(bed, hit, 0.5f * std::min(water.size.x, water.size.z),
                                         ActorLayers::WaterNavMask()))
                Fail(fmt::format("water {} {} leaves no water nav area to patrol", water.name, Where(bed)));
        }
        // Four interest points with three pickups each hold 12: a goal of 12 passes and 13 is a
        // problem.
        const int placeable = static_cast<int>(level_.interestPoints.size()) * level_.pickupsPerPoint;
        if (level_.goal > placeable)
            Fail(fmt::format("its goal {} is more than the {} pickups its {} interest points hold",
                             level_.goal, placeable, level_.interestPoints.size()));
    }

    std::vector<std::string> problems;

  private:
    void CheckMover(const LevelMover& mover) {
        const std::string& name = mover.piece.name;
        // A bar 1 m high centred at y = 0.5 has its top at 1 m and passes. Only solid bars are
        // held to the limit.
        const float top = mover.piece.center.y + 0.5f * mover.piece.size.y;
        if (mover.piece.solid && top > kMoverTop)
            Fail(fmt::format("mover {} stands {:g} m high: no higher than {:g} m, so it can be jumped", name,
                             top, kMoverTop));
        if (mover.period < kMoverPeriod)
            Fail(fmt::format("mover {} takes {:g} s a cycle: at least {:g} s, so it can be timed", name,
                             mover.period, kMoverPeriod));
        // A gap of exactly kMoverClearance is accepted; only less is a problem.
        auto clear = [&](const Vector3& p, const std::string& what) {
            if (ToSweep(mover, p) < kMoverClearance)
                Fail(fmt::format("mover {} sweeps within {:g} m of {} {}", name, kMoverClearance, what,
                                 Where(p)));
        };
        clear(level_.spawn, "the spawn point");
        clear(level_.submitPoint, "the submit point");
        for (std::size_t i = 0; i < level_.interestPoints.size(); ++i)
            clear(level_.interestPoints[i], fmt::format("interest point {}", i));
    }

    void Fail(const std::string& what) { problems.push_back(fmt::format("{}: {}", level_.file, what)); }

    // On success onMesh gets the nearest mesh position, which later path queries use in place of
    // the raw point. On failure it is left unset, so callers must test the result first.
    bool OnMesh(const Vector3& p, const std::string& what, Vector3& onMesh, bool report = true) {
        platform::NavMeshHit hit;
        if (!NavMesh::SamplePosition(p, hit, kOnMesh, NavMesh::AllAreas)) {
            if (report) Fail(fmt::format("{} {} is off the nav mesh", what, Where(p)));
            return false;
        }
        onMesh = hit.position;
        return true;
    }

    // Expects from to be on the mesh already; the callers pass points that OnMesh has snapped.
    void Reach(const Vector3& from, const Vector3& to, const std::string& what) {
        Vector3 target;
        if (!OnMesh(to, what, target)) return;
        platform::NavMeshPath path;
        const bool found = NavMesh::CalculatePath(from, target, NavMesh::AllAreas, path);
        // A found path may still stop short of its target, so it must also be complete and end
        // within kArrive.
        const bool arrives = found && path.status == platform::NavMeshPathStatus::PathComplete &&
                             !path.corners.empty() &&
                             platform::Vec3::Distance(path.corners.back(), target) <= kArrive;
        if (!arrives) Fail(fmt::format("{} {} cannot be reached from {}", what, Where(to), Where(from)));
    }

    // Only referred to, so the level must outlive the checker.
    const LevelData& level_;
};

}  // namespace

std::vector<std::string> LevelCheck::Check(const LevelData& level) {
    // Declared before the checker so that it exists for the build and the bake and is destroyed
    // last.
    platform::Engine engine{platform::EngineOptions{.captureLog = true, .echoLog = false}};
    Checker checker(level);
    checker.Run();
    checker.Check();
    return checker.problems;
}

std::vector<std::string> LevelCheck::CheckAll(int* levelsChecked) {
    std::vector<std::string> problems;
    int count = 0;
    const std::filesystem::path root = LevelLoader::Root();
    std::error_code ec;
    std::vector<std::filesystem::path> modes;
    // With ec, a root that cannot be opened gives an empty range instead of an exception, and the
    // test below reports it.
    for (const auto& entry : std::filesystem::directory_iterator(root, ec))
        if (entry.is_directory(ec)) modes.push_back(entry.path());
    if (ec || modes.empty()) problems.push_back(fmt::format("{}: no level folders found", root.string()));
    std::sort(modes.begin(), modes.end());
    for (const auto& mode : modes) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(mode, ec))
            if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
                files.push_back(entry.path());
        // Directory order is unspecified; sorting keeps the problems in the same order on every
        // run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            ++count;
            std::optional<LevelData> level;
            std::string line;
            {
                // The loader's one line is the problem's text.
                platform::Engine engine{platform::EngineOptions{.captureLog = true, .echoLog = false}};
                // This engine must be gone before Check creates its own, hence the inner block.
                // The log text is copied into line because the captured log is read through this
                // engine's lifetime only.
                level = LevelLoader::LoadFile(file);
                if (!level && !platform::Debug::Captured().empty())
                    line = platform::Debug::Captured().back().text;
            }
            if (!level) {
                // Falls back to the file's path if the loader failed without logging.
                problems.push_back(line.empty() ? file.string() + ": does not load" : line);
                continue;
            }
            for (auto& p : Check(*level)) problems.push_back(std::move(p));
        }
    }
    if (levelsChecked) *levelsChecked = count;
    return problems;
}

}  // namespace Scenes
