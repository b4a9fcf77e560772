// SdkRuntime
//   1. access and lifetime (focus hook, class-level state)
//   2. the frame: due completions, the ad on screen, remote config polling
//   3. data folder, analytics store, network
#include "platform/sdk/detail/SdkRuntime.h"

#include <cassert>

#include <fmt/format.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/DataDir.h"
#include "platform/sdk/admob/AppStateEventNotifier.h"

namespace platform::sdk::detail {

// fn is queued as due now, not called here, so it runs from a later delivery. While manualDelivery
// is on, OnUpdate does not deliver it.
void PostToMainThread(std::function<void()> fn) {
    SdkRuntime::Get().After(0, std::move(fn));
}

SdkRuntime& SdkRuntime::Get() {
    assert(Engine::Exists() && "the simulated SDKs need a running platform::Engine");
    return Engine::Current().Service<SdkRuntime>();
}

// Unlike Get, this neither creates the runtime nor asserts, so code that may run without an
// engine, such as Crashlytics' CurrentFolder, can call it.
SdkRuntime* SdkRuntime::Find() {
    return Engine::Exists() ? Engine::Current().FindService<SdkRuntime>() : nullptr;
}

// ads and remoteConfig receive a reference to a runtime still being built: settings, sandbox and
// queue are ready by then, the members declared after them are not.
SdkRuntime::SdkRuntime() : ads(*this), remoteConfig(*this) {
    ads.Reseed(settings.seed);
    // Window focus is the app's foreground state, as on a phone.
    focusListener_ = Application::AddFocusListener([](bool focused) {
        admob::AppStateEventNotifier::NotifyAppState(focused ? admob::AppState::Foreground
                                                             : admob::AppState::Background);
    });
}

SdkRuntime::~SdkRuntime() {
    Application::RemoveFocusListener(focusListener_);
}

double SdkRuntime::Now() const {
    return Time::unscaledTimeAsDouble();
}

// A zero, negative or NaN delay counts as zero: at time 10, a delay of -2 makes fn due at 10, not
// at 8.
void SdkRuntime::After(double delay, std::function<void()> fn) {
    queue.Post(Now() + (delay > 0 ? delay : 0), std::move(fn));
}

void SdkRuntime::OnUpdate(float) {
    const double now = Now();
    // One time reading serves the whole frame. manualDelivery holds back only the queue; ads and
    // remote config still update.
    if (!manualDelivery) queue.DeliverDue(now);
    ads.Update(now);
    remoteConfig.Update(now);
}

void SdkRuntime::ApplySettings(const SandboxSettings& s) {
    settings = s;
    ads.Reseed(settings.seed);
}

std::filesystem::path SdkRuntime::DataDir() {
    // Both outcomes are remembered, so a failed lookup is not repeated on each call. SetDataDir
    // clears the failure.
    if (!dataDir_ && !dataDirFailed_) {
        if (auto dir = platform::DataDir::Resolve())
            dataDir_ = *dir;
        else
            dataDirFailed_ = true;
    }
    return dataDir_.value_or(std::filesystem::path());
}

void SdkRuntime::SetDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        Debug::LogError(
            fmt::format("SDK sandbox: cannot create data folder {}: {}", dir.string(), ec.message()));
    dataDir_ = dir;
    dataDirFailed_ = false;
    // Dropping the store makes the next Analytics() call open one in the new folder, and clearing
    // the flag allows that attempt after an earlier failure. Pointers obtained from Analytics()
    // before this call become invalid.
    analytics_.reset();
    analyticsFailed_ = false;
}

AnalyticsStore* SdkRuntime::Analytics() {
    if (analytics_) return analytics_.get();
    // A failure is remembered until SetDataDir, which keeps it to one error line however many
    // events follow.
    if (analyticsFailed_) return nullptr;
    const auto dir = DataDir();
    if (dir.empty()) {
        Debug::LogError("Analytics: no data folder; events are not stored this run");
        analyticsFailed_ = true;
        return nullptr;
    }
    analytics_ = std::make_unique<AnalyticsStore>(dir / "analytics.db");
    if (!analytics_->Ok()) {
        analytics_.reset();
        analyticsFailed_ = true;
        Debug::LogError("Analytics: the event store could not be opened; events are not stored this run");
    }
    return analytics_.get();
}

bool SdkRuntime::NetworkAvailable() const {
    return settings.networkAvailable &&
           Application::internetReachability() != NetworkReachability::NotReachable;
}

}  // namespace platform::sdk::detail
