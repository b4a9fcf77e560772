// A writer process killed in the middle of writing (SIGKILL, with the change log's worker applying and
// checkpointing on the way) loses nothing it acknowledged: every preference set and every analytics event
// stored before the kill is there when the file is opened again. The child acknowledges each write through a
// pipe only after the call returned; the parent kills it at a moment it does not choose carefully, while
// writes keep coming.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/sdk/detail/AnalyticsStore.h"

namespace {

using platform::PrefValue;
using platform::SqlitePrefsStore;

// Runs write(i) for i = 0, 1, ... in a child, which acknowledges each finished write; kills the child with
// SIGKILL once `killAfter` acknowledgements arrived and returns the last acknowledged i (-1 for none).
int KillWriterAfter(int killAfter, const std::function<void(int)>& write) {
    int fds[2];
    if (::pipe(fds) != 0) return -2;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        for (int i = 0;; ++i) {
            write(i);
            if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
        }
    }
    ::close(fds[1]);
    int last = -1, got = 0, value = 0;
    while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        last = value;
        if (++got == killAfter) {
            ::kill(child, SIGKILL);
            break;
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Whatever the child acknowledged after the kill was sent is still in the pipe.
    while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    ::close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not killed";
    return last;
}

TEST(KilledWriter, EveryAcknowledgedPreferenceSurvives) {
    platform::ScratchFolder dir("wc-test-killed-prefs");
    const auto file = dir.path() / "prefs.sqlite";
    // Enough writes for several background checkpoints to run (and be killed) on the way.
    const int last = KillWriterAfter(6000, [&](int i) {
        static SqlitePrefsStore* store = new SqlitePrefsStore(file);  // never closed: the kill ends it
        store->Set("coin", PrefValue(std::int32_t{i}));
        store->Set("claimed_" + std::to_string(i), PrefValue("day " + std::to_string(i)));
    });
    ASSERT_GE(last, 5999);
    SqlitePrefsStore reopened(file);
    ASSERT_TRUE(reopened.IsPersistent());
    const PrefValue* coin = reopened.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_GE(std::get<std::int32_t>(*coin), last);  // the write after the last ack may have landed too
    int missing = 0;
    for (int i = 0; i <= last; ++i) {
        const PrefValue* v = reopened.Find("claimed_" + std::to_string(i));
        if (!v || std::get<std::string>(*v) != "day " + std::to_string(i)) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " acknowledged keys";
}

// The file is locked by another writer all along, so nothing the child sets reaches it: every value
// comes back from the change log alone.
TEST(KilledWriter, EveryAcknowledgedPreferenceSurvivesWhenNoneReachedTheFile) {
    platform::ScratchFolder dir("wc-test-killed-prefs-locked");
    const auto file = dir.path() / "prefs.sqlite";
    { SqlitePrefsStore(file).Set("coin", PrefValue(std::int32_t{-1})); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int last = KillWriterAfter(3000, [&](int i) {
        static SqlitePrefsStore* store = new SqlitePrefsStore(file);
        store->Set("coin", PrefValue(std::int32_t{i}));
        store->Set("claimed_" + std::to_string(i), PrefValue(std::int32_t{i}));
    });
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_GE(last, 2999);
    SqlitePrefsStore reopened(file);
    ASSERT_TRUE(reopened.IsPersistent());
    const PrefValue* coin = reopened.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_GE(std::get<std::int32_t>(*coin), last);
    int missing = 0;
    for (int i = 0; i <= last; ++i) {
        const PrefValue* v = reopened.Find("claimed_" + std::to_string(i));
        if (!v || std::get<std::int32_t>(*v) != i) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " acknowledged keys";
}

TEST(KilledWriter, EveryAcknowledgedAnalyticsEventSurvives) {
    platform::ScratchFolder dir("wc-test-killed-analytics");
    const auto file = dir.path() / "analytics.sqlite";
    const int last = KillWriterAfter(4000, [&](int i) {
        static auto* store = new platform::sdk::detail::AnalyticsStore(file);
        const platform::sdk::firebase::Parameter level("level", i);
        const platform::sdk::firebase::Parameter* parameters[] = {&level};
        if (!store->Append("Level_Started", parameters, 0.02 * i, i)) ::_exit(4);
    });
    ASSERT_GE(last, 3999);
    // What a reader of the file does first: the killed run's change log goes into the file.
    platform::sdk::detail::AnalyticsStore::PrepareForReading(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT COUNT(*), COALESCE(MAX(frame), -1) FROM events", -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const auto count = sqlite3_column_int64(stmt, 0);
    const auto maxFrame = sqlite3_column_int64(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_GE(maxFrame, last);
    EXPECT_GE(count, last + 1);  // frames 0..last, each once (one more may have landed after the last ack)
    EXPECT_LE(count, last + 2);
}

}  // namespace
