/*
 * Sets up the MAX banner from the shared banner format, with no log lines for hiding or destroying
 * it.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Banner/Max/MaxBanner.h"

namespace {
constexpr MaxViewAd::Setup kMaxBanner{
    &MaxViewAd::BannerFormat,
    AdType::Banner,
    "{0} {1} {2} ID's List Is Empty Or Ad Is Disabled",
    "Trying to load banner ad: {3}",
    "Banner ad loaded successfully: {3}",
    /*hidingLine=*/{},
    /*destroyingLine=*/{},
};
}  // namespace

MaxBanner::MaxBanner() : MaxViewAd(kMaxBanner) {}
