/*
 * Lists lights in the shared graphics registry while they are enabled; main() returns the first
 * active one in that list's order.
 */
#include "platform/gfx/Light.h"

#include "platform/gfx/detail/GfxRegistry.h"

namespace platform {

Light* Light::main() {
    auto* registry = detail::GfxRegistry::Find();
    if (!registry) return nullptr;
    for (Light* l : registry->lights())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void Light::OnEnable() {
    detail::GfxRegistry::Get().Add(*this);
}

void Light::OnDisable() {
    // Find, unlike Get, may give null, and then there is nothing to leave.
    if (auto* registry = detail::GfxRegistry::Find()) registry->Remove(*this);
}

}  // namespace platform
