/*
 * Places tweens, pauses and callbacks on a sequence's timeline by handing slot indexes to the
 * tween service. The handle is checked through LiveService first, because a bare index would reach
 * whatever tween holds that slot now. Append and Join ask the service for a time and then share
 * Insert's path.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/tween/detail/TweenService.h"

namespace platform {

namespace {

detail::TweenService* LiveService(std::uint32_t epoch, std::uint32_t index, std::uint32_t generation) {
    // Null for a default handle (epoch 0), for a handle of another service and for a sequence that
    // has ended.
    if (epoch == 0 || !Engine::Exists()) return nullptr;
    auto* service = Engine::Current().FindService<detail::TweenService>();
    if (!service || service->epoch() != epoch || !service->Find(index, generation)) return nullptr;
    return service;
}

}  // namespace

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    auto* service = LiveService(epoch_, index_, generation_);
    if (!service) return *this;
    // epoch_ has just been matched to the service, so this comparison ties the added tween to the
    // same service.
    if (tween.epoch_ != epoch_ || !service->Find(tween.index_, tween.generation_)) {
        Debug::LogWarning("Sequence: the tween to add has already ended; nothing added");
        return *this;
    }
    service->Insert(index_, atSeconds, tween.index_);
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    auto* service = LiveService(epoch_, index_, generation_);
    if (!service) return *this;
    return Insert(service->SequenceEnd(index_), tween);
}

// With one tween placed at 0 and another appended at 2 seconds, a joined tween starts at 2 as
// well.
Sequence& Sequence::Join(const Tween& tween) {
    auto* service = LiveService(epoch_, index_, generation_);
    if (!service) return *this;
    return Insert(service->LastItemStart(index_), tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* service = LiveService(epoch_, index_, generation_))
        service->AddInterval(index_, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* service = LiveService(epoch_, index_, generation_)) service->AddInterval(index_, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(Action call) {
    // If the sequence has ended, the callback is dropped without a warning.
    if (auto* service = LiveService(epoch_, index_, generation_))
        service->AddCallback(index_, service->SequenceEnd(index_), std::move(call));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Action call) {
    if (auto* service = LiveService(epoch_, index_, generation_))
        service->AddCallback(index_, atSeconds, std::move(call));
    return *this;
}

}  // namespace platform
