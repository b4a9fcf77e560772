/*
 * Sets up the MAX medium rectangle on the shared MRec format, with log lines for hiding and
 * destroying as well.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/MRec/Max/MaxMRec.h"

namespace {
constexpr MaxViewAd::Setup kMaxMRec{
    &MaxViewAd::MRecFormat,
    AdType::MREC,
    "{0} {1} {2} ID's List Is Empty",
    "Trying to load MRec ad: {3}",
    "MREC ad loaded successfully: {3}",
    "Hiding {0} {1} {2} ad.",
    "Destroying {0} {1} {2} ad.",
};
}  // namespace

MaxMRec::MaxMRec() : MaxViewAd(kMaxMRec) {}
