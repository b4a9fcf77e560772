// The level scenes' scenery on the real scenes: the alligator keeps to its water however the chase pulls
// it, the start gate's shutter rises with its sound when play starts, the gate stands behind the submit
// pad clear of the walls, a bot's comment pops in and away on
// the warm-up panel, and a parkour ramp is walked up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scenes/Actors/ActorLayers.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/MultiplayerCommentChatBox.h"
#include "Scripts/GamePlayScripts/Shutter.h"
#include "Scripts/PrefKeys.h"
#include "TPS/Tps/TpsMovement.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Text.h"
#include "support/LevelTestHelpers.h"

using namespace platform;

namespace {

// Real scenes are loaded into a TestWorld, stepped frame by frame, and judged by where their
// objects actually stand. A test that picks a level writes its preference first, then calls Load,
// and calls PassWarmUp when it needs play to be running. The checks then read transforms, bounds
// and scales straight from the scene, found by tag, name or type. InWater supplies the geometry
// for the alligator test, and ChildDriver steers the child in the ramp test.
struct Scenery : ::testing::Test {
    TestWorld world;
    Scenery() { Scenes::RegisterAll(); }
    void Load(const char* scene) {
        world.LoadScene(scene);
        // One frame for the newly loaded objects before a test starts looking them up.
        world.Step();
    }
    void PassWarmUp() {
        // A fatal assertion leaves only the function it stands in, so the calling test goes on
        // after a failure here.
        ASSERT_TRUE(world.AdvanceUntil([] { return LevelPlayState::IsPlaying(); }, 12));
    }
};

// Inside the water's box, seen from above, with the agent's radius to spare.
bool InWater(const GameObject& water, const Vector3& p) {
    // Undoing the water's rotation turns the offset into the box's own axes, so a turned pool can
    // be compared with plain half sizes.
    const Vector3 local = Quat::Inverse(water.transform().rotation()) * (p - water.transform().position());
    const Vector3 half = water.GetComponent<BoxCollider>()->size() * 0.5f;
    // A box 20 wide accepts x from -10.5 to 10.5. Height is left out, so swimming depth does not
    // count.
    return std::abs(local.x) <= half.x + 0.5f && std::abs(local.z) <= half.z + 0.5f;
}

// The chase is ordered by direct calls while the child stays on its spawn point, so an alligator
// could get close to it just by leaving the water.
TEST_F(Scenery, AlligatorsKeepToTheirWaterWhenTheChaseCallsThemOntoTheSand) {
    // Stored levels count from 0 and the failure text adds 1, so 4 is reported as level 5.
    for (int level : {0, 4}) {
        PlayerPrefs::SetInt(PrefKeys::Beach, level);
        Load("Beach");
        PassWarmUp();
        GameObject* sea = GameObject::FindWithTag("Water");
        ASSERT_NE(sea, nullptr);
        auto alligators = FindObjectsOfType<AligatorMovement>();
        // With an empty list the loops below would pass without checking anything.
        ASSERT_FALSE(alligators.empty());
        NavMeshHit land;
        // The child waits on the sand, its spawn point; the alligators are told to chase it.
        const Vector3 child = GameObject::FindWithTag("Player")->transform().root().position();
        // These two checks prove the setup: the child is outside the water box, and no water area
        // of the nav mesh lies within 0.5 of it.
        ASSERT_FALSE(InWater(*sea, child));
        ASSERT_FALSE(NavMesh::SamplePosition(child, land, 0.5f, ActorLayers::WaterNavMask()))
            << "the sand is no water area";
        for (AligatorMovement* a : alligators) {
            EXPECT_EQ(a->GetComponent<NavMeshAgent>()->areaMask, ActorLayers::WaterNavMask());
            a->PlayerTrigger();
            a->MoveToNextDestination();
        }
        float closest = 1e9f;
        // 900 frames, 15 seconds at 60 a second. The position is checked after each one, so even a
        // brief step onto the sand fails.
        for (int frame = 0; frame < 60 * 15; ++frame) {
            world.Step();
            for (AligatorMovement* a : alligators) {
                const Vector3 at = a->transform().position();
                ASSERT_TRUE(InWater(*sea, at))
                    << "level " << level + 1 << " frame " << frame << " at (" << at.x << ", " << at.z << ")";
                closest = std::min(closest, Vec3::Distance(at, child));
                // The destination is asked for again on frames 0, 30, 60 and so on, twice a
                // second, which keeps the chase pressing towards the child.
                if (frame % 30 == 0) a->MoveToNextDestination();
            }
        }
        EXPECT_GT(closest, 1.0f) << "never reached the child on the sand";
        EXPECT_TRUE(LevelPlayState::IsPlaying()) << "nobody was caught";
    }
}

TEST_F(Scenery, StartGateShutterRisesWithItsSoundWhenPlayStarts) {
    Load("SodaCollection");
    auto shutters = FindObjectsOfType<Shutter>();
    ASSERT_EQ(shutters.size(), 1u) << "the gate of the active level";
    Shutter& shutter = *shutters.front();
    const float closed = shutter.transform().position().y;
    // More than one unit below the open height, so the rise checked at the end has to be a real
    // movement.
    EXPECT_LT(closed, Shutter::kOpenHeight - 1.0f);
    // The warm-up must outlast these 8 seconds; PassWarmUp then waits out the rest of it.
    world.Advance(8);
    EXPECT_FLOAT_EQ(shutter.transform().position().y, closed) << "closed through the warm-up";
    PassWarmUp();
    world.Step(3);
    EXPECT_TRUE(shutter.GetComponent<AudioSource>()->isPlaying());
    // The shutter has to be fully up three frames and 1.1 seconds after play starts.
    world.Advance(1.1f);
    EXPECT_NEAR(shutter.transform().position().y, Shutter::kOpenHeight, 1e-3f);
}

// The gate's mesh bounds are checked in two ways: part by part against the pad's edge, then merged
// into one box against the solid colliders of the scene.
TEST_F(Scenery, TheStartGateStandsBehindTheSubmitPadClearOfTheWalls) {
    for (const char* scene : {"SodaCollection", "Parkour", "Beach", "Valentine", "Tutorial"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        GameObject* gate = GameObject::Find("SubmitGate");
        PickUpCollector* collector = FindObjectOfType<PickUpCollector>();
        ASSERT_NE(gate, nullptr);
        ASSERT_NE(collector, nullptr);
        // Merging starts from the first part, not from an empty box, which would pull the origin
        // into the result. The gate needs at least one renderer for this.
        Bounds look = gate->GetComponentsInChildren<MeshRenderer>().front()->worldBounds();
        for (MeshRenderer* part : gate->GetComponentsInChildren<MeshRenderer>())
            look.Encapsulate(part->worldBounds());
        // Every part past the pad's edge, on the far side of it from the middle.
        const Vector3 submit = collector->transform().position();
        const float padRadius = collector->GetComponent<BoxCollider>()->size().x / 2;
        // The flat direction from the scene's origin through the pad; it has a meaning only while
        // the pad stands away from the origin.
        const Vector3 away = Vec3::Normalized(Vector3(submit.x, 0, submit.z));
        for (MeshRenderer* part : gate->GetComponentsInChildren<MeshRenderer>()) {
            const Vector3 off = part->worldBounds().center - submit;
            // The dot product is the distance of the part's centre beyond the pad's centre. With
            // the pad at z 8 and a part at z 10, both on x 0, it is 2, which must exceed half the
            // pad's width.
            EXPECT_GT(off.x * away.x + off.z * away.z, padRadius)
                << part->gameObject().name << " over the pad";
        }
        for (BoxCollider* solid : FindObjectsOfType<BoxCollider>()) {
            const Bounds b = solid->bounds();
            // The third condition leaves out boxes that begin above the gate's top.
            if (solid->isTrigger() || b.max().y < 0.05f || b.min().y > look.max().y)
                continue;  // floors, triggers
            // Solid boxes that belong to the collector itself do not count as walls.
            if (solid->GetComponentInParent<PickUpCollector>()) continue;
            EXPECT_FALSE(look.Intersects(b)) << "the gate inside " << solid->gameObject().name;
        }
    }
}

TEST_F(Scenery, BotCommentPopsInOnTheWarmUpPanelAndAway) {
    Load("SodaCollection");
    GameObject* bubble = GameObject::Find("BotCommentBubble");
    ASSERT_NE(bubble, nullptr);
    auto* box = FindObjectOfType<MultiplayerCommentChatBox>();
    ASSERT_NE(box, nullptr);
    // The range is checked before the casts below, where a negative value would become a huge
    // index.
    ASSERT_GE(box->z, 0);
    ASSERT_LT(box->z, static_cast<int>(box->commentsChat.size()));
    EXPECT_EQ(box->commentText[static_cast<std::size_t>(box->z)]->plainText(),
              box->commentsChat[static_cast<std::size_t>(box->z)]);
    EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 0.0f) << "not seen before it pops in";
    world.Advance(4.2f);
    EXPECT_NEAR(bubble->transform().localScale().x, 1.0f, 1e-3f);
    // 4.2 and 7 seconds make 11.2 since loading, just past the 11 the message names.
    world.Advance(7.0f);
    EXPECT_FALSE(bubble->activeSelf()) << "gone by 11 s";
}

TEST_F(Scenery, ParkourChildRunsUpTheRampOntoTheLedgeWithoutJumping) {
    PlayerPrefs::SetInt(PrefKeys::Parkour, 5);  // the sixth level: its middle row is a ledge
    Load("Parkour");
    PassWarmUp();
    GameObject* ledge = GameObject::Find("Ledge3");
    GameObject* ramp = GameObject::Find("Ramp3");
    ASSERT_NE(ledge, nullptr);
    ASSERT_NE(ramp, nullptr);
    testsupport::ChildDriver driver(world);
    Transform& child = driver.Child();
    // Taking away the ramp's own height puts the foot at y 0, and 1.6 back along z: a ramp at (2,
    // 0.5, 10) gives (2, 0, 8.4).
    const Vector3 foot = ramp->transform().position() - Vector3(0, ramp->transform().position().y, 1.6f);
    child.SetPosition(foot);
    world.Step(2);
    const Vector3 top = ledge->transform().position();
    int jumps = 0;
    Action countJump(Unowned([&] { ++jumps; }));
    // The event is static and outlives this test, while the handler refers to a local counter. It
    // must be removed before the test returns, so no fatal assertion stands between adding and
    // removing it.
    TpsMovement::onJump += countJump;
    float highest = 0;
    // Ends once the child is level with the ledge's centre, or after 180 tries.
    for (int i = 0; i < 60 * 3 && child.position().z < top.z; ++i) {
        driver.Steer(top);
        highest = std::max(highest, child.position().y);
    }
    TpsMovement::onJump -= countJump;
    // Lets go of the virtual stick that the steering held.
    Input::ClearVirtualAxes();
    EXPECT_EQ(jumps, 0);
    EXPECT_GT(highest, 1.0f) << "up the slope onto the ledge";
    EXPECT_GE(child.position().z, top.z - 0.3f) << "on top of it";
}

}  // namespace
