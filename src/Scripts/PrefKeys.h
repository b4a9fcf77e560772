#pragma once
// Every preference key the game reads or writes, in one place, so no key text is typed twice.
// Integer keys unless noted; an absent key reads as the caller's default.
#include <string>
#include <string_view>

namespace PrefKeys {

// Balances and first-run grant.
inline constexpr std::string_view coin = "coin";
inline constexpr std::string_view gems = "gems";
inline constexpr std::string_view isOnce = "isOnce";

// Mode progress: levels won, also the 0-based index of the level to play next.
inline constexpr std::string_view Soda = "Soda";
inline constexpr std::string_view Parkour = "Parkour";
inline constexpr std::string_view Beach = "Beach";
inline constexpr std::string_view Valentine = "Valentine";
inline constexpr std::string_view ModeName = "ModeName";  // string

// Wins and losses per mode: 1 soda collection, 2 beach, 3 parkour, 4 valentine.
inline constexpr std::string_view lvl1win = "lvl1win";
inline constexpr std::string_view lvl2win = "lvl2win";
inline constexpr std::string_view lvl3win = "lvl3win";
inline constexpr std::string_view lvl4win = "lvl4win";
inline constexpr std::string_view lvl1lose = "lvl1lose";
inline constexpr std::string_view lvl2lose = "lvl2lose";
inline constexpr std::string_view lvl3lose = "lvl3lose";
inline constexpr std::string_view lvl4lose = "lvl4lose";

inline constexpr std::string_view isTutorialCompleted = "isTutorialCompleted";

// Mode unlocks and the videos watched towards them.
inline constexpr std::string_view Level2Unlocked = "Level2Unlocked";
inline constexpr std::string_view Level3Unlocked = "Level3Unlocked";
inline constexpr std::string_view Level4Unlocked = "Level4Unlocked";
inline constexpr std::string_view level1Ad = "level1Ad";
inline constexpr std::string_view level2Ad = "level2Ad";
inline constexpr std::string_view level3Ad = "level3Ad";

// Settings and profile.
inline constexpr std::string_view ShowAds = "ShowAds";
inline constexpr std::string_view Music = "Music";  // 0 on, 1 off
inline constexpr std::string_view Sound = "Sound";  // 0 on, 1 off
inline constexpr std::string_view Profile = "Profile";
inline constexpr std::string_view userName = "userName";  // string

// Launch and rate-us.
inline constexpr std::string_view firstTimeGameLoad = "firstTimeGameLoad";
inline constexpr std::string_view isRateUs = "isRateUs";
inline constexpr std::string_view isRateUsOnce = "isRateUsOnce";
inline constexpr std::string_view onceRateUs = "onceRateUs";

// Shops: head bands priced in gems, shapes priced in coins; a price of 0 means owned.
inline constexpr std::string_view headBands = "headBands";
inline constexpr std::string_view priceOnce = "priceOnce";
inline constexpr std::string_view playerSelection = "playerSelection";
inline constexpr std::string_view shape = "shape";
inline std::string gem(int index) {
    return "gem" + std::to_string(index);
}
inline std::string price(int index) {
    return "price" + std::to_string(index);
}

// Spin wheel.
inline constexpr std::string_view freeSpin = "freeSpin";
inline constexpr std::string_view money = "money";

// Daily reward.
inline constexpr std::string_view LastRewardDate = "LastRewardDate";  // string
inline constexpr std::string_view CurrentDay = "CurrentDay";
inline std::string ClaimedReward(int day) {
    return "ClaimedReward_" + std::to_string(day);
}

// Menu tutorials: strings "true" / "false".
inline std::string TutorialStarted(int n) {
    return "Tutorial_" + std::to_string(n) + "_Started";
}
inline std::string TutorialCompleted(int n) {
    return "Tutorial_" + std::to_string(n) + "_Completed";
}

// In-level tutorial hints.
inline constexpr std::string_view tut = "tut";
inline constexpr std::string_view tutspeed = "tutspeed";

// Written but never read back.
inline constexpr std::string_view first = "first";
inline constexpr std::string_view second = "second";
inline constexpr std::string_view third = "third";
inline constexpr std::string_view fourth = "fourth";
inline constexpr std::string_view isTutorialHandFirstTime = "isTutorialHandFirstTime";
// The spin wheel's third prize stores 0 under "headBands" + 3.
inline std::string headBandsWheelPrize() {
    return std::string(headBands) + std::to_string(3);
}

}  // namespace PrefKeys
