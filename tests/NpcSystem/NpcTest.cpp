// Bot players: patrols between interest points, fetching and delivering a pickup, giving up a pickup
// someone else took, and a catch that is final (stops at once, drops what it carries, switches off).
#include <gtest/gtest.h>

#include "NpcSystem/Npc/Npc.h"
#include "NpcSystem/Path/InterPoints.h"
#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/NpcSensor.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scenes/Actors/BotBuilder.h"
#include "Scenes/Actors/ChildBuilder.h"
#include "Scenes/Actors/PickUpBuilders.h"
#include "Scripts/GamePlayScripts/WarmUpTimer.h"
#include "Scripts/Player/ArrowPointer.h"
#include "platform/core/Random.h"
#include "platform/testing/TestWorld.h"
#include "support/ActorArena.h"

using namespace platform;

namespace {

// Drives one bot through its states (idle, patrolling, walking to a pickup, carrying it to the
// submit point) in a simulated world. The fixture lays a floor, bakes the nav mesh, then adds
// three interest points, a collector, an arrow and the bot. Tests push the bot with the warm-up
// event, a found pickup or a catch, then advance time and check its state. The pickup's own flags
// are checked as well, because the bot, other holders and the collector all act on them.
class NpcTest : public ::testing::Test {
  protected:
    NpcTest() {
        BuildScope scope;
        testsupport::BuildFloor();
        // The floor has to exist before the bake, and the bake comes before the bot that walks on
        // the mesh.
        NavMesh::Bake();
        BuildInterestPoints({{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}});
        collector = &BuildSubmitPoint({-8, 0, 8});
        GameObject& arrowGo = GameObject::Create("Arrow");
        arrow = &arrowGo.AddComponent<ArrowPointer>();
        BotSettings b;
        b.name = "Bot";
        b.collector = collector;
        b.arrow = arrow;
        b.position = {0, 0, 0};
        b.runSpeed = 4;
        bot = BuildBot(b);
        // The event is static, so the handler is added to the class and not to the collector built
        // above.
        PickUpCollector::onCollectedCans += Action([this] { ++deliveries; }, &arrowGo);
    }
    PickUp& PlacePickUp(Vector3 at) {
        BuildScope scope;
        GameObject& go = BuildPickUp(nullptr);
        go.transform().SetPosition(at);
        return *go.GetComponent<PickUp>();
    }
    // Sends the bot after the pickup as the warm-up routine does, without the 3-in-10 draw.
    void Commit(PickUp& pickUp) {
        // A sensor stays inactive for its first two seconds; setting the flag skips that wait.
        bot.sensor->isActive = true;
        bot.sensor->pickUpList.emplace_back(&pickUp);
        // Each call makes a random draw that succeeds about 3 times in 10, so the generator is
        // reseeded with 1, 2, 3 and so on until one commits the bot. Fixed seeds keep the result
        // the same from run to run.
        for (int seed = 1; seed < 200 && !bot.npc->isCollectingPickUp; ++seed) {
            Random::InitState(static_cast<std::uint64_t>(seed));
            bot.npc->OnNpcFoundAPickUp();
        }
        // On failure this returns from Commit alone; the calling test carries on.
        ASSERT_TRUE(bot.npc->isCollectingPickUp);
    }
    TestWorld world;
    PickUpCollector* collector = nullptr;
    ArrowPointer* arrow = nullptr;
    BotParts bot;
    int deliveries = 0;
};

TEST_F(NpcTest, StandsIdleUntilTheWarmUpEndsThenPatrolsTheInterestPointsInTurn) {
    world.Advance(1);
    EXPECT_EQ(bot.npc->npcState, NpcState::Idle);
    EXPECT_LT(Vec3::Magnitude(bot.root->transform().position()), 0.1f);
    // The cursor is static, so the test measures from its present value. With three points, a
    // start of 2 gives 0 after the warm-up and 1 after the first wait.
    const int before = InterPoints::cursor();
    WarmUpTimer::onWarmUpTimerCompleted.Raise();
    world.Step();
    EXPECT_EQ(bot.npc->npcState, NpcState::Patrolling);
    EXPECT_EQ(InterPoints::cursor(), (before + 1) % 3);
    // Walks there, stands a little over 2 s, then draws the next point.
    ASSERT_TRUE(world.AdvanceUntil([&] { return bot.npc->isAgentOnPoint(); }, 15));
    // 1.9 s and then 0.3 s more bracket the pause: the cursor must hold at 1.9 s and have moved by
    // 2.2 s.
    world.Advance(1.9f);
    EXPECT_EQ(InterPoints::cursor(), (before + 1) % 3);
    world.Advance(0.3f);
    EXPECT_EQ(InterPoints::cursor(), (before + 2) % 3);
}

TEST_F(NpcTest, FetchesAPickUpAndDeliversItAtTheSubmitPoint) {
    PickUp& can = PlacePickUp({3, 0.4f, 0});
    world.Step();
    Commit(can);
    EXPECT_TRUE(can.isAssigned);
    ASSERT_TRUE(world.AdvanceUntil([&] { return can.isPickedUp; }, 10));
    EXPECT_TRUE(world.Logged("Collected PickUp PickUp"));
    EXPECT_EQ(bot.npc->npcState, NpcState::TowardsSubmitPickUp);
    // From (3, 0) to the submit point at (-8, 8) is about 13.6 units, roughly 3.4 s at speed 4, so
    // 20 s leaves ample room.
    ASSERT_TRUE(world.AdvanceUntil([&] { return can.isDelivered; }, 20));
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(bot.npc->npcState, NpcState::Patrolling);
    EXPECT_FALSE(bot.npc->isCollectingPickUp);
    EXPECT_EQ(bot.npc->currentPickUp.get(), nullptr);
}

TEST_F(NpcTest, APickUpTakenByTheChildIsForgottenAndNeverReleased) {
    PickUp& can = PlacePickUp({3, 0.4f, 0});
    world.Step();
    Commit(can);
    // At speed 4 the bot covers at most 1.2 of the 3 units, so it is still on its way when the
    // pickup is taken.
    world.Advance(0.3f);
    // The child takes it first.
    GameObject& holderGo = GameObject::Create("ChildHolder");
    auto& holder = holderGo.AddComponent<NpcPickUpHolder>();
    // Taking a pickup is two calls: the holder becomes its parent, then PickedUp sets the flags
    // that the bot notices.
    holder.HoldPickUp(can);
    can.PickedUp();
    ASSERT_TRUE(world.AdvanceUntil([&] { return bot.npc->npcState == NpcState::Patrolling; }, 10));
    EXPECT_FALSE(bot.npc->isCollectingPickUp);
    EXPECT_EQ(bot.npc->currentPickUp.get(), nullptr);
    // Caught later, it hands back nothing it never held.
    bot.npc->MutiPlayerKillState();
    EXPECT_TRUE(can.isPickedUp);
    EXPECT_EQ(can.transform().parent(), &holderGo.transform());
    EXPECT_TRUE(arrow->pickupList.empty());
}

TEST_F(NpcTest, ACaughtBotStopsAtOnceDropsWhatItCarriesAndSwitchesOffWithoutIt) {
    PickUp& can = PlacePickUp({3, 0.4f, 0});
    world.Step();
    Commit(can);
    ASSERT_TRUE(world.AdvanceUntil([&] { return can.isPickedUp; }, 10));
    // Carries the pickup away from where it was found, so the position check below cannot pass on
    // its starting place.
    world.Advance(0.3f);
    const Vector3 where = can.transform().position();
    bot.npc->MutiPlayerKillState();
    EXPECT_TRUE(can.IsFree()) << "dropped where it is, free for the child";
    EXPECT_TRUE(can.isAssigned) << "no bot goes for it again";
    EXPECT_EQ(can.transform().parent(), nullptr);
    // Detaching from the bot must keep the world position.
    EXPECT_NEAR(Vec3::Distance(can.transform().position(), where), 0.0f, 1e-3f);
    ASSERT_EQ(arrow->pickupList.size(), 1u);
    EXPECT_EQ(arrow->pickupList[0].get(), &can);
    EXPECT_TRUE(bot.root->GetComponent<NavMeshAgent>()->isStopped());

    // The warm-up's end and new pickups no longer move it.
    const Vector3 stood = bot.root->transform().position();
    WarmUpTimer::onWarmUpTimerCompleted.Raise();
    PickUp& other = PlacePickUp({1, 0.4f, 0});
    // Put straight into the list, so the bot's refusal comes from its caught state and not from a
    // sensor that saw nothing.
    bot.sensor->pickUpList.emplace_back(&other);
    bot.npc->OnNpcFoundAPickUp();
    // 2.9 s and then 0.2 s bracket the switch-off about 3 s after the catch: the bot is still idle
    // at 2.9 s and inactive by 3.1 s.
    world.Advance(2.9f);
    EXPECT_EQ(bot.npc->npcState, NpcState::Idle);
    EXPECT_LT(Vec3::Distance(bot.root->transform().position(), stood), 0.05f);
    EXPECT_FALSE(other.isAssigned);
    world.Advance(0.2f);
    EXPECT_FALSE(bot.root->activeSelf());
    EXPECT_EQ(deliveries, 0);
}

TEST_F(NpcTest, CaughtWhileWalkingTowardAPickUpHandsItToTheArrow) {
    PickUp& can = PlacePickUp({6, 0.4f, 0});
    world.Step();
    Commit(can);
    // At most 1.6 of the 6 units are covered, so the bot has a target but holds nothing when it is
    // caught.
    world.Advance(0.4f);
    ASSERT_EQ(bot.npc->npcState, NpcState::TowardsPickUp);
    bot.npc->MutiPlayerKillState();
    EXPECT_TRUE(can.IsFree());
    ASSERT_EQ(arrow->pickupList.size(), 1u);
    EXPECT_EQ(bot.npc->currentPickUp.get(), nullptr);
}

TEST_F(NpcTest, TheWarmUpsEndSendsABotAfterAPickUpBackToPatrollingAndFreesIt) {
    PickUp& can = PlacePickUp({6, 0.4f, 0});
    world.Step();
    Commit(can);
    world.Advance(0.4f);
    WarmUpTimer::onWarmUpTimerCompleted.Raise();
    // Checked without a step in between: the event's handler must change the state before Raise
    // returns.
    EXPECT_EQ(bot.npc->npcState, NpcState::Patrolling);
    EXPECT_FALSE(bot.npc->isCollectingPickUp);
    // Unlike a catch, which leaves the assignment in place, this gives the pickup back to be
    // chosen again.
    EXPECT_FALSE(can.isAssigned);
}

TEST_F(NpcTest, OnlyFreeUnassignedPickUpsAreChosen) {
    PickUp& taken = PlacePickUp({3, 0.4f, 0});
    world.Step();
    taken.PickedUp();
    bot.sensor->isActive = true;
    bot.sensor->pickUpList.emplace_back(&taken);
    // At 3 in 10, about 15 of these 49 draws would commit the bot if a held pickup were accepted.
    // The pickup is unassigned, so its picked-up state is what rules it out.
    for (int seed = 1; seed < 50; ++seed) {
        Random::InitState(static_cast<std::uint64_t>(seed));
        bot.npc->OnNpcFoundAPickUp();
        EXPECT_FALSE(bot.npc->isCollectingPickUp);
        EXPECT_EQ(bot.npc->currentPickUp.get(), nullptr);
    }
}

}  // namespace
