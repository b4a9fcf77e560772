#pragma once
// What a character wears or turns into, one look per shop index: the head bands worn on the rig's hat slot
// and the household props the child disguises itself as. Each index has its own parts, shape and colours,
// and the same index always builds the same look, so the menu's preview and the levels show a saved
// selection alike; indexes past the catalogue wrap around it.
#include <string_view>

namespace platform {

class GameObject;
class Transform;

class CharacterRigLooks {
  public:
    static constexpr int kBandLooks = 8;
    static constexpr int kDisguiseLooks = 8;

    // A band named name under slot (a hat slot at the centre of a head headSize across), made of child parts.
    static GameObject& BuildBand(Transform& slot, int index, float headSize, std::string_view name);
    // A prop standing on its object's origin, about a metre tall, made of child parts.
    static GameObject& BuildDisguise(Transform& parent, int index, std::string_view name);

    // What look an index stands for ("Crown", "Teddy"), for tools and tests.
    static std::string_view BandLook(int index);
    static std::string_view DisguiseLook(int index);
};

}  // namespace platform
