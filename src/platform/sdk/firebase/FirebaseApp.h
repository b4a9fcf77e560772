#pragma once
// The simulated Firebase app and its dependency check.
#include <string>

#include "platform/sdk/firebase/Task.h"

namespace platform::sdk::firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
// The enumerator's name ("Available", "UnavailableMissing"...), as logged.
const char* DependencyStatusName(DependencyStatus status);

class FirebaseApp {
  public:
    // Answers later on the main thread with the sandbox's dependency status (Available by default).
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();
    // The default app once a check has answered Available; null before that or after a failed check.
    static FirebaseApp* DefaultInstance();

    const std::string& Name() const { return name_; }

    explicit FirebaseApp(std::string name) : name_(std::move(name)) {}

  private:
    std::string name_;
};

}  // namespace platform::sdk::firebase
