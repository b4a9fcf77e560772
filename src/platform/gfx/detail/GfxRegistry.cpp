/*
 * Keeps flat lists of raw pointers to renderers, cameras and lights. A renderer carries its own
 * index in slot_, so it is removed without a search, while cameras and lights are looked up by
 * address and keep their order.
 */
#include "platform/gfx/detail/GfxRegistry.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"

namespace platform::detail {

GfxRegistry& GfxRegistry::Get() {
    return Engine::Current().Service<GfxRegistry>();
}

GfxRegistry* GfxRegistry::Find() {
    return Engine::Current().FindService<GfxRegistry>();
}

void GfxRegistry::Add(MeshRenderer& r) {
    // A slot_ of 0 or more means already listed, so a second Add changes nothing.
    if (r.slot_ >= 0) return;
    r.slot_ = static_cast<std::int32_t>(renderers_.size());
    renderers_.push_back(&r);
}

void GfxRegistry::Remove(MeshRenderer& r) {
    if (r.slot_ < 0) return;
    const auto slot = static_cast<std::size_t>(r.slot_);
    if (slot < renderers_.size() && renderers_[slot] == &r) {
        // The last renderer fills the gap and learns its new index: with three entries, removing
        // slot 0 moves slot 2 there. If r is itself the last, this writes r's own slot_, so the
        // reset to -1 must come afterwards.
        renderers_[slot] = renderers_.back();
        renderers_[slot]->slot_ = static_cast<std::int32_t>(slot);
        renderers_.pop_back();
    }
    r.slot_ = -1;
}

void GfxRegistry::Remove(Camera& c) {
    std::erase(cameras_, &c);
}

void GfxRegistry::Remove(Light& l) {
    std::erase(lights_, &l);
}

}  // namespace platform::detail
