// Trigger messages through the real loop: when Enter/Stay/Exit come and how often, which kinds of
// collider a trigger reports, what disabling, deactivating and destroying do, and handlers that change
// the world while messages are being delivered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;
using physics_test::Body;
using physics_test::Box;
using physics_test::Recorder;

// Records each message with the frame it came in.
class FrameRecorder : public Behaviour {
  public:
    std::vector<std::string> log;
    void OnTriggerEnter(Collider& o) override { Add("Enter", o); }
    void OnTriggerStay(Collider& o) override { Add("Stay", o); }
    void OnTriggerExit(Collider& o) override { Add("Exit", o); }

  private:
    void Add(const char* kind, Collider& o) {
        // An entry looks like "Enter:Player@4". With one physics step per frame, the frame number
        // also tells the step.
        log.push_back(std::string(kind) + ":" + o.gameObject().name + "@" +
                      std::to_string(Time::frameCount()));
    }
};

// Needs a Rigidbody on the same object by its first FixedUpdate, as the pointer is used unchecked.
class Mover : public Behaviour {
  public:
    Vector3 step{0};
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        // Each move starts from the body's physics position, so the steps add up: five steps of
        // 0.5 cover 2.5 units.
        rb->MovePosition(rb->position() + step);
    }
};

class TriggerMessages : public physics_test::PhysicsTest {};

TEST_F(TriggerMessages, EnterOnceThenStayEveryStepThenExitOnce) {
    auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& zoneLog = zone.AddComponent<FrameRecorder>();
    // The zone's half size of 1 and the player's 0.5 overlap while x is between -1.5 and 1.5.
    // Starting at -2.75 with steps of 0.5 avoids landing on exactly 1.5, where touching would make
    // the result hard to predict.
    auto& player = Box("Player", {-2.75f, 0, 0});
    Body(player, true);
    player.AddComponent<Mover>().step = {0.5f, 0, 0};
    auto& playerLog = player.AddComponent<FrameRecorder>();

    Steps(12);  // the mover starts in frame 2; the shapes overlap from x = -1.25 (frame 4) to x = 1.25 (frame
                // 9)
    const std::vector<std::string> expected = {"Enter:Player@4", "Stay:Player@5", "Stay:Player@6",
                                               "Stay:Player@7",  "Stay:Player@8", "Stay:Player@9",
                                               "Exit:Player@10"};
    // The run goes on past the Exit, so a second Exit or a late Stay would show up as an extra
    // entry.
    EXPECT_EQ(zoneLog.log, expected);
    // The player's side must get as many messages as the zone's, in the same frames, each naming
    // the zone.
    ASSERT_EQ(playerLog.log.size(), expected.size());
    EXPECT_EQ(playerLog.log.front(), "Enter:Zone@4");
    EXPECT_EQ(playerLog.log.back(), "Exit:Zone@10");
}

struct OtherKind {
    const char* what;
    // A function rather than a ready object, because the object has to be created inside the world
    // that its own case sets up.
    std::function<GameObject&()> make;  // an object overlapping the trigger at the origin
    bool zoneIsTrigger;
    bool reports;
};

