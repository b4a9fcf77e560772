/*
 * Maps layer names to indices and masks through one static table shared by the whole process.
 * Lookups and SetLayerName reach it through names(), which fills in the built-in names on first
 * use.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/ClassState.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {
using Names = std::array<std::string, LayerMask::kLayerCount>;

void SetBuiltIns(Names& names) {
    // Clearing the whole table first also drops user names, not just changed built-ins.
    names = {};
    names[LayerMask::Default] = "Default";
    names[LayerMask::TransparentFX] = "TransparentFX";
    names[LayerMask::IgnoreRaycast] = "Ignore Raycast";
    names[LayerMask::Water] = "Water";
    names[LayerMask::UI] = "UI";
}

// Layer names are project settings a test may extend, so they go back to the built-ins with each engine.
Names& names() {
    static Names table = [] {
        Names n;
        SetBuiltIns(n);
        return n;
    }();
    // Being static, this registers the reset callback once, on the first call, however often
    // names() runs.
    static const int resetId = ClassState::OnReset([] { SetBuiltIns(table); });
    (void)resetId;
    return table;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match layer 3,
    // the first unnamed one.
    if (name.empty()) return -1;
    const auto& table = names();
    for (int i = 0; i < kLayerCount; ++i)
        if (table[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return names()[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    // Bits are gathered unsigned so that layer 31 can be shifted in. "Default" and "Water" give 1
    // | 16 = 17; if no name is known the mask is 0.
    std::uint32_t bits = 0;
    for (auto name : layerNames)
        if (const int layer = NameToLayer(name); layer >= 0) bits |= 1u << layer;
    return LayerMask(static_cast<std::int32_t>(bits));
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 8 || layer >= kLayerCount) {
        Debug::LogError("LayerMask::SetLayerName: layer " + std::to_string(layer) +
                        " is built in or out of range; user layers are 8 to 31");
        return;
    }
    names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace platform
