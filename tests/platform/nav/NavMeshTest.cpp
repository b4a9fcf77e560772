// Baking marked geometry and querying the mesh: nearest points, paths, rays, areas, rebakes.
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"

using namespace platform;
using namespace navtest;

namespace {

// Four walls round an interior of side 2*half: a walkable island nobody outside can reach.
void Pen(const Vector3& c, float half) {
    // The walls are longer than the interior by a thickness at both ends, so they overlap at the
    // corners. With half = 2 they are 4.8 m long and centred 2.2 m from the middle.
    const float t = 0.4f, len = 2 * half + 2 * t;
    Obstacle("PenN", c + Vector3(0, 0, half + t / 2), Vector3(len, 2, t));
    Obstacle("PenS", c + Vector3(0, 0, -half - t / 2), Vector3(len, 2, t));
    Obstacle("PenE", c + Vector3(half + t / 2, 0, 0), Vector3(t, 2, len));
    Obstacle("PenW", c + Vector3(-half - t / 2, 0, 0), Vector3(t, 2, len));
}

class NavMeshTest : public NavTest {};

// One query with its reach and area mask, and the result it should give.
struct SampleCase {
    const char* what;
    Vector3 point;
    float maxDistance;
    int areaMask;
    bool found;
    Vector3 expected;  // where the hit lands (checked when found)
};

TEST_F(NavMeshTest, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
    Floor(20, 20);
    Obstacle("Crate", Vector3(5, 0, 5), Vector3(2, 2, 2));
    ASSERT_TRUE(NavMesh::Bake());

    // The expected points follow from the 0.5 m margin. The floor's edge at 10 gives 9.5, so x =
    // 11 is 1.5 m off and found with a reach of 2, while x = 13 is 3.5 m off and not. The crate's
    // face at x = 6 gives 6.5, 0.3 m from x = 6.2.
    const SampleCase cases[] = {
        {"on the floor", {0, 0, 0}, 1, NavMesh::AllAreas, true, {0, 0, 0}},
        {"above the floor", {1, 1.5f, 1}, 2, NavMesh::AllAreas, true, {1, 0, 1}},
        {"too high above the floor", {1, 3, 1}, 2, NavMesh::AllAreas, false, {}},
        {"off the floor's edge", {11, 0, 0}, 2, NavMesh::AllAreas, true, {9.5f, 0, 0}},
        {"too far off the edge", {13, 0, 0}, 2, NavMesh::AllAreas, false, {}},
        {"beside the crate, inside its margin", {6.2f, 0, 5}, 1, NavMesh::AllAreas, true, {6.5f, 0, 5}},
        {"inside the crate", {5, 1, 6.2f}, 3, NavMesh::AllAreas, true, {5, 0, 6.5f}},
        {"area mask without the floor's area", {0, 0, 0}, 1, 1 << 2, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.areaMask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
            EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
            EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
            // The distance is measured in three dimensions: the point 1.5 m above the floor is 1.5
            // m away although it lies straight over the mesh.
            EXPECT_NEAR(hit.distance, Vec3::Distance(c.point, hit.position), 1e-4f);
            EXPECT_LE(hit.distance, c.maxDistance);
            // A hit carries the single bit of the area it landed on, not the mask that was asked
            // for.
            EXPECT_EQ(hit.mask, 1 << NavMesh::WalkableArea);
            EXPECT_GT(hit.normal.y, 0.99f);
        } else {
            // Callers that use the result unchecked get the point they asked about, not garbage.
            EXPECT_EQ(hit.position, c.point);
        }
    }
}

TEST_F(NavMeshTest, ObstaclesAreCarvedOutTallOnesLeaveNoTopLowOnesAreSteps) {
    Floor(20, 20);
    Obstacle("Tall", Vector3(-5, 0, -5), Vector3(3, 2, 3));
    Obstacle("Low", Vector3(5, 0, 5), Vector3(3, 0.2f, 3));                       // under the 0.4 climb
    Box("Platform", Vector3(5, 1, -5), Vector3(3, 2, 3), NavMesh::WalkableArea);  // walkable top at 2 m
    ASSERT_TRUE(NavMesh::Bake());

    NavMeshHit hit;
    // The floor is 2 m below this point and out of the 0.5 m reach, so a hit could only come from
    // mesh on top of the obstacle.
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 2.05f, -5}, hit, 0.5f, NavMesh::AllAreas))
        << "no mesh on an obstacle";
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0.3f, 5}, hit, 0.3f, NavMesh::AllAreas)) << "a low box is a step";
    // The tolerance keeps the result above 0.08, which tells the box's top from the floor at 0.
    EXPECT_NEAR(hit.position.y, 0.2f, 0.12f);
    ASSERT_TRUE(NavMesh::SamplePosition({5, 2.1f, -5}, hit, 0.5f, NavMesh::AllAreas))
        << "a walkable box has a top";
    EXPECT_NEAR(hit.position.y, 2.0f, 0.12f);

    // The platform's top is an island: a path there can only come close.
    NavMeshPath path;
    // The call returns true for a partial path too, so callers have to look at the status to know
    // whether the goal is reached.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {5, 2, -5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().y, 0.5f);
}

