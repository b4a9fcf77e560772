// The typed bus: exact-class delivery, one wrapper per callback identity, and its independent twin.
#include <gtest/gtest.h>

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "NpcSystem/EventsSystem/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/testing/TestWorld.h"

using namespace platform;

namespace {

// Adds nothing to its base, so only its class can make the bus treat it differently.
class DerivedCompleted : public RewardedVideoCompletedEvent {};
class NpcPing : public NpcSystem::GameEvent {};

struct Subscriber : Behaviour {
    int completed = 0, initialized = 0, npc = 0;
    TutorialButtons lastButton{};
    void OnCompleted(RewardedVideoCompletedEvent&) { ++completed; }
    void OnInitialized(AdManagerInitializedEvent&) { ++initialized; }
    void OnButton(TutorialButtonPressedEvent& e) { lastButton = e.TutorialButtons; }
    void OnNpc(NpcPing&) { ++npc; }
};

class EventBusTest : public ::testing::Test {
  protected:
    // Declared before the subscriber, whose object is created in this world while the members are
    // being initialised.
    platform::TestWorld world;
    Subscriber& s = GameObject::Create("s").AddComponent<Subscriber>();
    // Builds a new delegate on each call, with the same object and method. Adding and removing
    // through it thus tests that the bus compares what a callback points to, not the delegate
    // instance.
    Delegate<void(RewardedVideoCompletedEvent&)> Completed() { return {&s, &Subscriber::OnCompleted}; }
};

TEST_F(EventBusTest, SameCallbackTwiceIsOneSubscriptionRemovedByAFreshCallback) {
    EventManager::AddListener(Completed());
    EventManager::AddListener(Completed());
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
    EXPECT_EQ(s.completed, 1);
    EventManager::RemoveListener(Completed());
    EXPECT_TRUE(EventManager::_events().empty()) << "removing the last subscriber removes the class's entry";
    EXPECT_TRUE(EventManager::_eventLookups().empty());
    // Raising with no entry left must be harmless, and the count stays at 1.
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);
    EXPECT_EQ(s.completed, 1);
}

TEST_F(EventBusTest, DeliveryIsByExactClass) {
    EventManager::AddListener(Completed());
    DerivedCompleted derived;
    EventManager::RaiseEvent(derived);
    // A handler for the base class is not called for a derived event, though C++ would allow the
    // conversion.
    EXPECT_EQ(s.completed, 0);
    EventManager::AddListener(Delegate<void(AdManagerInitializedEvent&)>(&s, &Subscriber::OnInitialized));
    EventManager::RaiseEvent(AdEvents::AdManagerInitializedEvent);
    EXPECT_EQ(s.initialized, 1);
    EXPECT_EQ(s.completed, 0);
}

TEST_F(EventBusTest, SharedInstanceCarriesTheFieldWrittenBeforeTheRaise) {
    EventManager::AddListener(Delegate<void(TutorialButtonPressedEvent&)>(&s, &Subscriber::OnButton));
    // The event is one shared object, so the field has to be set before the raise; the handler
    // reads it during the call.
    AdEvents::TutorialButtonPressedEvent.TutorialButtons = TutorialButtons::ShapeEquipButton;
    EventManager::RaiseEvent(AdEvents::TutorialButtonPressedEvent);
    EXPECT_EQ(s.lastButton, TutorialButtons::ShapeEquipButton);
}

TEST_F(EventBusTest, TheActorsBusIsIndependent) {
    NpcSystem::EventManager::AddListener(Delegate<void(NpcPing&)>(&s, &Subscriber::OnNpc));
    // A listener on the other bus must leave no entry here, which would appear if the two shared
    // their storage.
    EXPECT_TRUE(EventManager::_events().empty());
    NpcPing ping;
    NpcSystem::EventManager::RaiseEvent(ping);
    EXPECT_EQ(s.npc, 1);
    EXPECT_EQ(NpcSystem::EventManager::Events().size(), 1u);
}

TEST_F(EventBusTest, ASubscriberDestroyedWithoutUnsubscribingIsSkipped) {
    EventManager::AddListener(Completed());
    Destroy(&s.gameObject());
    // Runs a frame so that the destruction has taken effect before the raise. From here on s
    // refers to a destroyed component, so the test checks the bus and no longer reads its
    // counters.
    world.Step(0.02f);
    EventManager::RaiseEvent(AdEvents::RewardedVideoCompletedEvent);  // no call into the freed subscriber
    EXPECT_EQ(EventManager::_eventLookups().size(), 1u)
        << "the entry stays, as the bus never cleans up by itself";
}

}  // namespace
