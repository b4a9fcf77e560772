/*
 * Splits seconds into whole minutes and seconds, dropping fractions: 125.7 gives 2 and 5, so the
 * text is "02:05".
 */
#include "Scripts/GamePlayScripts/TimerText.h"

#include <cmath>

#include <fmt/format.h>

std::string FormatTimerText(float seconds) {
    if (!(seconds > 0)) seconds = 0;  // also NaN
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return fmt::format("{:02}:{:02}", minutes, secs);
}