TEST_F(NavMeshTest, PathGoesRoundAWallThroughItsGap) {
    Floor(20, 20);
    Obstacle("Wall", Vector3(-2, 0, 0), Vector3(16, 2, 0.4f));  // x from -10 to 6; the gap is x 6..10
    ASSERT_TRUE(NavMesh::Bake());

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The start, a turn on both sides of the wall's end, and the goal.
    ASSERT_GE(path.corners.size(), 4u);
    EXPECT_NEAR(Flat(path.corners.front(), {-5, 0, -5}), 0, 0.05f);
    EXPECT_NEAR(Flat(path.corners.back(), {-5, 0, 5}), 0, 0.05f);
    float widest = -100;
    for (const auto& c : path.corners) widest = std::max(widest, c.x);
    EXPECT_GE(widest, 6.3f) << "the path passes the wall's end, clear of its margin";
    EXPECT_LE(widest, 9.6f);
    // Twice the line from (-5, -5) to the wall's end at (6.5, 0) is about 25.1 m, so the path must
    // be longer than 24.6 where the straight line is 10.
    EXPECT_GT(path.Length(), 2 * Vec3::Distance({-5, 0, -5}, {6.5f, 0, 0}) - 0.5f);

    NavMeshHit hit;
    // Raycast returns true when something blocks the way, and false when the ray gets to its end.
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, -5}, {-5, 0, 5}, hit, NavMesh::AllAreas))
        << "the wall stops the ray";
    // The wall's near face is at z = -0.2 and the mesh stops 0.5 m before it, so the ray ends at
    // the mesh's edge and not at the wall itself.
    EXPECT_NEAR(hit.position.z, -0.7f, 0.25f);
    EXPECT_GT(std::abs(hit.normal.z), 0.9f);
    EXPECT_FALSE(NavMesh::Raycast({-5, 0, -5}, {5, 0, -5}, hit, NavMesh::AllAreas)) << "nothing in the way";
    // An unblocked ray still fills in the hit, with the end point of the ray.
    EXPECT_NEAR(hit.position.x, 5, 1e-3f);
}

TEST_F(NavMeshTest, PathToAnEnclosedTargetEndsAtTheNearestReachablePoint) {
    Floor(20, 20);
    Pen({4, 0, 4}, 2);
    ASSERT_TRUE(NavMesh::Bake());

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, -6}, {4, 0, 4}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The larger of the two axis distances fits a square pen: it is the same all along a side. The
    // outer faces are at 2 + 0.4 = 2.4, and the margin puts the nearest mesh at about 2.9.
    const float fromCentre =
        std::max(std::abs(path.corners.back().x - 4), std::abs(path.corners.back().z - 4));
    EXPECT_GT(fromCentre, 2.4f) << "outside the pen's walls";
    EXPECT_LT(fromCentre, 3.1f) << "right against them";
}

