/*
 * Sets up the AdMob banner, with an empty id list as an error and no log lines for showing or
 * hiding.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Banner/AdMob/AdmobBanner.h"

namespace {
constexpr AdMobViewAd::Setup kAdmobBanner{
    AdType::Banner,
    /*emptyListIsError=*/true,
    "{0} {1} {2} ID's List Is Empty",
    "Creating banner view",
    /*showingLine=*/{},
    /*hidingLine=*/{},
    "Destroying banner ad.",
    /*mediumRectangle=*/false,
};
}  // namespace

AdmobBanner::AdmobBanner() : AdMobViewAd(kAdmobBanner) {}
