/*
 * Holds one phase shared by the whole program and decides whether a catch or a win may begin.
 * Controllers write it through Set, while the two Try methods test the phase and change it in one
 * call, so a second catch is refused until Set returns the phase to Playing.
 */
#include "Scripts/GamePlayScripts/LevelPlayState.h"

#include "platform/core/ClassState.h"

namespace {
LevelPhase gPhase = LevelPhase::Free;
// Initialising this constant registers the callback that puts the phase back to Free on a class
// state reset.
const int kReset = platform::ClassState::OnReset([] { gPhase = LevelPhase::Free; });
}  // namespace

LevelPhase LevelPlayState::phase() {
    (void)kReset;
    return gPhase;
}

void LevelPlayState::Set(LevelPhase phase) {
    gPhase = phase;
}

bool LevelPlayState::TryBeginCatch() {
    // Free is left unchanged, so later catches pass as well.
    if (gPhase == LevelPhase::Free) return true;
    if (gPhase != LevelPhase::Playing) return false;
    gPhase = LevelPhase::Caught;
    return true;
}

bool LevelPlayState::TryBeginWin() {
    if (gPhase == LevelPhase::Free) return true;
    // A bot may bring the last pickup while the child waits on an offer: the win then ends that offer.
    if (gPhase != LevelPhase::Playing && gPhase != LevelPhase::Caught && gPhase != LevelPhase::TimeUp)
        return false;
    // From here a repeated win, or a late catch, gets false until the phase is set again.
    gPhase = LevelPhase::Won;
    return true;
}

std::string_view LevelPlayState::Name(LevelPhase phase) {
    switch (phase) {
        case LevelPhase::Free:
            return "Free";
        case LevelPhase::WarmUp:
            return "WarmUp";
        case LevelPhase::Playing:
            return "Playing";
        case LevelPhase::Caught:
            return "Caught";
        case LevelPhase::TimeUp:
            return "TimeUp";
        case LevelPhase::Won:
            return "Won";
        case LevelPhase::Over:
            return "Over";
    }
    return "?";
}
