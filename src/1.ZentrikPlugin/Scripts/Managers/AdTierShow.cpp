/*
 * Makes one show attempt on a unit and answers at once; a load it starts can serve only a later
 * request.
 */
#include "1.ZentrikPlugin/Scripts/Managers/AdTierShow.h"

#include "platform/core/Debug.h"

bool AdTierShow::TryShow(AbstractAd* unit, const Lines& lines, bool debug) {
    if (!unit) {
        if (debug && !lines.missingUnit.empty()) platform::Debug::Log(lines.missingUnit);
        return false;
    }
    if (unit->AdReady()) {
        unit->ShowAd();
        return true;
    }
    if (unit->LoadingCycleRunning()) return false;  // its own retries are under way
    if (debug)
        platform::Debug::Log(
            AbstractAd::Compose(lines.loadFromShow, {BoolName(unit->LoadingCycleRunning())}));
    // Still answers false afterwards, so the caller goes on to the next tier.
    unit->LoadAd();
    return false;
}
