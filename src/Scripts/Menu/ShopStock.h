#pragma once
// What the shape and band shops share about their stock in the preferences store: every slot's remaining
// price under its own key (0 = owned), seeded from the scene's price for every slot that has no stored price
// yet (new items are not free, owned ones stay owned), and stored indexes read back within the slot range.
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Price.h"
#include "platform/core/Object.h"

class ShopStock {
  public:
    using KeyOf = std::string (*)(int index);

    // Stores the scene price of every slot without a stored one, then marks the shop as seeded (guardKey 1),
    // and copies the stored prices back into the slots.
    static void Seed(const std::vector<platform::Ref<Price>>& slots, KeyOf key, std::string_view guardKey);
    static int StoredPrice(KeyOf key, int index);
    // The stored index when it names a slot; otherwise 0, with one line naming the key.
    static int ValidIndex(std::string_view key, int slotCount);

    // The equipped shape and head band as a level reads them: always a valid index for that many items
    // (0 when there are none).
    static int EquippedShape(int shapeCount);
    static int EquippedBand(int bandCount);
};
