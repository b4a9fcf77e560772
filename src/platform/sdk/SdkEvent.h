#pragma once
// The event type of the simulated SDKs (`ad.OnAdPaid += handler`, `MaxSdkCallbacks::...::OnAdLoadedEvent
// += handler`). Subscribers are delegates, so a member handler unsubscribes with a freshly built delegate and
// a handler whose target or owner is gone is skipped. Subscribing while the event is being raised takes
// effect from the next raise. Raising does not allocate.
// Class-level events (the MAX callbacks, the app-state notifier) are built with kClassLevel: they are
// emptied whenever an engine starts or ends, so nothing leaks from one test into the next.
#include <memory>
#include <vector>

#include "platform/core/ClassState.h"
#include "platform/core/Delegate.h"

namespace platform::sdk {

struct ClassLevelTag {};
inline constexpr ClassLevelTag kClassLevel{};

template <class... A>
class SdkEvent {
  public:
    using Handler = Delegate<void(A...)>;

    SdkEvent() = default;
    explicit SdkEvent(ClassLevelTag) : resetId_(ClassState::OnReset([this] { Clear(); })) {}
    ~SdkEvent() {
        if (resetId_ != 0) ClassState::Unregister(resetId_);
    }
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    SdkEvent& operator+=(const Handler& handler) {
        if (handler.IsEmpty()) return *this;
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        next->push_back(handler);
        list_ = std::move(next);
        return *this;
    }
    // Removes one subscription equal to handler; an unknown handler changes nothing.
    SdkEvent& operator-=(const Handler& handler) {
        if (!list_) return *this;
        for (std::size_t i = 0; i < list_->size(); ++i)
            if ((*list_)[i] == handler) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = next->empty() ? nullptr : std::move(next);
                break;
            }
        return *this;
    }
    void Clear() { list_.reset(); }
    std::size_t Count() const { return list_ ? list_->size() : 0; }

    // Calls every live subscriber in subscription order.
    void Invoke(A... args) const {
        if (!list_) return;
        const std::shared_ptr<const List> held = list_;  // survives a -= from inside a handler
        for (const auto& h : *held)
            if (h.IsAlive()) h(args...);
    }

  private:
    using List = std::vector<Handler>;
    std::shared_ptr<const List> list_;
    int resetId_ = 0;
};

}  // namespace platform::sdk
