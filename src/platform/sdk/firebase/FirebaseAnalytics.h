#pragma once
// The simulated Firebase Analytics. Events go to a local SQLite file (<data folder>/analytics.db, see
// AnalyticsLog) as they are logged. The service's limits are applied as it applies them, each with a
// warning line naming the event:
//  - event name: 1 to 40 characters, letters, digits and underscores, starting with a letter, not starting
//    with "firebase_", "google_" or "ga_", not a reserved name: the event is dropped;
//  - parameter name: same rules: the parameter is dropped;
//  - a text value over 100 characters: the parameter is dropped (the service discards, not truncates);
//  - more than 25 parameters: the ones after the 25th are dropped.
// While collection is disabled, events are dropped silently.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/sdk/firebase/Parameter.h"

namespace platform::sdk::firebase {

class FirebaseAnalytics {
  public:
    static constexpr const char* EventAdImpression = "ad_impression";
    static constexpr const char* ParameterAdPlatform = "ad_platform";
    static constexpr const char* ParameterAdSource = "ad_source";
    static constexpr const char* ParameterAdUnitName = "ad_unit_name";
    static constexpr const char* ParameterAdFormat = "ad_format";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* ParameterCurrency = "currency";

    static constexpr std::size_t kMaxEventNameLength = 40;
    static constexpr std::size_t kMaxParameterNameLength = 40;
    static constexpr std::size_t kMaxStringValueLength = 100;
    static constexpr std::size_t kMaxParameters = 25;

    // Whether the service accepts the name as it is (length, characters, first letter, reserved prefixes
    // and, for events, reserved names).
    static bool IsValidEventName(std::string_view name);
    static bool IsValidParameterName(std::string_view name);

    // On by default.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsAnalyticsCollectionEnabled();

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName,
                         std::string_view parameterValue);
    static void LogEvent(std::string_view name, std::string_view parameterName, const char* parameterValue);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t parameterValue);
    static void LogEvent(std::string_view name, std::string_view parameterName, int parameterValue);
    static void LogEvent(std::string_view name, std::string_view parameterName, double parameterValue);
    static void LogEvent(std::string_view name, std::span<const Parameter> parameters);
    static void LogEvent(std::string_view name, std::initializer_list<Parameter> parameters);
};

}  // namespace platform::sdk::firebase
