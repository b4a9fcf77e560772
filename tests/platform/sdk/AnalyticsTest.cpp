// Analytics events: the service's limits and their storage in the SQLite file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/SdkTestSupport.h"
#include "platform/sdk/firebase/AnalyticsLog.h"
#include "platform/sdk/firebase/FirebaseAnalytics.h"

using namespace platform::sdk::firebase;
using ::testing::ElementsAre;

namespace {

// Logs events and reads them back from storage, so that the limits on names and parameters are
// checked on what was actually kept. Logging takes effect at once: unlike ad callbacks, a stored
// event can be read without advancing time. The fixture supplies one session per test, and Names
// lists its events in order. The tests about separate runs and a damaged file choose their own
// data folder, which has to be set before the first event is logged.
class Analytics : public sdk_test::SdkTest {
  protected:
    // Reads the log anew on each call, so the sizes before and after a LogEvent can be compared.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : AnalyticsLog::CurrentSession()) names.push_back(e.name);
        return names;
    }
};

TEST_F(Analytics, EventsAreStoredInOrderWithTypedParametersAndEngineTime) {
    // Moves the clock before anything is logged, so the stored engine time has a value other than
    // zero to match.
    Advance(2.5);
    FirebaseAnalytics::LogEvent("Session_Start_To_Main_Menu");
    FirebaseAnalytics::LogEvent("Rewarded_Video_Watched_", "Rewarded_Video_Watched_Key", "On_Magnet_Ability");
    // The stored kind follows the C++ type of the argument: a string is kept as text, 0.0125 as a
    // real and 3 as an integer. The parameters keep the order given here.
    FirebaseAnalytics::LogEvent("ad_impression", {Parameter("ad_platform", "AppLovin"),
                                                  Parameter("value", 0.0125), Parameter("count", 3)});
    const auto events = AnalyticsLog::CurrentSession();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "Session_Start_To_Main_Menu");
    EXPECT_NEAR(events[0].engineTime, 2.5, 1e-4);
    EXPECT_TRUE(events[0].parameters.empty());
    ASSERT_NE(events[1].Find("Rewarded_Video_Watched_Key"), nullptr);
    EXPECT_EQ(events[1].Find("Rewarded_Video_Watched_Key")->text, "On_Magnet_Ability");
    const auto& imp = events[2];
    ASSERT_EQ(imp.parameters.size(), 3u);
    EXPECT_EQ(imp.parameters[0].text, "AppLovin");
    EXPECT_EQ(imp.parameters[1].kind, StoredParameter::Kind::Real);
    EXPECT_DOUBLE_EQ(imp.parameters[1].real, 0.0125);
    EXPECT_EQ(imp.parameters[2].kind, StoredParameter::Kind::Integer);
    EXPECT_EQ(imp.parameters[2].integer, 3);
}

