#pragma once
// The "server" side of the simulated Remote Config: reads the JSON template file for fetches and watches
// it for real-time updates. Owns the engine's FirebaseRemoteConfig instance.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/sdk/firebase/FirebaseRemoteConfig.h"

namespace platform {
class JsonReader;
}

namespace platform::sdk::detail {

class SdkRuntime;

class RemoteConfigServer {
  public:
    explicit RemoteConfigServer(SdkRuntime& runtime);

    firebase::FirebaseRemoteConfig& Instance() { return instance_; }
    // A cacheExpiration above zero answers from the last successful fetch while it is younger than that.
    void Fetch(firebase::Task<void> task, double cacheExpirationSeconds);
    void Activate(firebase::Task<bool> task);
    // Polls when a listener is subscribed and the poll interval has passed.
    void Update(double now);
    void PollNow();
    void RaiseError(firebase::RemoteConfigError error);

    using Template = std::map<std::string, std::string, std::less<>>;
    // The template in the file; nullopt (with a log line) when malformed; empty when the file is missing.
    std::optional<Template> ReadTemplate();
    // The template in a parsed file: every value as text; a number the parser refused leaves its key out.
    static std::optional<Template> ReadTemplate(JsonReader& reader);

  private:
    struct Stamp {
        std::filesystem::file_time_type mtime{};
        std::uintmax_t size = 0;
        bool exists = false;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    std::filesystem::path File() const;
    Stamp CurrentStamp() const;

    SdkRuntime& runtime_;
    firebase::FirebaseRemoteConfig instance_;
    std::optional<Stamp> lastSeen_;
    double nextPollAt_ = 0;
    bool hasFetchedOnce_ = false;
};

}  // namespace platform::sdk::detail