TEST(TriggerPartners, ATriggerReportsEveryKindOfColliderAndSolidsOnlyWithADynamicBody) {
    const OtherKind cases[] = {
        {"static solid",
         []() -> GameObject& {
             return Box("Other", {0.5f, 0, 0});
         },
         true, true},
        {"kinematic solid",
         []() -> GameObject& {
             auto& go = Box("Other", {0.5f, 0, 0});
             Body(go, true);
             return go;
         },
         true, true},
        {"dynamic solid",
         []() -> GameObject& {
             auto& go = Box("Other", {0.5f, 0, 0});
             // Gravity is off so that the body stays where it was placed.
             Body(go, false, false);
             return go;
         },
         true, true},
        {"static trigger",
         []() -> GameObject& {
             // Neither side has a body here, and two static colliders still report as long as one
             // is a trigger.
             return Box("Other", {0.5f, 0, 0}, Vector3(1), true);
         },
         true, true},
        {"trigger on a kinematic body",
         []() -> GameObject& {
             auto& go = Box("Other", {0.5f, 0, 0}, Vector3(1), true);
             Body(go, true);
             return go;
         },
         true, true},
        {"static solid against static solid",
         []() -> GameObject& {
             return Box("Other", {0.5f, 0, 0});
         },
         false, false},
        {"kinematic solid against static solid",
         []() -> GameObject& {
             auto& go = Box("Other", {0.5f, 0, 0});
             // A kinematic body is not enough to make two solids report each other; the expected
             // result is the same as for two static ones.
             Body(go, true);
             return go;
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case is destroyed at the end of the loop body, so objects from one
        // case cannot overlap those of the next. It must exist before Box and make are called.
        TestWorld world(physics_test::PhysicsFrames());
        auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, c.zoneIsTrigger);
        auto& zoneLog = zone.AddComponent<Recorder>();
        auto& otherLog = c.make().AddComponent<Recorder>();
        // The first step gives the Enter and the second the Stay.
        world.Steps(2);
        if (c.reports) {
            EXPECT_EQ(zoneLog.Count("Enter:Other"), 1);
            EXPECT_EQ(zoneLog.Count("Stay:Other"), 1);
            EXPECT_EQ(otherLog.Count("Enter:Zone"), 1);
        } else {
            // The recorder logs collisions as well as trigger messages, so an empty log rules out
            // both.
            EXPECT_TRUE(zoneLog.log.empty());
            EXPECT_TRUE(otherLog.log.empty());
        }
    }
}

TEST_F(TriggerMessages, DisablingDeactivatingOrDestroyingEndsAnOverlapWithoutExitAndReEnablingEntersAgain) {
    auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& log = zone.AddComponent<Recorder>();
    auto& crate = Box("Crate", {0, 0, 0});
    auto* crateCollider = crate.GetComponent<BoxCollider>();
    Steps(1);
    ASSERT_EQ(log.log, std::vector<std::string>{"Enter:Crate"});

    // Switching the collider off ends the overlap silently: code that counts who is inside a zone
    // by Enter and Exit gets no Exit here.
    crateCollider->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(log.log, std::vector<std::string>{"Enter:Crate"});  // no Exit, no Stay
    crateCollider->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log.log.back(), "Enter:Crate");
    EXPECT_EQ(log.Count("Enter:Crate"), 2);

    crate.SetActive(false);
    Steps(2);
    crate.SetActive(true);
    Steps(1);
    // One Enter came from the first contact, one from enabling the collider again and one from
    // activating the object again.
    EXPECT_EQ(log.Count("Enter:Crate"), 3);
    EXPECT_EQ(log.Count("Exit:Crate"), 0);

    // The trigger's own switch behaves the same.
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(1);
    zone.GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log.Count("Enter:Crate"), 4);

    Destroy(&crate);
    Steps(3);
    EXPECT_EQ(log.Count("Exit:Crate"), 0);
    // The zone's collider is the one left, so the destroyed crate is gone from physics too.
    EXPECT_EQ(Engine::Current().Service<PhysicsWorld>().stats().colliders, 1);
}

// A catcher that switches its own volume off when it finds someone.
class Catcher : public Behaviour {
  public:
    int caught = 0;
    void OnTriggerEnter(Collider&) override {
        ++caught;
        // This runs while messages of the current step are still being delivered, so a second
        // Enter may already be waiting for this volume.
        GetComponent<BoxCollider>()->SetEnabled(false);
    }
};