TEST_F(NavMeshTest, AreasAndMasksSelectWhereQueriesMayGo) {
    Floor(20, 20);
    // A strip of area 3 lying on the floor (its top a centimetre higher wins the voxels it covers).
    Box("Mud", Vector3(0, -0.04f, 0), Vector3(4, 0.1f, 20), 3);
    ASSERT_TRUE(NavMesh::Bake());

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << 3);
    // With the strip's own area masked out, the same point gets the nearest floor beside it. The
    // strip is 4 m wide, so that is 2 m away on either side, hence the absolute value below.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, 1 << NavMesh::WalkableArea));
    EXPECT_EQ(hit.mask, 1 << NavMesh::WalkableArea);
    EXPECT_NEAR(std::abs(hit.position.x), 2, 0.3f) << "the nearest plain floor is at the strip's side";

    // Crossing the strip is the only way across; with it masked out there is no full path.
    NavMeshPath path;
    // The strip runs the floor's whole length in z, so there is no way round it.
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, 1 << NavMesh::WalkableArea, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTest, AreaCostsSteerPathsRoundExpensiveGround) {
    Floor(20, 20);
    Box("Mud", Vector3(0, -0.04f, -2), Vector3(4, 0.1f, 16), 3);  // z from -10 to 6; dry ground past it
    ASSERT_TRUE(NavMesh::Bake());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, -6}, {6, 0, -6}, NavMesh::AllAreas, path));
    const float straight = path.Length();
    // Set after the bake and used by the very next query, so changing a cost needs no rebake.
    NavMesh::SetAreaCost(3, 20);
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, -6}, {6, 0, -6}, NavMesh::AllAreas, path));
    // Straight across now costs about 8 + 4 * 20 = 88. Round the end at z = 6 it is about 12.6 + 4
    // + 12.6 = 29 m of plain ground, some 17 m longer than the straight 12.
    EXPECT_GT(path.Length(), straight + 10) << "the detour round the mud's end is cheaper";
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(3), 20);
}

TEST_F(NavMeshTest, SourcesTakeTheirTransformAndOnlyActiveEnabledOnesCount) {
    // A floor of 10 x 10 scaled twice as wide, and a triangle-mesh ramp-free quad rotated and moved.
    auto& floor = Box("Scaled", Vector3(0, -0.05f, 0), Vector3(10, 0.1f, 10), NavMesh::WalkableArea);
    // Makes the floor 20 m wide, so mesh reaches 9.5; unscaled it would end at 4.5 and the query
    // at (9, 0, 9) would find nothing.
    floor.transform().SetLocalScale({2, 1, 2});
    auto& quad = GameObject::Create("Quad");
    quad.transform().SetPosition({40, 1, 0});
    quad.transform().SetEulerAngles({0, 45, 0});
    // There are five vertices, so index 9 is out of range and costs the mesh that one triangle;
    // the two that form the quad are still baked.
    quad.AddComponent<NavMeshSource>().SetMesh({{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}, {50, 50, 50}},
                                               {0, 1, 2, 0, 2, 3, 0, 1, 9});
    auto& disabled = Box("Disabled", Vector3(0, -0.05f, 40), Vector3(10, 0.1f, 10), NavMesh::WalkableArea);
    disabled.GetComponent<NavMeshSource>()->SetEnabled(false);
    Box("Inactive", Vector3(0, -0.05f, -40), Vector3(10, 0.1f, 10), NavMesh::WalkableArea).SetActive(false);
    ASSERT_TRUE(NavMesh::Bake());
    EXPECT_TRUE(
        Debug::WasLogged("NavMeshSource on 'Quad': 1 triangles index past the vertices and are ignored"));

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({9, 0, 9}, hit, 0.2f, NavMesh::AllAreas))
        << "scale widened the floor";
    // The rotated quad's corner at 45 degrees lies on the x axis, about 4.2 m from its centre.
    EXPECT_TRUE(NavMesh::SamplePosition({43.3f, 1, 0}, hit, 0.3f, NavMesh::AllAreas));
    // Relative to the centre this is (2.5, 2.5), inside the quad before its rotation. Turned by 45
    // degrees the quad reaches only where |x| + |z| is at most 4.24, and here the sum is 5.
    EXPECT_FALSE(NavMesh::SamplePosition({42.5f, 1, 2.5f}, hit, 0.3f, NavMesh::AllAreas))
        << "unrotated corner";
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 40}, hit, 1, NavMesh::AllAreas)) << "disabled source";
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -40}, hit, 1, NavMesh::AllAreas)) << "inactive object";
}

