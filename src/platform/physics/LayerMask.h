#pragma once
// Layers 0..31 and masks of them. Every GameObject has a layer (GameObject::layer); queries and the
// collision matrix filter by masks. The built-in names are the usual ones (Default, TransparentFX,
// Ignore Raycast, Water, UI); a scene setup may name the free layers 8..31 with SetLayerName.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

struct LayerMask {
    std::int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::int32_t bits) : value(bits) {}
    constexpr operator std::int32_t() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(value) >> layer) & 1u;
    }

    static constexpr int kLayerCount = 32;
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;

    // Layer index of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The layer's name, empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names are skipped.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Names a user layer (8..31); names of the built-in layers stay as they are.
    static void SetLayerName(int layer, std::string name);
    static constexpr LayerMask FromLayer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(static_cast<std::int32_t>(1u << layer)) : LayerMask(0);
    }
};

}  // namespace platform
