/*
 * Sets up the AdMob medium rectangle; unlike the banner, it does not count an empty id list as an
 * error and logs showing and hiding.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/MRec/AdMob/AdMobMRec.h"

namespace {
constexpr AdMobViewAd::Setup kAdMobMRec{
    AdType::MREC,
    /*emptyListIsError=*/false,
    "{0} {1} {2} ID's List Is Empty Or Ad Is Disabled",
    "Creating {0} {1} view",
    "Showing {0} {1} {2} ad.",
    "Hiding {0} {1} {2} ad.",
    "Destroying {0} {1} {2} ad.",
    /*mediumRectangle=*/true,
};
}  // namespace

AdMobMRec::AdMobMRec() : AdMobViewAd(kAdMobMRec) {}
