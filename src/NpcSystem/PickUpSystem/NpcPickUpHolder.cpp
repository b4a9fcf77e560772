/*
 * Carrying is done by parenting: a held pickup sits at this transform's local zero, and dropping
 * detaches it and makes it free again.
 */
#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"

#include <algorithm>

#include "NpcSystem/PickUpSystem/PickUp.h"
#include "platform/core/GameObject.h"

using namespace platform;

void NpcPickUpHolder::HoldPickUp(PickUp& pickUp) {
    pickUps.emplace_back(&pickUp);
    pickUp.transform().SetParent(&transform(), false);
    pickUp.transform().SetLocalPosition(Vector3(0));
}

int NpcPickUpHolder::DropAll() {
    int dropped = 0;
    for (auto& ref : pickUps) {
        PickUp* p = ref.get();
        // The parent check skips a pickup that has since moved under another transform, so a drop
        // cannot pull it away from there.
        if (!p || p->isDelivered || p->transform().parent() != &transform()) continue;
        p->transform().SetParent(nullptr, true);
        p->PickedUpCancel();
        ++dropped;
    }
    pickUps.clear();
    return dropped;
}

bool NpcPickUpHolder::Holds(const PickUp& pickUp) const {
    return std::any_of(pickUps.begin(), pickUps.end(),
                       [&](const Ref<PickUp>& r) { return r.get() == &pickUp; });
}

void NpcPickUpHolder::Prune() {
    std::erase_if(pickUps, [](const Ref<PickUp>& r) { return !r; });
}
