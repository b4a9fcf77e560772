// The scenario commands that set the calendar's date and move it by days.
#include <gtest/gtest.h>

#include "platform/core/Calendar.h"
#include "platform/testing/ScenarioRunner.h"
#include "platform/testing/TestWorld.h"

namespace {

using platform::Calendar;
using platform::Date;
using platform::ScenarioScript;

// Small scripts go through ScenarioRunner on a TestWorld and are judged by Calendar::Today(); the
// refusal test needs no world, since it stops at parsing. Moves start from the date the previous
// run left: 2026-12-30 plus 2 days is 2027-01-01, and 31 days back from there is 2026-12-01.
TEST(ScenarioCalendarCommands, SetAndMoveTheDate) {
    platform::TestWorld world;
    platform::ScenarioRunner runner(world);
    const auto result = runner.Run("date 2026-12-30\ndays +2\n");
    ASSERT_TRUE(result.passed) << result.Describe();
    EXPECT_EQ(Calendar::Today(), Date::FromYmd(2027, 1, 1));
    ASSERT_TRUE(runner.Run("days -31").passed);
    EXPECT_EQ(Calendar::Today(), Date::FromYmd(2026, 12, 1));
}

TEST(ScenarioCalendarCommands, MalformedDatesAreRefusedBeforeAnythingRuns) {
    for (const char* line : {"date 2026-02-30", "date 30.12.2026", "date", "days 3", "days +x", "days +1 2",
                             "date \"2026-01-01\""}) {
        // The valid "step" in front makes the bad line number 2, so the reported line must really
        // be counted.
        const ScenarioScript script = ScenarioScript::Parse(std::string("step\n") + line);
        ASSERT_FALSE(script.ok()) << line;
        EXPECT_EQ(script.error()->line, 2) << line;
    }
}

}  // namespace
