// The facade's typing rules, run against every store kind so the stores cannot drift apart.
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePrefsStore.h"

using platform::PlayerPrefs;

namespace {

enum class StoreKind { Memory, Sqlite };

// Runs every TEST_P below once per store kind. The tests talk only to the static facade, so the
// store installed in SetUp is the one thing that differs between the runs.
class PlayerPrefsContract : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Memory)
            PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        else
            PlayerPrefs::Use(std::make_unique<platform::SqlitePrefsStore>(dir_ / "prefs.sqlite"));
    }
    // Runs before dir_ is destroyed, so the SQLite store is gone while the folder of its file
    // still exists.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    platform::ScratchFolder dir_;
};

TEST_P(PlayerPrefsContract, AbsentKeysReadAsTheCallersDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coin", 1000), 1000);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("userName"), "");
    EXPECT_EQ(PlayerPrefs::GetString("Tutorial_0_Started", "false"), "false");
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
}

TEST_P(PlayerPrefsContract, ValuesRoundTripAtTheEdgesOfTheirTypes) {
    // Both ends of the 32-bit range are here, and 0 must come back as a stored value: the default
    // of 42 would show up if it were taken for an absent key.
    const std::int32_t ints[] = {0, -1, std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()};
    for (std::int32_t v : ints) {
        PlayerPrefs::SetInt("i", v);
        EXPECT_EQ(PlayerPrefs::GetInt("i", 42), v);
    }
    // The comparison below is exact, so a store that keeps floats in a wider type or as text must
    // give back the same float, even for the smallest denormal and for infinity.
    const float floats[] = {0.1f, -3.4e38f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    for (float v : floats) {
        PlayerPrefs::SetFloat("f", v);
        EXPECT_EQ(PlayerPrefs::GetFloat("f", 42.0f), v);
    }
    // NaN is unequal to itself, so it cannot join the loop above and needs isnan.
    PlayerPrefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("f", 42.0f)));

    // The explicit length 3 keeps the zero byte and the b after it; without it the string would
    // end at "a". The empty string must read back as empty and not as "default".
    const std::string strings[] = {"", "true", "Zoë 🦆", std::string("a\0b", 3), std::string(10000, 'x')};
    for (const auto& v : strings) {
        PlayerPrefs::SetString("s", v);
        EXPECT_EQ(PlayerPrefs::GetString("s", "default"), v);
    }
}

// A getter does not convert: the key exists, but a read in another type behaves as if it were
// absent.
TEST_P(PlayerPrefsContract, AKeyReadAsAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("k", 5);
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), 2.5f);

    // A later set of another type replaces the value and its type.
    PlayerPrefs::SetString("k", "5");
    // The text "5" is not parsed into a number, so the caller's default of -7 comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "5");

    PlayerPrefs::SetFloat("k", 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 1.0f);
}

TEST_P(PlayerPrefsContract, KeysAreCaseSensitiveAndExact) {
    PlayerPrefs::SetInt("coin", 10);
    PlayerPrefs::SetInt("Coin", 20);
    // The trailing space makes this a third key, so keys are not trimmed, and the empty string
    // below is a key like the others.
    PlayerPrefs::SetInt("coin ", 30);
    PlayerPrefs::SetInt("", 40);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("coin "), 30);
    EXPECT_EQ(PlayerPrefs::GetInt(""), 40);
    EXPECT_FALSE(PlayerPrefs::HasKey("COIN"));
}

TEST_P(PlayerPrefsContract, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("coin", 1000);
    PlayerPrefs::SetInt("gems", 5);
    PlayerPrefs::SetString("LastRewardDate", "2024-01-01");

    PlayerPrefs::DeleteKey("LastRewardDate");
    // Deleting a key that does not exist must leave the other entries alone, which the read of
    // coin below confirms.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("LastRewardDate"));
    EXPECT_EQ(PlayerPrefs::GetString("LastRewardDate", "absent"), "absent");
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1000);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    EXPECT_FALSE(PlayerPrefs::HasKey("gems"));
    EXPECT_EQ(PlayerPrefs::Store().Count(), 0u);

    // A cleared store stays usable and takes new values.
    PlayerPrefs::SetInt("coin", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, PlayerPrefsContract, ::testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                         [](const auto& param) {
                             // The text returned here ends the test's name, so a failure shows
                             // which store broke the contract.
                             return param.param == StoreKind::Memory ? "Memory" : "Sqlite";
                         });

// Covers the facade with no store installed: the first use creates a memory store, and
// Use(nullptr) drops it with its values.
TEST(PlayerPrefsStore, WithoutAStoreAFreshMemoryStoreIsUsedAndUseNullStartsOver) {
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("coin", 3);
    // The pointer form of dynamic_cast gives null for another store type, so a wrong type fails
    // the check and does not throw.
    EXPECT_NE(dynamic_cast<platform::MemoryPrefsStore*>(&PlayerPrefs::Store()), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 3);

    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));

    auto store = std::make_unique<platform::MemoryPrefsStore>();
    // Filled before the facade gets it, so reading 9 below proves that the facade uses this very
    // store and not a fresh one.
    store->Set("gems", platform::PrefValue(std::int32_t{9}));
    PlayerPrefs::Use(std::move(store));
    EXPECT_EQ(PlayerPrefs::GetInt("gems"), 9);
    PlayerPrefs::Use(nullptr);
}

}  // namespace