TEST_F(TriggerMessages, AVolumeSwitchedOffByItsHandlerGetsNoFurtherMessagesFromTheSameStep) {
    // The player's solid body and its sensor enter the seeker's volume in the same step.
    auto& player = GameObject::Create("Player");
    player.transform().SetPosition({-3, 0, 0});
    player.AddComponent<CapsuleCollider>();
    Body(player, false, false);
    auto& sensor = GameObject::Create("Sensor", &player.transform());
    // The sensor sits at the player's origin as a child, so both colliders move together.
    sensor.AddComponent<SphereCollider>().SetIsTrigger(true);
    auto& seeker = Box("Seeker", {0, 0, 0}, {2, 2, 2}, true);
    auto& catcher = seeker.AddComponent<Catcher>();
    // At x = -3 the player is still clear of the volume, which begins at x = -1. This step settles
    // that state, so both colliders enter together after the move.
    Steps(1);
    player.transform().SetPosition({0, 0, 0});
    Steps(3);
    // Two colliders entered, but the first message switched the volume off, so the count is 1 and
    // stays there over the extra steps.
    EXPECT_EQ(catcher.caught, 1);

    // Back on later with the player still inside: a fresh entry, once.
    seeker.GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    // The handler switches the volume off again on this entry, which is why the count rises by one
    // and not by two.
    EXPECT_EQ(catcher.caught, 2);
}

class Swallower : public Behaviour {
  public:
    int eaten = 0;
    void OnTriggerEnter(Collider& other) override {
        ++eaten;
        // The object is destroyed while messages for its neighbours from the same step are still
        // to come; those must not be lost.
        Destroy(&other.gameObject());
    }
};

TEST_F(TriggerMessages, AHandlerMayDestroyWhatEnteredAndTheRestStillArrive) {
    auto& mouth = Box("Mouth", {0, 0, 0}, {4, 4, 4}, true);
    auto& swallower = mouth.AddComponent<Swallower>();
    // The cans sit at x = -1, 0 and 1, well inside the mouth, which reaches from -2 to 2, so the
    // three enter in one step.
    for (int i = 0; i < 3; ++i)
        Box("Can" + std::to_string(i), {static_cast<float>(i) - 1.0f, 0, 0}, Vector3(0.3f));
    Steps(1);
    EXPECT_EQ(swallower.eaten, 3);
    // More steps show that the destroyed cans cause no further messages and that the mouth's
    // collider is the one left in the world.
    Steps(2);
    EXPECT_EQ(GameObject::Find("Can0"), nullptr);
    EXPECT_EQ(Engine::Current().Service<PhysicsWorld>().stats().colliders, 1);
    EXPECT_EQ(swallower.eaten, 3);
}

