/*
 * Runs the Firebase dependency check and then acts as the gate for analytics events. Start leads
 * to Init, whose continuation OnDependencyChecked sets isInit on success and loads the next scene;
 * while isInit is false the logging methods return without sending. Names from the game pass
 * through ServiceName, while the impression event uses fixed names and goes straight to the
 * service.
 */
#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"

#include "1.ZentrikPlugin/Scripts/Firebase/AnalyticsName.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <variant>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/firebase/Crashlytics.h"
#include "platform/sdk/firebase/FirebaseAnalytics.h"

namespace fb = platform::sdk::firebase;

namespace {

// Sizes are compared first so that std::equal never reads past b; the casts are needed because
// tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void FirebaseSetup::Start() {
    Init();
}

void FirebaseSetup::Init() {
    // checkPending_ covers the time before the answer and isInit the time after a success. After a
    // failed check both are false, so a later call checks again.
    if (isInit || checkPending_) return;
    checkPending_ = true;
    fb::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        fb::Task<fb::DependencyStatus>::Continuation(this, &FirebaseSetup::OnDependencyChecked));
}

void FirebaseSetup::OnDependencyChecked(const fb::Task<fb::DependencyStatus>& task) {
    checkPending_ = false;
    fb::FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    // A check that did not end well has no status to read; it counts as a failed one.
    const fb::DependencyStatus status =
        task.IsCompletedSuccessfully() ? task.Result() : fb::DependencyStatus::UnavailableOther;
    if (status == fb::DependencyStatus::Available) {
        _app = fb::FirebaseApp::DefaultInstance();
        isInit = true;
        fb::Crashlytics::SetReportUncaughtExceptionsAsFatal(true);
    } else {
        platform::Debug::Log(std::string("Could not resolve all Firebase dependencies: ") +
                             fb::DependencyStatusName(status));
    }
    // Runs after a failed check too, so the player is not held on the first scene when Firebase is
    // unusable.
    if (!nextSceneName.empty()) platform::SceneManager::LoadScene(nextSceneName);
}

std::string FirebaseSetup::ServiceName(std::string_view name, bool isEvent) {
    std::string accepted =
        AnalyticsName::Normalise(name, isEvent ? AnalyticsName::Kind::Event : AnalyticsName::Kind::Parameter);
    // The insert runs only for a changed name and reports true just the first time, which keeps
    // the warning from repeating. Event and parameter names share the set.
    if (accepted != name && renamed_.insert(std::string(name)).second)
        platform::Debug::LogWarning(
            fmt::format("Analytics: {} name \"{}\" is not one the service accepts; it is sent as \"{}\"",
                        isEvent ? "event" : "parameter", name, accepted));
    return accepted;
}

void FirebaseSetup::LogEvent(std::string_view eventName) {
    if (!isInit) return;
    fb::FirebaseAnalytics::LogEvent(ServiceName(eventName, true));
}

// Only the two names are converted; the value is passed on as it came.
void FirebaseSetup::LogEvent(std::string_view eventName, std::string_view parameterName,
                             std::string_view parameterValue) {
    if (!isInit) return;
    fb::FirebaseAnalytics::LogEvent(ServiceName(eventName, true), ServiceName(parameterName, false),
                                    parameterValue);
}

void FirebaseSetup::LogEvent(std::string_view eventName, const fb::Parameter& parameter) {
    if (!isInit) return;
    const std::string parameterName = ServiceName(parameter.Name(), false);
    // An accepted name lets the caller's parameter go out as it is, viewed as a span of one
    // without a copy.
    if (parameterName == parameter.Name()) {
        fb::FirebaseAnalytics::LogEvent(ServiceName(eventName, true),
                                        std::span<const fb::Parameter>(&parameter, 1));
        return;
    }
    // Rebuilding through visit keeps the value's own type, so a number stays a number under the
    // new name.
    const fb::Parameter renamed = std::visit(
        [&](const auto& value) { return fb::Parameter(parameterName, value); }, parameter.GetValue());
    fb::FirebaseAnalytics::LogEvent(ServiceName(eventName, true),
                                    std::span<const fb::Parameter>(&renamed, 1));
}

void FirebaseSetup::LogAdImpressionForAppLovinMax(std::string_view /*adUnit*/,
                                                  const platform::sdk::max::AdInfo& impressionData) {
    if (!isInit) return;
    // AdMob-served impressions reach Analytics through AdMob's own link; logging them here would count
    // that revenue twice.
    if (EqualsIgnoringCase(impressionData.NetworkName, "admob") ||
        EqualsIgnoringCase(impressionData.NetworkName, "ad_mob"))
        return;
    // The names are fixed, so they skip ServiceName. MAX states revenue in US dollars, hence the
    // constant currency.
    const std::array<fb::Parameter, 6> parameters{
        fb::Parameter("ad_platform", "AppLovin"),
        fb::Parameter("ad_source", impressionData.NetworkName),
        fb::Parameter("ad_unit_name", impressionData.AdUnitIdentifier),
        fb::Parameter("ad_format", impressionData.AdFormat),
        fb::Parameter("value", impressionData.Revenue),
        fb::Parameter("currency", "USD"),
    };
    fb::FirebaseAnalytics::LogEvent("ad_impression", std::span<const fb::Parameter>(parameters));
}
