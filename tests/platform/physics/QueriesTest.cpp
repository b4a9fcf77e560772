// Ray casts and sphere overlaps against a small scene: nearest hit and its surface data, layer masks,
// triggers (ignored unless asked for), rays from inside a body, compound bodies, scale, and when moved
// objects become visible to queries.
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestSupport.h"

namespace {

using namespace platform;
using physics_test::Body;
using physics_test::Box;

// GoogleTest builds a new fixture for each test, so a test may move objects or change query
// settings without affecting the next one. The pointers do not own their objects.
class Queries : public physics_test::PhysicsTest {
  protected:
    void SetUp() override {
        // The names must be registered before the NameToLayer calls below, since an unknown name
        // gives -1.
        LayerMask::SetLayerName(8, "Ground");
        LayerMask::SetLayerName(9, "PickUp");
        // The floor's top is at y = 0 (-0.5 + 1 / 2) and the table's at y = 1. The table spans x
        // from 2 to 4 and the pickup from -3.25 to -2.75, so a vertical ray at x = 3 or x = -3
        // meets one of them and then the floor.
        floor = &Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        floor->layer = LayerMask::NameToLayer("Ground");
        table = &Box("Table", {3, 0.5f, 0}, {2, 1, 2});
        table->layer = LayerMask::NameToLayer("Ground");
        pickup = &Box("PickUp", {-3, 0.25f, 0}, Vector3(0.5f), true);
        pickup->layer = LayerMask::NameToLayer("PickUp");
        // This box fills y from 4.5 to 5.5 above the origin, so a ray down from y = 9 passes
        // through it before the floor; its layer decides whether it counts.
        hidden = &Box("Hidden", {0, 5, 0});
        hidden->layer = LayerMask::IgnoreRaycast;
    }
    GameObject* floor = nullptr;
    GameObject* table = nullptr;
    GameObject* pickup = nullptr;
    GameObject* hidden = nullptr;
};

TEST_F(Queries, ARayReportsTheNearestSurfaceWithPointNormalAndDistance) {
    RaycastHit hit;
    // The distance is in world units, not in multiples of the direction: from y = 3 to the table
    // top at y = 1 is 2, although the direction vector reaches that far in one length.
    ASSERT_TRUE(Physics::Raycast({3, 3, 0}, {0, -2, 0}, hit));  // direction need not be unit length
    EXPECT_EQ(hit.collider, table->GetComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(hit.distance, 2.0f);
    EXPECT_FLOAT_EQ(hit.point.y, 1.0f);
    EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
    // The table has no body, so the hit's transform is the collider's own object.
    EXPECT_EQ(hit.transform(), &table->transform());

    // The table top is 2 away, beyond the limit of 1.5.
    EXPECT_FALSE(Physics::Raycast({3, 3, 0}, Vec3::down, 1.5f));  // too short
    EXPECT_FALSE(Physics::Raycast({3, 3, 0}, Vec3::zero, 10));    // no direction
    // The ray goes on through the table to the floor 3 below its origin.
    const auto all = Physics::RaycastAll({3, 3, 0}, Vec3::down, 10);
    ASSERT_EQ(all.size(), 2u);  // nearest first
    EXPECT_EQ(all[0].collider, table->GetComponent<BoxCollider>());
    EXPECT_EQ(all[1].collider, floor->GetComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(all[1].distance, 3.0f);
}

TEST_F(Queries, MasksAndTriggerRulesDecideWhatARaySees) {
    struct Case {
        const char* what;
        Vector3 origin;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        // The name of the object that must be hit first.
        const char* expected;  // nullptr: no hit
    };
    const Case cases[] = {
        {"trigger pickups are seen by default",
         {-3, 3, 0},
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         "PickUp"},
        {"unless the query ignores them",
         {-3, 3, 0},
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Ignore,
         "Floor"},
        {"a ground mask skips other layers",
         {-3, 3, 0},
         LayerMask::GetMask({"Ground"}),
         QueryTriggerInteraction::Collide,
         "Floor"},
        {"the Ignore Raycast layer is not in the default mask",
         {0, 9, 0},
         Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal,
         "Floor"},
        {"but is in an all-layers mask",
         {0, 9, 0},
         Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal,
         "Hidden"},
        {"an empty mask sees nothing", {0, 9, 0}, 0, QueryTriggerInteraction::Collide, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // A length of 100 reaches the floor from each origin, so a miss can only come from the
        // mask or the trigger rule.
        const bool found = Physics::Raycast(c.origin, Vec3::down, hit, 100, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
    }
    // This switch changes what UseGlobal means, so it has to come after the table, whose first
    // case expects a trigger to be hit under UseGlobal.
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-3, 3, 0}, Vec3::down, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Floor")
        << "the world switch turns triggers off for every query";
}

TEST_F(Queries, AFloorProbeFromInsideTheBodyIgnoresTheBodyItself) {
    auto& player = GameObject::Create("Player");
    player.transform().SetPosition({0, 0.0f, 0});
    player.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
    Body(player, false, false);
    RaycastHit hit;
    // The ray starts 0.2 above the player's pivot and the floor is at y = 0, well within 0.6. No
    // mask is passed that would filter out the player, so the floor has to win on geometry alone.
    ASSERT_TRUE(Physics::Raycast(player.transform().TransformPoint({0, 0.2f, 0}), Vec3::down, hit, 0.6f));
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(hit.point.y, 0.0f);
}

TEST_F(Queries, OverlapSphereFindsCollidersByMaskAndTriggersUnlessIgnored) {
    const LayerMask pickups = LayerMask::GetMask({"PickUp"});
    // The pickup's near face is 1.75 from the centre.
    EXPECT_EQ(Physics::OverlapSphere({-5, 0.25f, 0}, 1.8f, pickups).size(), 1u);  // the magnet's query
    // The same sphere finds nothing once triggers are ignored, because the pickup is the sole
    // collider on that layer.
    EXPECT_TRUE(
        Physics::OverlapSphere({-5, 0.25f, 0}, 1.8f, pickups, QueryTriggerInteraction::Ignore).empty());
    auto found = Physics::OverlapSphere({-5, 0.25f, 0}, 1.8f, pickups, QueryTriggerInteraction::Collide);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], pickup->GetComponent<BoxCollider>());
    // Triggers are asked for here, so the miss is due to the radius alone: 1.7 falls short of
    // 1.75.
    EXPECT_TRUE(
        Physics::OverlapSphere({-5, 0.25f, 0}, 1.7f, pickups, QueryTriggerInteraction::Collide).empty());

    // The sphere reaches down to y = 0.7, below the table top at 1 but above the floor at 0.
    found = Physics::OverlapSphere({3, 1.2f, 0}, 0.5f);  // all layers: table (and not the floor)
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name, "Table");
    // Hidden is in this mask too, but its lower face at y = 4.5 lies outside the radius of 4.
    found = Physics::OverlapSphere({0, 0, 0}, 4, Physics::AllLayers, QueryTriggerInteraction::Collide);
    EXPECT_EQ(found.size(), 3u);  // floor, table, pickup, in creation order
    EXPECT_EQ(found[0]->gameObject().name, "Floor");
    EXPECT_EQ(found[2]->gameObject().name, "PickUp");
    // The first sphere reaches y = -0.1 and cuts into the floor; the second stops at y = 1.7,
    // clear of it.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.2f, 0}, 0.3f));
    EXPECT_FALSE(Physics::CheckSphere({0, 2, 0}, 0.3f));
}

TEST_F(Queries, CompoundBodiesAndScaledObjectsAreHitWhereTheirShapesAre) {
    auto& cart = GameObject::Create("Cart");
    cart.transform().SetPosition({0, 3, -6});
    Body(cart, true);
    cart.AddComponent<BoxCollider>();
    // The mast has no body of its own, so its collider belongs to the cart's body. Its centre is
    // at y = 3 + 2 = 5.
    auto& mast = GameObject::Create("Mast", &cart.transform());
    mast.transform().SetLocalPosition({0, 2, 0});
    mast.transform().SetLocalScale({1, 2, 1});
    mast.AddComponent<SphereCollider>();  // radius 0.5 scaled by 2
    RaycastHit hit;
    // The ray passes 0.8 above the centre of a sphere of radius 1, so it enters at x = -0.6, which
    // is 4.4 from its origin.
    ASSERT_TRUE(Physics::Raycast({-5, 5.8f, -6}, Vec3::right, hit));
    EXPECT_EQ(hit.collider, mast.GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody(), cart.GetComponent<Rigidbody>());
    // For a collider on a body the hit's transform is the body's object, while hit.collider still
    // names the mast's own shape.
    EXPECT_EQ(hit.transform(), &cart.transform());
    EXPECT_NEAR(hit.distance, 5.0f - 0.6f, 1e-4f);  // sqrt(1 - 0.8^2)
    // At y = 3 the ray runs below the mast's sphere, which starts at y = 4, and meets the cart's
    // box at x = -0.5.
    ASSERT_TRUE(Physics::Raycast({-5, 3, -6}, Vec3::right, hit));
    EXPECT_EQ(hit.collider, cart.GetComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

TEST_F(Queries, MovedObjectsAreSeenAfterTheNextStepOrASync) {
    table->transform().SetPosition({10, 0.5f, 0});
    // A length of 2.1 ends at y = 0.9, past the table top but short of the floor, so the result
    // depends on the table alone.
    EXPECT_TRUE(Physics::Raycast({3, 3, 0}, Vec3::down, 2.1f));  // still where physics last put it
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({3, 3, 0}, Vec3::down, 2.1f));
    table->transform().SetPosition({3, 0.5f, 0});
    // A step picks up the Transform change just as the explicit sync did.
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({3, 3, 0}, Vec3::down, 2.1f));
    // With auto sync on, the query itself brings physics up to date, so the move below needs
    // neither a step nor a sync call.
    Physics::SetAutoSyncTransforms(true);
    table->transform().SetPosition({10, 0.5f, 0});
    EXPECT_FALSE(Physics::Raycast({3, 3, 0}, Vec3::down, 2.1f));

    // Objects added since the last step are seen where they were added.
    Box("Crate", {0, 10, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vec3::down, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Crate");
}

// A plain TEST is used because the case has to end one world and start another itself.
TEST(LayerMaskNames, BuiltInLayersAreNamedAndUserNamesGoWithTheEngine) {
    {
        TestWorld world;
        EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
        EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
        LayerMask::SetLayerName(12, "Seeker");
        // The unknown name adds no bit, so the mask is 1 + 4096 = 4097.
        EXPECT_EQ(LayerMask::GetMask({"Default", "Seeker", "Nothing"}).value, (1 << 0) | (1 << 12));
        LayerMask::SetLayerName(3, "Taken");  // built-in slots are refused with a log line
        EXPECT_TRUE(
            Debug::WasLogged("LayerMask::SetLayerName: layer 3 is built in or out of range; user layers "
                             "are 8 to 31"));
    }
    // The first world was destroyed at the end of the block above, and its user layer names went
    // with it.
    TestWorld next;
    EXPECT_EQ(LayerMask::NameToLayer("Seeker"), -1);
}

}  // namespace
