#pragma once
// Turns what touches after each step into messages, queued during the step and delivered once it is over.
//
// Solid pairs come from Bullet's contact manifolds each step: this step's sorted list is compared with the
// last one. Trigger pairs are kept from step to step and only the colliders that moved are tested again
// (BeginTriggerPass / TouchTrigger / EndTriggerPass), so resting pickups cost nothing. Stay goes only to
// pairs where a side's class overrides OnTriggerStay.
//
// Delivery re-checks every collider before each call, so a handler that disables or destroys objects stops
// the messages that would have gone to them. Within a step: all Exits, then Enters, then Stays, each in the
// order of the pair's collider ids.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/ContactPoint.h"
#include "platform/physics/detail/PhysicsProxies.h"

namespace platform::detail {

struct TouchingPair {
    std::uint64_t a = 0, b = 0;  // collider ids, a < b
    ColliderProxy* pa = nullptr;
    ColliderProxy* pb = nullptr;
    bool trigger = false;
    int firstContact = 0;  // into the step's contact list (solid pairs)
    int contactCount = 0;
    bool operator<(const TouchingPair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool SameKey(const TouchingPair& o) const { return a == o.a && b == o.b; }
};

// A contact point in world space, normal pointing from b towards a.
struct RawContact {
    Vector3 point{0};
    Vector3 normal{0};
    float separation = 0;
};

// An overlapping trigger pair, kept while it lasts; listed in both colliders' triggerPairs.
struct TriggerPair {
    ColliderProxy* pa = nullptr;  // pa->id < pb->id
    ColliderProxy* pb = nullptr;
    std::uint32_t bornStep = 0;
    bool seen = false;
    int stayIndex = -1;  // slot in the Stay list when a side handles OnTriggerStay
    int slotA = -1;      // slots in pa's and pb's triggerPairs
    int slotB = -1;
};

class ContactTracker {
  public:
    ContactTracker() = default;
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    // ---- solid pairs: this step's, each with a < b; contacts are indexed by the pairs
    std::vector<TouchingPair>& current() { return current_; }
    std::vector<RawContact>& contacts() { return contacts_; }

    // ---- trigger pairs of the colliders that moved this step
    void BeginTriggerPass(const std::vector<ColliderProxy*>& moved);
    void TouchTrigger(ColliderProxy& x, ColliderProxy& y);  // they overlap now
    void EndTriggerPass(const std::vector<ColliderProxy*>& moved);

    // Compares the solid pairs with the last step's and queues this step's messages.
    void Diff();
    // Calls the queued messages' handlers.
    void Deliver();
    // A collider left the world: its pairs end without messages, and queued ones are dropped.
    void Forget(ColliderProxy* proxy);
    void Clear();
    int touchingCount() const;

  private:
    enum class Kind : std::uint8_t { TriggerExit, TriggerEnter, TriggerStay, CollisionExit, CollisionEnter };
    // Components are only deleted at the end of the frame, so raw pointers stay valid through delivery;
    // a collider that leaves the world meanwhile is caught by its proxy in forgotten_.
    struct Message {
        Kind kind;
        Collider* a;
        Collider* b;
        const ColliderProxy* pa;
        const ColliderProxy* pb;
        Vector3 relativeVelocity{0};  // a's velocity minus b's
        std::vector<RawContact> contacts;
    };
    struct PairKey {
        std::uint64_t a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            return static_cast<std::size_t>(k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull));
        }
    };

    void Queue(Kind kind, const TouchingPair& pair, bool withContacts);
    void QueueSorted(std::vector<TouchingPair>& events, bool enters);
    void DeliverOne(const Message& m);
    bool WantsStay(const TriggerPair& pair);
    void SetStay(TriggerPair& pair, bool wanted);
    void Erase(TriggerPair& pair);
    void RefreshStays();

    // Drops the last step's solid pairs of colliders that left the world since.
    void PurgeGone() const;

    std::vector<TouchingPair> current_;
    mutable std::vector<TouchingPair> previous_;
    mutable std::unordered_set<std::uint64_t> gone_;  // ids of colliders forgotten since the last purge
    std::vector<RawContact> contacts_, merged_;
    std::unordered_map<PairKey, TriggerPair, PairHash> triggers_;
    std::vector<TriggerPair*> stayPairs_;
    std::vector<TouchingPair> enterEvents_, exitEvents_;  // this step's, before sorting
    std::vector<TriggerPair*> scratch_;
    std::uint32_t step_ = 1;
    std::uint64_t stayEpoch_ = 0;  // component epoch the Stay list was worked out for
    std::vector<Message> exits_, enters_, stays_;
    std::vector<const ColliderProxy*> forgotten_;  // proxies gone during this delivery
    bool delivering_ = false;
};

}  // namespace platform::detail
