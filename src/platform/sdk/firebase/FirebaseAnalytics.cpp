// FirebaseAnalytics
//   1. the service's name and value rules (drop, with a warning naming the event)
//   2. logging: validate, then store with the engine's time and frame
#include "platform/sdk/firebase/FirebaseAnalytics.h"

#include <array>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::firebase {

namespace {

// These apply to event and parameter names alike, while the list below applies to event names
// only. Both comparisons are case-sensitive.
constexpr std::string_view kReservedPrefixes[] = {"firebase_", "google_", "ga_"};
// Names the service keeps for its own automatic events.
constexpr std::string_view kReservedEvents[] = {"ad_activeview",
                                                "ad_click",
                                                "ad_exposure",
                                                "ad_query",
                                                "ad_reward",
                                                "adunit_exposure",
                                                "app_background",
                                                "app_clear_data",
                                                "app_exception",
                                                "app_remove",
                                                "app_store_refund",
                                                "app_store_subscription_cancel",
                                                "app_store_subscription_convert",
                                                "app_store_subscription_renew",
                                                "app_uninstall",
                                                "app_update",
                                                "app_upgrade",
                                                "dynamic_link_app_open",
                                                "dynamic_link_app_update",
                                                "dynamic_link_first_open",
                                                "error",
                                                "first_open",
                                                "first_visit",
                                                "in_app_purchase",
                                                "notification_dismiss",
                                                "notification_foreground",
                                                "notification_open",
                                                "notification_receive",
                                                "notification_send",
                                                "os_update",
                                                "screen_view",
                                                "session_start",
                                                "session_start_with_rollout",
                                                "user_engagement"};

// Explicit ranges keep the result independent of the locale and reject every byte of a non-ASCII
// character.
bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Empty when the name is valid, else why not.
const char* NameProblem(std::string_view name, std::size_t maxLength) {
    // The empty check must stay ahead of the read of name[0]. The first rule broken is the one
    // reported.
    if (name.empty()) return "the name is empty";
    // Length is counted in bytes. The message states 40 whatever maxLength is, so it must be
    // changed along with the name length constants.
    if (name.size() > maxLength) return "the name is longer than 40 characters";
    if (!IsAsciiAlpha(name[0])) return "the name must start with a letter";
    for (char c : name)
        if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != '_')
            return "the name may hold only letters, digits and underscores";
    for (auto prefix : kReservedPrefixes)
        if (name.starts_with(prefix))
            return "the name starts with a reserved prefix (firebase_, google_, ga_)";
    return nullptr;
}

// Adds the reserved event names to the general rules: "error" is refused as an event but accepted
// as a parameter name.
const char* EventNameProblem(std::string_view name) {
    if (const char* problem = NameProblem(name, FirebaseAnalytics::kMaxEventNameLength)) return problem;
    for (auto reserved : kReservedEvents)
        if (name == reserved) return "the name is reserved for the service's own events";
    return nullptr;
}

