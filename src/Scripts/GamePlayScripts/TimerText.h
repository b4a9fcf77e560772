#pragma once
// "mm:ss" for a countdown: two digits each, never negative (a countdown past zero reads 00:00).
#include <string>

std::string FormatTimerText(float seconds);
