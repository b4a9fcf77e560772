// Remote Config: defaults, fetch and activate from the JSON file, real-time updates when it changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/SdkTestSupport.h"
#include "platform/sdk/firebase/FirebaseApp.h"
#include "platform/sdk/firebase/FirebaseRemoteConfig.h"

using namespace platform::sdk::firebase;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Follows config values from a JSON file that plays the server template, through fetching, to
// activation, and checks what GetValue returns at each stage. Publish rewrites the file,
// FetchAndActivate brings it in and Listen collects live update events in updates_. Task
// continuations run only as Advance or Step moves simulated time, so results are asserted after
// such a call. An update event names the changed keys but leaves the active values alone until
// they are activated. Further tests cover task and ownership rules, text conversion and numbers
// too large for a double.
class RemoteConfig : public sdk_test::SdkTest {
  protected:
    FirebaseRemoteConfig& rc() { return FirebaseRemoteConfig::DefaultInstance(); }
    std::filesystem::path file() const { return dir_ / "remote_config.json"; }

    // Writes the server template so its modification time visibly changes.
    void Publish(const std::string& json) {
        std::error_code ec;
        // On the first call the file is missing, so ec is set and the new file keeps its natural
        // time.
        const auto before = std::filesystem::last_write_time(file(), ec);
        platform::ScratchFolder::WriteFile(file(), json);
        // Moves the time to one second past the previous version, since two quick writes could
        // otherwise share a timestamp and the change would go unnoticed.
        if (!ec) std::filesystem::last_write_time(file(), before + std::chrono::seconds(1));
    }

    bool FetchAndActivate() {
        // Two flags keep a task that never finished apart from one that finished with nothing to
        // activate.
        bool done = false, activated = false;
        rc().FetchAndActivateAsync().ContinueWithOnMainThread(
            Task<bool>::Continuation(platform::Unowned([&](const Task<bool>& t) {
                done = true;
                // Success is tested first, so a faulted task reads as false and its Result is not
                // touched.
                activated = t.IsCompletedSuccessfully() && t.Result();
            })));
        Advance(1);
        EXPECT_TRUE(done);
        return activated;
    }

    void Listen() {
        rc().OnConfigUpdateListener +=
            platform::Delegate<void(FirebaseRemoteConfig&, const ConfigUpdateEventArgs&)>(
                platform::Unowned([this](FirebaseRemoteConfig&, const ConfigUpdateEventArgs& args) {
                    // Stores a copy, since the reference is only good for the length of the call.
                    updates_.push_back(args);
                }));
    }
    std::vector<ConfigUpdateEventArgs> updates_;
};

TEST_F(RemoteConfig, ValuesComeFromActivatedRemoteThenDefaultsThenStatic) {
    Publish(R"({"Use_Rewarded_MultiAdUnit": false, "Ad_Manager_Loading_Time": 3})");
    // The default is true where the published file says false, so the value itself reveals which
    // stage it came from.
    rc().SetDefaultsAsync({{"Use_Rewarded_MultiAdUnit", true}, {"only_default", std::string("d")}});
    Step();
    EXPECT_EQ(rc().GetValue("Use_Rewarded_MultiAdUnit").Source(), ValueSource::DefaultValue);
    EXPECT_TRUE(rc().GetValue("Use_Rewarded_MultiAdUnit").BooleanValue());

    bool fetched = false;
    // A cache age of zero makes the fetch read the template again instead of reusing an earlier
    // one.
    rc().FetchAsync(std::chrono::seconds(0))
        .ContinueWithOnMainThread(Task<void>::Continuation(
            platform::Unowned([&](const Task<void>& t) { fetched = t.IsCompletedSuccessfully(); })));
    Advance(1);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(rc().Info().LastFetchStatus, LastFetchStatus::Success);
    EXPECT_TRUE(rc().GetValue("Use_Rewarded_MultiAdUnit").BooleanValue()) << "fetched is not active yet";

    bool activated = false;
    rc().ActivateAsync().ContinueWithOnMainThread(
        Task<bool>::Continuation(platform::Unowned([&](const Task<bool>& t) { activated = t.Result(); })));
    Advance(1);
    EXPECT_TRUE(activated);
    const auto v = rc().GetValue("Use_Rewarded_MultiAdUnit");
    EXPECT_EQ(v.Source(), ValueSource::RemoteValue);
    EXPECT_FALSE(v.BooleanValue());
    EXPECT_EQ(rc().GetValue("Ad_Manager_Loading_Time").LongValue(), 3);
    EXPECT_EQ(rc().GetValue("only_default").StringValue(), "d");
    EXPECT_EQ(rc().GetValue("missing").Source(), ValueSource::StaticValue);
    // The three are the two remote keys and only_default. The key present in both sets counts
    // once, and looking up "missing" added nothing.
    EXPECT_EQ(rc().AllValues().size(), 3u);

    // Starts as true so that a continuation that never ran cannot pass for the expected false.
    bool again = true;
    rc().ActivateAsync().ContinueWithOnMainThread(
        Task<bool>::Continuation(platform::Unowned([&](const Task<bool>& t) { again = t.Result(); })));
    Advance(1);
    EXPECT_FALSE(again) << "nothing new to activate";
}