TEST_F(TriggerMessages, AColliderOnAChildOfABodyReportsToTheChildAndToTheBodysObject) {
    auto& player = GameObject::Create("Player");
    // The root has a body but no collider; the child's collider becomes part of that body.
    Body(player, true);
    auto& rootLog = player.AddComponent<Recorder>();
    auto& feet = GameObject::Create("Feet", &player.transform());
    feet.AddComponent<BoxCollider>();
    auto& feetLog = feet.AddComponent<Recorder>();
    auto& zone = Box("Zone", {5, 0, 0}, {2, 2, 2}, true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    Steps(1);
    EXPECT_TRUE(zoneLog.log.empty());

    player.transform().SetPosition({5, 0, 0});  // a kinematic body follows its Transform
    Steps(1);
    // The zone is told the object that holds the collider, not the one that holds the body.
    EXPECT_EQ(zoneLog.log, std::vector<std::string>{"Enter:Feet"});
    EXPECT_EQ(feetLog.log, std::vector<std::string>{"Enter:Zone"});
    // The body's object gets the message as well, once, so a script on the root can react to
    // colliders on its children.
    EXPECT_EQ(rootLog.log, std::vector<std::string>{"Enter:Zone"});
    EXPECT_EQ(feet.GetComponent<BoxCollider>()->attachedRigidbody(), player.GetComponent<Rigidbody>());
}

TEST_F(TriggerMessages, DisabledBehavioursGetNoMessagesAndIgnoredLayersMeetSilently) {
    auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& quiet = zone.AddComponent<Recorder>();
    // The second recorder on the same object stays enabled and shows that messages did arrive
    // there while this one was off.
    quiet.SetEnabled(false);
    auto& log = zone.AddComponent<Recorder>();
    auto& ghost = Box("Ghost", {0, 0, 0});
    ghost.layer = 9;
    // The zone keeps the default layer 0. The pair is ignored before the first step, so the
    // overlap does not begin at all.
    Physics::IgnoreLayerCollision(0, 9);
    Steps(2);
    EXPECT_TRUE(log.log.empty());

    // Passing false lets the layers meet again, and the standing overlap then counts as a new
    // entry.
    Physics::IgnoreLayerCollision(0, 9, false);
    Steps(1);
    EXPECT_EQ(log.log, std::vector<std::string>{"Enter:Ghost"});
    EXPECT_TRUE(quiet.log.empty());

    // Moving an object to an ignored layer at run time ends the overlap at the next step.
    ghost.layer = 10;
    Physics::IgnoreLayerCollision(0, 10);
    Steps(1);
    // Unlike disabling a collider, moving it to an ignored layer does send an Exit.
    EXPECT_EQ(log.log.back(), "Exit:Ghost");
}

TEST_F(TriggerMessages, ABodyAddedOrRemovedUnderAnOverlapKeepsItWithoutFreshMessages) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& log = zone.AddComponent<Recorder>();
    auto& crate = Box("Crate", {0, 0, 0});
    Steps(1);
    // The crate was static for its Enter. Gaining a body must carry the overlap over, so the next
    // steps give Stay and not a second Enter.
    auto& rb = Body(crate, false, false);  // the collider moves into a new body
    Steps(2);
    rb.SetEnabled(false);  // and back out to static
    Steps(2);
    // The body becomes kinematic while it is disabled, so enabling it changes both its kind and
    // the collider's owner at once.
    rb.SetIsKinematic(true);
    rb.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log.Count("Enter:Crate"), 1);
    EXPECT_EQ(log.Count("Exit:Crate"), 0);
    // The steps after the Enter add up as 2 with the body, 2 without it and 1 with the kinematic
    // one.
    EXPECT_EQ(log.Count("Stay:Crate"), 5);

    // A trigger switched to solid and back is a new collider as far as messages go.
    zone.GetComponent<BoxCollider>()->SetIsTrigger(false);
    Steps(1);
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(1);
    // Switching back gives a new Enter, while the overlap that ended with the switch to solid sent
    // no Exit.
    EXPECT_EQ(log.Count("Enter:Crate"), 2);
    EXPECT_EQ(log.Count("Exit:Crate"), 0);
}

TEST_F(TriggerMessages, ATriggerReParentedUnderAMovingBodyTravelsWithIt) {
    auto& carrier = Box("Carrier", {0, 0, 0}, Vector3(0.5f));
    Body(carrier, true);
    auto& held = Box("Held", {10, 0, 0}, Vector3(0.5f), true);
    auto& heldLog = held.AddComponent<Recorder>();
    // The gate is a static solid spanning z from 5 to 7.
    auto& gate = Box("Gate", {0, 0, 6}, {2, 2, 2});
    Steps(1);
    held.transform().SetParent(&carrier.transform(), false);
    // This puts the trigger at z = 1 in the world, still well short of the gate.
    held.transform().SetLocalPosition({0, 0, 1});
    // After this step the trigger's collider has been taken into the carrier's body, although it
    // was created as a static one.
    Steps(1);
    EXPECT_EQ(held.GetComponent<BoxCollider>()->attachedRigidbody(), carrier.GetComponent<Rigidbody>());
    carrier.transform().SetPosition({0, 0, 5});
    Steps(1);
    // The carrier's own box overlaps the gate too, but a kinematic solid and a static solid send
    // each other nothing.
    EXPECT_EQ(heldLog.log, std::vector<std::string>{"Enter:Gate"});
    // The collider itself has moved along: the carrier's z of 5 plus the local offset of 1.
    EXPECT_NEAR(held.GetComponent<BoxCollider>()->bounds().center.z, 6.0f, 1e-5f);
    (void)gate;
}

}  // namespace