// All LogEvent overloads end here. A bad event name drops the whole event, whereas a bad parameter
// is left out and the event is still stored with the rest.
void Log(std::string_view name, std::span<const Parameter> parameters) {
    auto& rt = detail::SdkRuntime::Get();
    // Checked first, so with collection off there are no warnings and the store is not opened.
    if (!rt.analyticsCollection) return;
    const char* problem = EventNameProblem(name);
    if (problem) {
        Debug::LogWarning(fmt::format("Analytics: event \"{}\" dropped: {}", name, problem));
        return;
    }
    // Holds pointers to the caller's parameters instead of copies, so it must not be used after
    // this call returns. Entries from count onwards stay null.
    std::array<const Parameter*, FirebaseAnalytics::kMaxParameters> kept{};
    std::size_t count = 0;
    for (const Parameter& p : parameters) {
        if (const char* bad = NameProblem(p.Name(), FirebaseAnalytics::kMaxParameterNameLength)) {
            Debug::LogWarning(
                fmt::format("Analytics: event \"{}\": parameter \"{}\" dropped: {}", name, p.Name(), bad));
            continue;
        }
        // std::get_if gives null for a numeric value, so the length limit touches text only. Size
        // is in bytes, so a character outside ASCII counts more than once.
        if (const auto* text = std::get_if<std::string>(&p.GetValue());
            text && text->size() > FirebaseAnalytics::kMaxStringValueLength) {
            Debug::LogWarning(
                fmt::format("Analytics: event \"{}\": parameter \"{}\" dropped: its value is {} "
                            "characters, more than 100",
                            name, p.Name(), text->size()));
            continue;
        }
        // A repeated name replaces the earlier value, as a parameter bundle does.
        bool replaced = false;
        // The new value takes the earlier one's position: a=1, b=2, a=3 is stored as a=3, b=2. A
        // repeat that failed a check above never gets here, so the earlier value stays.
        for (std::size_t i = 0; i < count; ++i)
            if (kept[i]->Name() == p.Name()) kept[i] = &p, replaced = true;
        if (replaced) continue;
        // Tested after the search for a repeat, so with all slots taken a known name can still be
        // updated and only a new name is dropped.
        if (count == kept.size()) {
            Debug::LogWarning(
                fmt::format("Analytics: event \"{}\": parameter \"{}\" dropped: more than 25 "
                            "parameters",
                            name, p.Name()));
            continue;
        }
        kept[count++] = &p;
    }
    // Without a store the event is dropped silently here, as Analytics() has already logged why.
    // Only the first count entries are passed, which keeps the null ones out.
    if (auto* store = rt.Analytics())
        store->Append(name, std::span<const Parameter* const>(kept.data(), count),
                      Time::unscaledTimeAsDouble(), Time::frameCount());
}

}  // namespace

// Applies the same check as logging but writes no warning, so a name can be tested beforehand.
bool FirebaseAnalytics::IsValidEventName(std::string_view name) {
    return EventNameProblem(name) == nullptr;
}

bool FirebaseAnalytics::IsValidParameterName(std::string_view name) {
    return NameProblem(name, kMaxParameterNameLength) == nullptr;
}

// The flag lives in the runtime, so it lasts as long as the engine and starts as true with the
// next one. Setting it creates the runtime if needed.
void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    detail::SdkRuntime::Get().analyticsCollection = enabled;
}

bool FirebaseAnalytics::IsAnalyticsCollectionEnabled() {
    return detail::SdkRuntime::Get().analyticsCollection;
}

void FirebaseAnalytics::LogEvent(std::string_view name) {
    Log(name, {});
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName,
                                 std::string_view parameterValue) {
    const Parameter p(parameterName, parameterValue);
    // The local parameter is passed as a span of one, which is valid because Log finishes before p
    // goes out of scope.
    Log(name, {&p, 1});
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName,
                                 const char* parameterValue) {
    // A string_view must not be built from a null pointer, so null is logged as empty text.
    LogEvent(name, parameterName, std::string_view(parameterValue ? parameterValue : ""));
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName,
                                 std::int64_t parameterValue) {
    const Parameter p(parameterName, parameterValue);
    Log(name, {&p, 1});
}

// Without this overload an int argument would be ambiguous, since it converts equally well to
// std::int64_t and to double.
void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName, int parameterValue) {
    LogEvent(name, parameterName, std::int64_t{parameterValue});
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName,
                                 double parameterValue) {
    const Parameter p(parameterName, parameterValue);
    Log(name, {&p, 1});
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
    Log(name, parameters);
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::initializer_list<Parameter> parameters) {
    // The list's elements live until the caller's full expression ends, so the pointers Log takes
    // to them hold for the whole call.
    Log(name, std::span<const Parameter>(parameters.begin(), parameters.size()));
}

}  // namespace platform::sdk::firebase