TEST_F(Analytics, InvalidEventNamesAreDroppedWithAWarning) {
    // Exactly the longest name allowed; adding one more letter makes 41 and gets the event
    // dropped.
    const std::string forty(40, 'a');
    struct Case {
        std::string name;
        bool kept;
    };
    // The rejected names cover excess length, a leading digit or underscore, spaces, reserved
    // prefixes, a reserved full name and a letter outside ASCII, written as its two UTF-8 bytes.
    const Case cases[] = {
        {"Beach_Mode_Level_3_Completed", true},
        {forty, true},
        {forty + "b", false},
        {"", false},
        {"3_levels", false},
        {"_private", false},
        {"Level no  3  Started", false},
        {"firebase_thing", false},
        {"google_thing", false},
        {"ga_thing", false},
        {"session_start", false},
        {"caf\xc3\xa9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the warning from an earlier rejected name would still be found and would
        // spoil the check for a name that is kept.
        platform::Debug::ClearCaptured();
        // Events pile up in one session across the cases, so each case checks the growth, by one
        // or by none, and not an absolute count.
        const auto before = Names().size();
        FirebaseAnalytics::LogEvent(c.name);
        EXPECT_EQ(Names().size(), before + (c.kept ? 1 : 0));
        EXPECT_EQ(world_.LoggedContaining("dropped"), !c.kept);
    }
}

TEST_F(Analytics, BadParametersAreDroppedAndTheEventKept) {
    std::vector<Parameter> params;
    // One acceptable parameter at the limit of 100 characters, followed by four bad ones: a value
    // of 101, a name with a space, a reserved prefix and a name of 41 characters.
    params.emplace_back("ok_text", std::string(100, 'x'));
    params.emplace_back("too_long_value", std::string(101, 'x'));
    params.emplace_back("bad name", "v");
    params.emplace_back("ga_reserved", "v");
    params.emplace_back(std::string(41, 'p'), "v");
    for (int i = 0; i < 30; ++i) params.emplace_back("p" + std::to_string(i), i);
    FirebaseAnalytics::LogEvent("many", std::span<const Parameter>(params));
    const auto events = AnalyticsLog::CurrentSession();
    ASSERT_EQ(events.size(), 1u);
    const auto& kept = events[0].parameters;
    // Rejected parameters take up no place in the limit: "ok_text" and the 24 from p0 to p23 make
    // 25, so p24 is the first one dropped for number.
    ASSERT_EQ(kept.size(), 25u) << "at most 25 parameters";
    EXPECT_EQ(kept[0].name, "ok_text");
    EXPECT_EQ(kept[1].name, "p0");
    EXPECT_EQ(kept[24].name, "p23");
    EXPECT_TRUE(world_.LoggedContaining("parameter \"too_long_value\" dropped"));
    EXPECT_TRUE(world_.LoggedContaining("parameter \"bad name\" dropped"));
    EXPECT_TRUE(world_.LoggedContaining("parameter \"p24\" dropped: more than 25"));
}

TEST_F(Analytics, RepeatedParameterNameKeepsTheLastValue) {
    // The later value replaces the earlier one, leaving a single entry and not two with the same
    // name.
    FirebaseAnalytics::LogEvent("dup", {Parameter("k", "first"), Parameter("k", "second")});
    const auto events = AnalyticsLog::CurrentSession();
    ASSERT_EQ(events[0].parameters.size(), 1u);
    EXPECT_EQ(events[0].parameters[0].text, "second");
}

TEST_F(Analytics, DisabledCollectionDropsEvents) {
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(false);
    FirebaseAnalytics::LogEvent("while_off");
    // Switching collection back on does not bring back the earlier event: it was discarded, not
    // held for later.
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    FirebaseAnalytics::LogEvent("while_on");
    EXPECT_THAT(Names(), ElementsAre("while_on"));
}

TEST_F(Analytics, ListingAndSummaryReadTheFile) {
    FirebaseAnalytics::LogEvent("a_event");
    FirebaseAnalytics::LogEvent("b_event", "key", 2);
    FirebaseAnalytics::LogEvent("b_event");
    const auto file = AnalyticsLog::CurrentFile();
    const std::string listing = AnalyticsLog::Listing(file);
    EXPECT_NE(listing.find("a_event"), std::string::npos);
    EXPECT_NE(listing.find("b_event key=2"), std::string::npos);
    EXPECT_EQ(AnalyticsLog::Read(file, 1).size(), 1u);
    // The newest event is the second "b_event", logged without parameters. The first one has a
    // parameter, so the count tells which of the two was returned.
    EXPECT_EQ(AnalyticsLog::Read(file, 1)[0].parameters.size(), 0u) << "the limit keeps the newest";
    const std::string summary = AnalyticsLog::Summary(file);
    EXPECT_NE(summary.find("3 events in 1 sessions"), std::string::npos);
    // "b_event" was logged twice and "a_event" once, so ordering by count puts it first, although
    // it was logged later and follows in the alphabet.
    EXPECT_LT(summary.find("b_event"), summary.find("a_event")) << "most frequent first";
}

TEST(AnalyticsSessions, EachRunIsANewSessionInTheSameFile) {
    platform::ScratchFolder dir;
    // Each pass builds and tears down a whole world, which stands for starting and quitting the
    // app; the folder outlives both, so they share one file.
    for (int run = 0; run < 2; ++run) {
        platform::TestWorld world;  // one run of the app
        platform::sdk::Sandbox::Current().SetDataDir(dir.path());
        FirebaseAnalytics::LogEvent("run_event");
        // Still 1 on the second pass, although the file then holds two events: the current session
        // leaves out those of earlier runs.
        EXPECT_EQ(AnalyticsLog::CurrentSession().size(), 1u);
    }
    const auto all = AnalyticsLog::Read(dir / "analytics.db");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0].session, all[1].session);
}

TEST_F(Analytics, UnusableFileIsMovedAsideAndANewOneStarted) {
    platform::ScratchFolder other;
    // Plain text under the database's name, in place before the sandbox is pointed at the folder,
    // so that the first event meets a file that cannot be opened as a database.
    platform::ScratchFolder::WriteFile(other / "analytics.db",
                                       "this is not a database, just text that is long enough........");
    sandbox().SetDataDir(other.path());
    FirebaseAnalytics::LogEvent("after_damage");
    // The event that ran into the damage is not lost: it goes into the new file, while the old
    // content stays available under the changed name.
    EXPECT_THAT(Names(), ElementsAre("after_damage"));
    EXPECT_TRUE(std::filesystem::exists(other / "analytics.db.unreadable"));
    EXPECT_TRUE(world_.LoggedContaining("could not be used"));
}

}  // namespace
