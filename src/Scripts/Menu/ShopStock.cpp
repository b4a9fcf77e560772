/*
 * Keeps shop prices and equipped indexes in PlayerPrefs, with the key function deciding which
 * shop's prices are meant. Seed fills in missing prices before the pages read them; ValidIndex
 * guards indexes read back.
 */
#include "Scripts/Menu/ShopStock.h"

#include "Scripts/PrefKeys.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::PlayerPrefs;

void ShopStock::Seed(const std::vector<platform::Ref<Price>>& slots, KeyOf key, std::string_view guardKey) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string k = key(static_cast<int>(i));
        // A stored 0 counts as present, so an owned item keeps its 0 while a new item priced 300
        // is stored as 300.
        if (!PlayerPrefs::HasKey(k) && slots[i]) PlayerPrefs::SetInt(k, slots[i]->price);
    }
    PlayerPrefs::SetInt(guardKey, 1);
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) slots[i]->price = StoredPrice(key, static_cast<int>(i));
}

int ShopStock::StoredPrice(KeyOf key, int index) {
    return PlayerPrefs::GetInt(key(index), 0);
}

int ShopStock::ValidIndex(std::string_view key, int slotCount) {
    const int stored = PlayerPrefs::GetInt(key, 0);
    if (stored >= 0 && stored < slotCount) return stored;
    // An empty shop with a stored 0 is the normal case and gives no warning.
    if (slotCount > 0 || stored != 0)
        platform::Debug::LogWarning("Shop: stored \"" + std::string(key) + "\" " + std::to_string(stored) +
                                    " names no item of " + std::to_string(slotCount) +
                                    "; the first is used.");
    return 0;
}

int ShopStock::EquippedShape(int shapeCount) {
    return ValidIndex(PrefKeys::playerSelection, shapeCount);
}

int ShopStock::EquippedBand(int bandCount) {
    return ValidIndex(PrefKeys::headBands, bandCount);
}
