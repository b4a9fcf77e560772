#pragma once
// Event and parameter names the game builds from its own texts ("Level no  3  Started", a mode name that
// is still empty in "_Mode_Level_1_Started") are not always names the analytics service accepts, and the
// service drops such an event. Turning them into accepted names keeps the event.
#include <string>
#include <string_view>

class AnalyticsName {
  public:
    enum class Kind { Event, Parameter };

    // The name itself when the service accepts it. Otherwise every character other than a letter, a digit
    // or an underscore becomes an underscore, runs of underscores become one, everything before the first
    // letter goes, and the rest is cut to the service's 40 characters. What is left may still be refused
    // (nothing left, a reserved name): the service then drops the event with its own warning.
    static std::string Normalise(std::string_view name, Kind kind);
};