TEST_F(NavMeshTest, WithoutAnExplicitBakeTheMeshFollowsItsSources) {
    Floor(20, 20);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 0.5f, NavMesh::AllAreas)) << "baked on first need";

    Obstacle("Late", Vector3(5, 0, 5), Vector3(2, 2, 2));
    // The obstacle and its margin clear x and z from 3.5 to 6.5, so the nearest mesh is 1.5 m away
    // and out of reach.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 0.5f, NavMesh::AllAreas))
        << "rebaked with the new source";

    // Once a builder bakes, the mesh changes only when asked.
    ASSERT_TRUE(NavMesh::Bake());
    Obstacle("Later", Vector3(-5, 0, -5), Vector3(2, 2, 2));
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, -5}, hit, 0.5f, NavMesh::AllAreas));
    ASSERT_TRUE(NavMesh::Bake());
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, -5}, hit, 0.5f, NavMesh::AllAreas));
}

TEST_F(NavMeshTest, NothingToBakeIsALogLineAndNoMesh) {
    EXPECT_FALSE(NavMesh::Bake());
    EXPECT_TRUE(Debug::WasLogged("NavMesh bake: no NavMeshSource geometry in the loaded scenes"));
    EXPECT_FALSE(NavMesh::HasData());
    // This time there is geometry but none of it can be walked on, which is a different failure
    // with its own log line.
    Obstacle("OnlyObstacles", Vector3(0), Vector3(2, 2, 2));
    EXPECT_FALSE(NavMesh::Bake());
    EXPECT_TRUE(Debug::WasLogged("NavMesh bake: no walkable surface among the sources"));
    NavMeshPath path;
    // With no mesh at all the call returns false, unlike for a partial path, and the status is set
    // so that a caller who ignores the result still sees it.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshTest, BadSettingsAndAreasFallBackWithALogLine) {
    Box("Odd", Vector3(0, -0.05f, 0), Vector3(10, 0.1f, 10), 40);
    NavMeshBuildSettings settings;
    settings.agentRadius = -1;
    settings.agentSlope = 120;
    // Bad values are replaced one by one and the bake goes on, so it still succeeds.
    ASSERT_TRUE(NavMesh::Bake(settings));
    EXPECT_TRUE(Debug::WasLogged("NavMeshSource on 'Odd': area 40 is out of range 0..15; baked as walkable"));
    EXPECT_EQ(Debug::CountLogged("NavMesh bake: agentRadius -1.000000 is out of range; using 0.500000"), 1);
    EXPECT_FLOAT_EQ(NavMesh::settings().agentSlope, 45);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({4, 0, 4}, hit, 0.2f, NavMesh::AllAreas));
    // The floor ends at 5 and the 0.5 m margin leaves mesh to 4.5. From (4.8, 4.8) its corner is
    // 0.42 m away, beyond the reach of 0.2; without a margin the point would be on the mesh.
    EXPECT_FALSE(NavMesh::SamplePosition({4.8f, 0, 4.8f}, hit, 0.2f, NavMesh::AllAreas))
        << "default radius kept";
}

TEST_F(NavMeshTest, LoadingASceneDropsTheOldScenesMesh) {
    SceneManager::RegisterScene("WithFloor", [] {
        Floor(10, 10);
        NavMesh::Bake();
    });
    SceneManager::RegisterScene("Bare", [] { GameObject::Create("Nothing"); });
    engine.LoadSceneNow("WithFloor");
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    engine.LoadSceneNow("Bare");
    // The new scene has an object but no source, so baking on first need has nothing to work with
    // and a hit could only come from the old mesh.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    // Loading by name runs the builder again, and with it the bake.
    engine.LoadSceneNow("WithFloor");
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
}

}  // namespace
