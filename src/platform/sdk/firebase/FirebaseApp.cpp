/*
 * Answers the dependency check from the sandbox settings. The check waits for the configured
 * delay, turns the settings' status text into an enumerator, creates the default app if that is
 * Available, and then ends the task. The app is owned by the SDK runtime, where DefaultInstance
 * looks it up.
 */
#include "platform/sdk/firebase/FirebaseApp.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::firebase {

namespace {
// StatusFromName searches this list, so an enumerator left out of it would be treated as an
// unknown name.
constexpr DependencyStatus kAll[] = {
    DependencyStatus::Available,
    DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,
    DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission,
    DependencyStatus::UnavailableUpdaterequired,
    DependencyStatus::UnavailableUpdating,
    DependencyStatus::UnavailableOther,
};

// The match is exact and case-sensitive: "Available" is found, while "available" logs the warning
// and gives UnavailableOther.
DependencyStatus StatusFromName(const std::string& name) {
    for (auto s : kAll)
        if (name == DependencyStatusName(s)) return s;
    Debug::LogWarning(
        fmt::format("Firebase: unknown dependency status \"{}\" in the sandbox settings; "
                    "answering UnavailableOther",
                    name));
    return DependencyStatus::UnavailableOther;
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    auto& rt = detail::SdkRuntime::Get();
    Task<DependencyStatus> task;
    // The captured task is a copy sharing its state with the returned one, so ending it here
    // reaches the caller.
    rt.After(rt.settings.firebaseSeconds, [&rt, task]() mutable {
        const DependencyStatus status = StatusFromName(rt.settings.dependencyStatus);
        // The app must exist before SetResult, which runs continuations at once, and those may
        // call DefaultInstance. A repeated check keeps the existing app.
        if (status == DependencyStatus::Available && !rt.firebaseApp)
            rt.firebaseApp = std::make_unique<FirebaseApp>("[DEFAULT]");
        task.SetResult(status);
    });
    return task;
}

FirebaseApp* FirebaseApp::DefaultInstance() {
    // Find can answer null, so asking without a runtime gives null.
    auto* rt = detail::SdkRuntime::Find();
    return rt ? rt->firebaseApp.get() : nullptr;
}

}  // namespace platform::sdk::firebase
