/*
 * Flips attached_ before running the wires in order, so a nested repeat of the same call returns
 * at once.
 */
#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/SdkCallbackSet.h"

void SdkCallbackSet::Attach() {
    if (attached_) return;
    attached_ = true;
    for (const auto& wire : wires_) wire(true);
}

void SdkCallbackSet::Detach() {
    if (!attached_) return;
    attached_ = false;
    for (const auto& wire : wires_) wire(false);
}
