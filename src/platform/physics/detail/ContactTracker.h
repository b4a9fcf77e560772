#pragma once
// Turns the pairs that touch after each step into messages: compares this step's sorted pair list with
// the last one, queues Enter/Stay/Exit, and delivers them once the step is over. Delivery re-checks
// every collider before each call, so a handler that disables or destroys objects stops the messages
// that would have gone to them.
#include <cstdint>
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

class ContactTracker {
  public:
    // Fills in this step's pairs; each must have a < b. Contacts are indexed by the pairs.
    std::vector<TouchingPair>& current() { return current_; }
    std::vector<RawContact>& contacts() { return contacts_; }

    // Sorts the current pairs, queues the messages against the previous step's, and keeps the result.
    void Diff();
    // Calls the queued messages' handlers.
    void Deliver();
    // A collider left the world: its pairs end without messages, and queued ones are dropped.
    void Forget(const ColliderProxy* proxy);
    void Clear();
    int touchingCount() const { return static_cast<int>(previous_.size()); }
    // Whether the pair of these collider ids (a < b) was an overlapping trigger pair after the last step.
    bool WasTriggerPair(std::uint64_t a, std::uint64_t b) const;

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
    void Queue(Kind kind, const TouchingPair& pair, bool withContacts);
    void DeliverOne(const Message& m);

    std::vector<TouchingPair> current_, previous_;
    std::vector<RawContact> contacts_, merged_;
    std::vector<Message> exits_, enters_, stays_;
    std::vector<const ColliderProxy*> forgotten_;  // proxies gone during this delivery
    bool delivering_ = false;
};

}  // namespace platform::detail
