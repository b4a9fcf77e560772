// RemoteConfigServer
//   1. the template file: read and convert values to text
//   2. fetch and activate
//   3. real-time updates: poll the file, tell listeners which keys changed
#include "platform/sdk/detail/RemoteConfigServer.h"

#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/JsonReader.h"
#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::detail {

RemoteConfigServer::RemoteConfigServer(SdkRuntime& runtime) : runtime_(runtime) {}

std::filesystem::path RemoteConfigServer::File() const {
    return runtime_.settings.remoteConfigFile;
}

// A missing file gives the default stamp with exists false, so creating or deleting the file
// changes the stamp just as editing it does.
RemoteConfigServer::Stamp RemoteConfigServer::CurrentStamp() const {
    Stamp s;
    std::error_code ec;
    const auto file = File();
    if (file.empty() || !std::filesystem::exists(file, ec)) return s;
    s.exists = true;
    s.mtime = std::filesystem::last_write_time(file, ec);
    s.size = std::filesystem::file_size(file, ec);
    return s;
}

std::optional<RemoteConfigServer::Template> RemoteConfigServer::ReadTemplate() {
    JsonReader reader = JsonReader::FromFile(File(), "Remote Config");
    // An empty template differs from nullopt: it is a valid answer that makes every active key
    // count as removed, whereas nullopt makes the callers keep what they have.
    if (!reader.exists()) return Template();  // no template published: the server has no values
    return ReadTemplate(reader);
}

std::optional<RemoteConfigServer::Template> RemoteConfigServer::ReadTemplate(JsonReader& reader) {
    Template values;
    if (!reader.valid()) return std::nullopt;  // logged: the previous values stay
    const nlohmann::json& root = reader.root();
    if (!root.is_object()) {
        reader.Refuse("", "one JSON object of key -> value (the previous values are kept)");
        return std::nullopt;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        // A number the parser could not hold is left out (logged), so the app's default serves that key.
        if (reader.RefusedByParser(JsonReader::Child("", it.key()))) continue;
        const auto& v = it.value();
        // Values are kept as text whatever their JSON type: true becomes "true", null an empty
        // text, and [1, 2] becomes "[1,2]".
        if (v.is_string())
            values[it.key()] = v.get<std::string>();
        else if (v.is_boolean())
            values[it.key()] = v.get<bool>() ? "true" : "false";
        else if (v.is_null())
            values[it.key()] = "";
        else
            values[it.key()] =
                v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);  // as written
    }
    return values;
}

void RemoteConfigServer::Fetch(firebase::Task<void> task, double cacheExpirationSeconds) {
    runtime_.After(runtime_.settings.firebaseSeconds, [this, task, cacheExpirationSeconds]() mutable {
        auto& info = instance_.info_;
        // With an expiration of 3600 and a fetch 600 seconds ago, the call succeeds without new
        // data, even if fetching is set to fail. An expiration of 0 skips the cache.
        // hasFetchedOnce_ is set only by a completed Fetch, so a poll alone does not open the
        // cache.
        if (cacheExpirationSeconds > 0 && hasFetchedOnce_ &&
            runtime_.Now() - info.FetchTime < cacheExpirationSeconds) {
            info.LastFetchStatus = firebase::LastFetchStatus::Success;
            task.SetResult();  // served from the cache, the file is not read
            return;
        }
        // Leaves the fetched values and FetchTime alone, so a failure neither loses data waiting
        // for Activate nor renews the cache.
        const auto fail = [&](const char* why) {
            info.LastFetchStatus = firebase::LastFetchStatus::Failure;
            info.LastFetchFailureReason = firebase::FetchFailureReason::Error;
            task.SetException(why);
        };
        if (runtime_.settings.fetchFails) return fail("The fetch failed (sandbox).");
        if (!runtime_.NetworkAvailable()) return fail("The fetch failed: no network connection.");
        // Taken before the file is read: if the file changes in between, the old stamp is
        // remembered and the next poll sees a difference. The other order could miss that change.
        const Stamp stamp = CurrentStamp();
        auto values = ReadTemplate();
        if (!values) return fail("The fetch failed: the server answered with malformed data.");
        lastSeen_ = stamp;
        instance_.fetched_ = std::move(*values);
        instance_.hasFetched_ = true;
        info.LastFetchStatus = firebase::LastFetchStatus::Success;
        info.FetchTime = runtime_.Now();
        hasFetchedOnce_ = true;
        task.SetResult();
    });
}

void RemoteConfigServer::Activate(firebase::Task<bool> task) {
    runtime_.After(runtime_.settings.firebaseSeconds, [this, task]() mutable {
        if (!instance_.hasFetched_) {
            task.SetResult(false);  // nothing new to activate
            return;
        }
        instance_.active_ = instance_.fetched_;
        // A second Activate without new data in between therefore gives false.
        instance_.hasFetched_ = false;
        task.SetResult(true);
    });
}

void RemoteConfigServer::Update(double now) {
    // nextPollAt_ does not advance while nobody listens, so a listener added later does not wait
    // for a fresh interval.
    if (instance_.OnConfigUpdateListener.Count() == 0) return;
    if (now < nextPollAt_) return;
    // The floor of 0.05 seconds limits polling to about 20 times a second, even when the setting
    // is 0.
    nextPollAt_ = now + std::max(0.05, runtime_.settings.remoteConfigPollSeconds);
    PollNow();
}

void RemoteConfigServer::PollNow() {
    const Stamp stamp = CurrentStamp();
    if (lastSeen_ && *lastSeen_ == stamp) return;
    // Remembered before parsing, so a malformed file is logged once and not read again until it
    // changes.
    lastSeen_ = stamp;
    auto values = ReadTemplate();
    if (!values) return;  // malformed: logged, nothing changes
    // Keys whose value differs from the active one, appeared or went away.
    std::set<std::string> changed;
    // Compared with the active values, not the fetched ones. With active a=1, b=2 and a template
    // of a=1, c=3, the changed keys are b and c.
    for (const auto& [key, text] : *values) {
        auto it = instance_.active_.find(key);
        if (it == instance_.active_.end() || it->second != text) changed.insert(key);
    }
    for (const auto& [key, text] : instance_.active_)
        if (!values->count(key)) changed.insert(key);
    // The file changed but its values equal the active ones, so listeners hear nothing and the
    // fetched values stay as they were.
    if (changed.empty()) return;
    // The real-time service fetches the new template itself; the app decides when to activate it.
    instance_.fetched_ = std::move(*values);
    instance_.hasFetched_ = true;
    instance_.info_.LastFetchStatus = firebase::LastFetchStatus::Success;
    instance_.info_.FetchTime = runtime_.Now();
    firebase::ConfigUpdateEventArgs args{firebase::RemoteConfigError::None, {changed.begin(), changed.end()}};
    // Goes through the runtime's scheduler, so args is captured by value: the local one is gone
    // when the listeners run.
    runtime_.After(0, [this, args] { instance_.OnConfigUpdateListener.Invoke(instance_, args); });
}

// Reports an error to the listeners with no changed keys; fetched and active values stay as they
// are.
void RemoteConfigServer::RaiseError(firebase::RemoteConfigError error) {
    firebase::ConfigUpdateEventArgs args{error, {}};
    runtime_.After(0, [this, args] { instance_.OnConfigUpdateListener.Invoke(instance_, args); });
}

}  // namespace platform::sdk::detail