TEST_F(RemoteConfig, FailedFetchFaultsTheTaskAndLeavesValuesAlone) {
    struct Case {
        const char* name;
        bool sandboxFails;
        bool offline;
        const char* file;
    };
    const Case cases[] = {
        {"sandbox", true, false, R"({"k": 1})"},
        {"offline", false, true, R"({"k": 1})"},
        {"malformed", false, false, R"({"k": )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are set on every pass, which clears the cause left by the case before; the
        // malformed case then fails through its file alone.
        sandbox().SetFetchFails(c.sandboxFails);
        platform::Application::SetReachabilityOverride(
            c.offline ? platform::NetworkReachability::NotReachable
                      : platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        Publish(c.file);
        // Empty until the continuation runs, so the ASSERT below tells a missing answer from a
        // faulted task and protects the dereferences.
        std::optional<Task<void>> seen;
        rc().FetchAsync(std::chrono::seconds(0))
            .ContinueWithOnMainThread(
                Task<void>::Continuation(platform::Unowned([&](const Task<void>& t) { seen = t; })));
        Advance(1);
        ASSERT_TRUE(seen);
        EXPECT_TRUE(seen->IsCompleted()) << "completed, as .NET counts a faulted task";
        EXPECT_TRUE(seen->IsFaulted());
        EXPECT_EQ(rc().Info().LastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(rc().GetValue("k").Source(), ValueSource::StaticValue);
    }
    // Only the third case publishes broken text, so this line comes from there.
    EXPECT_TRUE(world_.LoggedContaining("is not valid JSON"));
}

TEST_F(RemoteConfig, ChangedFileTellsListenersWhichKeysChanged) {
    Publish(R"({"a": "1", "b": true, "gone": 5})");
    ASSERT_TRUE(FetchAndActivate());
    Listen();
    Advance(1.5);
    EXPECT_THAT(updates_, IsEmpty()) << "unchanged file, no update";

    // Compared with the active values, "a" is the same, "b" differs, "c" is new and "gone" is
    // missing. A removed key counts as changed too.
    Publish(R"({"a": "1", "b": false, "c": 2.5})");
    Advance(1.1);
    ASSERT_EQ(updates_.size(), 1u);
    EXPECT_EQ(updates_[0].Error, RemoteConfigError::None);
    EXPECT_THAT(updates_[0].UpdatedKeys, ElementsAre("b", "c", "gone"));
    EXPECT_TRUE(rc().GetValue("b").BooleanValue()) << "the app activates the update itself";

    bool activated = false;
    rc().ActivateAsync().ContinueWithOnMainThread(
        Task<bool>::Continuation(platform::Unowned([&](const Task<bool>& t) { activated = t.Result(); })));
    Advance(0.5);
    ASSERT_TRUE(activated);
    EXPECT_FALSE(rc().GetValue("b").BooleanValue());
    EXPECT_DOUBLE_EQ(rc().GetValue("c").DoubleValue(), 2.5);
    // Activation replaces the whole remote set, so a key absent from the new template falls back
    // instead of keeping its old 5.
    EXPECT_EQ(rc().GetValue("gone").Source(), ValueSource::StaticValue);
}

TEST_F(RemoteConfig, MalformedUpdateIsReportedOnceAndChangesNothing) {
    Publish(R"({"Use_Rewarded_MultiAdUnit": true})");
    ASSERT_TRUE(FetchAndActivate());
    Listen();
    platform::Debug::ClearCaptured();
    Publish(R"({"Use_Rewarded_MultiAdUnit": fals)");
    // Long enough for repeated checks, judging by the 1.1 s that suffices for an update elsewhere,
    // so the single log line below shows that one bad version is not reported again and again.
    Advance(3);
    EXPECT_THAT(updates_, IsEmpty());
    EXPECT_EQ(
        std::count_if(platform::Debug::Captured().begin(), platform::Debug::Captured().end(),
                      [](const auto& l) { return l.text.find("is not valid JSON") != std::string::npos; }),
        1);
    EXPECT_TRUE(rc().GetValue("Use_Rewarded_MultiAdUnit").BooleanValue());

    Publish(R"({"Use_Rewarded_MultiAdUnit": false})");
    Advance(1.1);
    ASSERT_EQ(updates_.size(), 1u) << "a repaired file is picked up";
}

TEST_F(RemoteConfig, NewListenerHearsOfATemplateNewerThanTheActiveValues) {
    Publish(R"({"a": 1})");
    // Time passes with the new file in place but nobody listening, and without any fetch, so no
    // remote value is active.
    Advance(3);
    Listen();
    // Asks for a check right away; the Step that follows delivers the event.
    sandbox().PollRemoteConfig();
    Step();
    ASSERT_EQ(updates_.size(), 1u) << "a listener sees a template newer than the active values";
    EXPECT_THAT(updates_[0].UpdatedKeys, ElementsAre("a"));
}

TEST_F(RemoteConfig, CachedFetchReusesTheLastTemplateUntilItExpires) {
    Publish(R"({"k": "old"})");
    ASSERT_TRUE(FetchAndActivate());
    Publish(R"({"k": "new"})");
    // Activation starts inside the fetch continuation, so it cannot run ahead of the fetch. The
    // one-second Advance covers both tasks.
    const auto fetchAndActivate = [&](std::chrono::seconds cache) {
        rc().FetchAsync(cache).ContinueWithOnMainThread(
            Task<void>::Continuation(platform::Unowned([&](const Task<void>&) { rc().ActivateAsync(); })));
        Advance(1);
        return rc().GetValue("k").StringValue();
    };
    // The last fetch is only about a second old, well within 12 hours, so the newer file is not
    // read and "old" stays. The zero age on the next call forces a read.
    EXPECT_EQ(fetchAndActivate(std::chrono::hours(12)), "old");
    EXPECT_EQ(fetchAndActivate(std::chrono::seconds(0)), "new");
}

TEST_F(RemoteConfig, ListenerErrorsArriveWithTheirCode) {
    Listen();
    // Nothing was published, so the single entry in updates_ can only be this error, which arrives
    // through the same listener as ordinary updates.
    sandbox().RaiseConfigUpdateError(RemoteConfigError::ConfigUpdateStreamError);
    Step();
    ASSERT_EQ(updates_.size(), 1u);
    EXPECT_EQ(updates_[0].Error, RemoteConfigError::ConfigUpdateStreamError);
    EXPECT_STREQ(RemoteConfigErrorName(updates_[0].Error), "ConfigUpdateStreamError");
}

TEST_F(RemoteConfig, ValueReadingsConvertAsTheServiceDoes) {
    struct Case {
        std::string text;
        bool b;
        std::int64_t l;
        double d;
    };
    // The whole text has to fit the type asked for: "2.5" reads as 2.5 but gives 0 as a whole
    // number, not 2. "42" is not true even though it is non-zero, while "1" is. Text that does not
    // fit gives false or zero, not an error.
    const Case cases[] = {{"true", true, 0, 0}, {"YES", true, 0, 0},   {"1", true, 1, 1},
                          {"off", false, 0, 0}, {"42", false, 42, 42}, {"2.5", false, 0, 2.5},
                          {"abc", false, 0, 0}, {"", false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ConfigValue v(c.text, ValueSource::RemoteValue);
        EXPECT_EQ(v.BooleanValue(), c.b);
        EXPECT_EQ(v.LongValue(), c.l);
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.d);
        EXPECT_EQ(v.StringValue(), c.text);
    }
}

TEST_F(RemoteConfig, DependencyCheckAnswersLaterWithTheSandboxStatus) {
    for (auto status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        sandbox().SetDependencyStatus(status);
        std::optional<DependencyStatus> answer;
        FirebaseApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
            Task<DependencyStatus>::Continuation(
                platform::Unowned([&](const Task<DependencyStatus>& t) { answer = t.Result(); })));
        // The check must not answer inside the call, so code that relies on the status has to wait
        // for the continuation.
        EXPECT_FALSE(answer);
        Advance(1);
        EXPECT_EQ(answer, status);
    }
    // The app instance exists even though the last status set was UnavailableMissing.
    EXPECT_NE(FirebaseApp::DefaultInstance(), nullptr);
    EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST_F(RemoteConfig, ContinuationOnAnEndedTaskRunsNextFrameAndNotForADeadOwner) {
    Task<bool> task;
    // The task has ended before the continuation is attached, yet the callback waits for the next
    // frame. Callers can therefore finish their own setup after attaching, whether or not the
    // result is already there.
    task.SetResult(true);
    int runs = 0;
    task.ContinueWithOnMainThread(
        Task<bool>::Continuation(platform::Unowned([&](const Task<bool>&) { ++runs; })));
    EXPECT_EQ(runs, 0);
    Step();
    EXPECT_EQ(runs, 1);

    auto& go = platform::GameObject::Create("owner");
    Task<bool> pending;
    pending.ContinueWithOnMainThread(Task<bool>::Continuation([&](const Task<bool>&) { ++runs; }, &go));
    platform::Destroy(&go);
    Step();
    pending.SetResult(true);
    EXPECT_EQ(runs, 1);
}

}  // namespace

namespace {

int LinesContaining(std::string_view part) {
    int n = 0;
    // Adds 0 or 1 per captured line, so a line holding the text twice counts once. Clear the
    // capture first when only new lines should count.
    for (const auto& line : platform::Debug::Captured()) n += line.text.find(part) != std::string::npos;
    return n;
}

}  // namespace

// A number beyond a double ("1e400") is valid JSON: at start and through the live watch it costs that key
// only (one line naming the file and the field), the other keys arrive and the game runs on.
TEST_F(RemoteConfig, ANumberBeyondADoubleCostsItsKeyOnlyAtStartAndMidRun) {
    // Gives the key a default to fall back on once its remote number is rejected.
    rc().SetDefaultsAsync({{"Ad_Manager_Loading_Time", std::int64_t{3}}});
    // 4294967297 is 2^32 + 1 and would turn into 1 if it were squeezed into 32 bits.
    Publish(R"({"Ad_Manager_Loading_Time": 1e400, "Use_Rewarded_MultiAdUnit": false, "big": 4294967297})");
    ASSERT_TRUE(FetchAndActivate());
    EXPECT_EQ(LinesContaining("Remote Config: " + file().string() +
                              ": /Ad_Manager_Loading_Time holds the number 1e400"),
              1);
    EXPECT_EQ(rc().GetValue("Ad_Manager_Loading_Time").Source(), ValueSource::DefaultValue);
    EXPECT_EQ(rc().GetValue("Ad_Manager_Loading_Time").LongValue(), 3);
    EXPECT_FALSE(rc().GetValue("Use_Rewarded_MultiAdUnit").BooleanValue());
    EXPECT_EQ(rc().GetValue("big").LongValue(), 4294967297) << "as written, never cut";
    // These readings bypass the file. The first two overflow a double, one on each side of zero,
    // and the C conversion functions accept "inf" and "nan" although neither is a finite number;
    // each must read as 0 with one log line.
    for (const char* text : {"1e400", "-1e999", "inf", "nan"}) {
        platform::Debug::ClearCaptured();
        EXPECT_EQ(ConfigValue(text, ValueSource::RemoteValue).DoubleValue(), 0.0) << text;
        EXPECT_EQ(LinesContaining("is beyond what a number can hold; reading 0"), 1) << text;
    }

    Listen();
    platform::Debug::ClearCaptured();
    // Ad_Manager_Loading_Time is unusable in both versions and "big" is unchanged, so neither is
    // listed. Use_Rewarded_MultiAdUnit had a usable value before and now has none, so it counts as
    // removed.
    Publish(R"({"Ad_Manager_Loading_Time": 1e400, "Use_Rewarded_MultiAdUnit": -2e999, "big": 4294967297})");
    Advance(1.5);
    EXPECT_EQ(LinesContaining("/Use_Rewarded_MultiAdUnit holds the number -2e999"), 1);
    ASSERT_EQ(updates_.size(), 1u);
    EXPECT_THAT(updates_[0].UpdatedKeys, ElementsAre("Use_Rewarded_MultiAdUnit")) << "gone from the template";
    Advance(1.5);
    EXPECT_EQ(updates_.size(), 1u) << "an unchanged file is read once";
}
