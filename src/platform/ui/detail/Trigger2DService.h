/*
 * Keeps raw pointers to the registered colliders and the set of pairs that overlapped at the last
 * update. Because they are raw, a collider has to be unregistered before it is destroyed.
 */
#pragma once
// Overlap tracking of the enabled Collider2Ds (see Collider2D.h for the rules).
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Object.h"
#include "platform/ui/Rect.h"

namespace platform {
class Collider2D;
}

namespace platform::detail {

class Trigger2DService : public EngineService {
  public:
    FrameOrder Order() const override { return FrameOrder::Triggers2D; }
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void OnLateUpdate() override;

    std::size_t overlapCount() const { return pairs_.size(); }
    bool AreOverlapping(const Collider2D& a, const Collider2D& b) const;

  private:
    // Must be built through Ordered, since equality is by position. It does not keep track of
    // lifetime, unlike Event, whose Refs become empty when a handler destroys a collider during
    // delivery.
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    struct Event {
        Ref<Collider2D> a, b;
        bool enter;
    };
    static Pair Ordered(Collider2D* x, Collider2D* y);
    bool Contains(const std::vector<Pair>& list, const Pair& p) const;
    static void Deliver(Collider2D& self, Collider2D& other, bool enter);

    std::vector<Collider2D*> colliders_;
    // Runs parallel to colliders_: bounds_[i] belongs to colliders_[i] during one update.
    std::vector<Rect> bounds_;
    std::vector<Pair> pairs_, next_;
    std::vector<Event> events_;
};

}  // namespace platform::detail
