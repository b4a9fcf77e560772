// The stores over their change logs: changes the worker could not store come back at the next open in
// the order they were made; replaying changes that were already stored (a kill between the commit and the
// applied mark) changes nothing; and the database's log file stays bounded under a steady stream.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/prefs/detail/WalCheckpointer.h"
#include "platform/sdk/detail/AnalyticsStore.h"
#include "platform/sdk/firebase/AnalyticsLog.h"

namespace {

using platform::PrefValue;
using platform::SqlitePrefsStore;
using ::testing::HasSubstr;

class Db {
  public:
    explicit Db(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_busy_timeout(db_, 2000);
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    void Exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    std::int64_t Int(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        const std::int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        sqlite3_finalize(s);
        return v;
    }
    sqlite3* get() { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// Moves a closed change log's applied mark back to its start: as if the process was killed after every
// change was committed but before the mark moved.
void ForgetApplied(const std::filesystem::path& log) {
    std::string bytes = platform::ScratchFolder::ReadFile(log);
    ASSERT_GT(bytes.size(), 40u);
    std::memset(bytes.data() + 24, 0, 16);  // applied position and sequence number
    platform::ScratchFolder::WriteFile(log, bytes);
}

std::int32_t intOf(const SqlitePrefsStore& s, const char* key) {
    const PrefValue* v = s.Find(key);
    return v ? std::get<std::int32_t>(*v) : -1;
}

class ChangeLogReplay : public ::testing::Test {
  protected:
    platform::ScratchFolder dir_{"wc-test-replay"};
    std::filesystem::path prefs_ = dir_ / "prefs.sqlite";
    std::filesystem::path analytics_ = dir_ / "analytics.db";
};

// The changes of a run whose file was locked all along (another writer held it): none reached the file,
// all are in the change log, and the next open applies them in order before it reads the values.
TEST_F(ChangeLogReplay, UnstoredPreferenceChangesAreAppliedInOrderAtTheNextOpen) {
    {
        Db other(prefs_);  // outlives the store: its lock is held until after the store closed
        SqlitePrefsStore store(prefs_);
        store.Set("old", PrefValue(std::int32_t{1}));
        ASSERT_TRUE(store.Flush());
        other.Exec("BEGIN IMMEDIATE");
        prefs_test::LogCapture quiet;
        for (std::int32_t coin : {1, 2, 3}) store.Set("coin", PrefValue(coin));
        store.DeleteAll();
        store.Set("coin", PrefValue(std::int32_t{7}));
        store.Set("gems", PrefValue(std::int32_t{4}));
        store.Delete("gems");
        store.Set("userName", PrefValue(std::string("Ann")));
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(Db(prefs_).Int("SELECT count(*) FROM prefs"), 1) << "nothing new reached the file";
        // The store closes first, its changes still queued: they stay in the change log.
    }
    prefs_test::LogCapture log;
    SqlitePrefsStore reopened(prefs_);
    EXPECT_EQ(reopened.Count(), 2u);
    EXPECT_EQ(intOf(reopened, "coin"), 7) << "the last write wins";
    EXPECT_EQ(reopened.Find("old"), nullptr) << "the clear came after it";
    EXPECT_EQ(reopened.Find("gems"), nullptr);
    EXPECT_EQ(std::get<std::string>(*reopened.Find("userName")), "Ann");
    EXPECT_THAT(log.All(), HasSubstr("change(s) an earlier run left in"));
    EXPECT_EQ(Db(prefs_).Int("SELECT value FROM prefs WHERE key = 'coin'"), 7) << "and they are in the file";
}

// The file is still locked when the next run opens it: the leftovers cannot go in yet, but they are the
// newest values, so they are served from memory while the worker retries.
TEST_F(ChangeLogReplay, LeftoversTheFileCannotTakeAtOpenAreServedFromMemoryAndStoredLater) {
    Db other(prefs_);
    {
        SqlitePrefsStore store(prefs_);
        store.Set("coin", PrefValue(std::int32_t{5}));
        ASSERT_TRUE(store.Flush());
        other.Exec("BEGIN IMMEDIATE");
        prefs_test::LogCapture quiet;
        store.Set("coin", PrefValue(std::int32_t{6}));
        store.Set("gems", PrefValue(std::int32_t{2}));
    }
    prefs_test::LogCapture log;
    SqlitePrefsStore reopened(prefs_);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(intOf(reopened, "coin"), 6);
    EXPECT_EQ(intOf(reopened, "gems"), 2);
    EXPECT_FALSE(reopened.Flush());
    other.Exec("ROLLBACK");
    ASSERT_TRUE(reopened.Flush());
    EXPECT_EQ(Db(prefs_).Int("SELECT value FROM prefs WHERE key = 'coin'"), 6);
    EXPECT_EQ(Db(prefs_).Int("SELECT value FROM prefs WHERE key = 'gems'"), 2);
}

TEST_F(ChangeLogReplay, ReplayingPreferenceChangesAlreadyStoredChangesNothing) {
    {
        SqlitePrefsStore store(prefs_);
        store.Set("gone", PrefValue(std::int32_t{1}));
        store.DeleteAll();
        for (std::int32_t i = 0; i < 100; ++i) store.Set("coin", PrefValue(i));
        store.Set("volume", PrefValue(0.5f));
        store.Set("temp", PrefValue(std::string("x")));
        store.Delete("temp");
    }
    ForgetApplied(std::filesystem::path(prefs_.string() + SqlitePrefsStore::kChangeLogSuffix));
    SqlitePrefsStore reopened(prefs_);
    EXPECT_EQ(reopened.Count(), 2u);
    EXPECT_EQ(intOf(reopened, "coin"), 99);
    EXPECT_EQ(std::get<float>(*reopened.Find("volume")), 0.5f);
}

TEST_F(ChangeLogReplay, ReplayedAnalyticsEventsAreNeverStoredTwice) {
    {
        platform::sdk::detail::AnalyticsStore store(analytics_);
        for (int i = 0; i < 50; ++i) {
            const platform::sdk::firebase::Parameter level("level", i), mode("mode", "Parkour");
            const platform::sdk::firebase::Parameter* parameters[] = {&level, &mode};
            ASSERT_TRUE(store.Append("Level_Started", parameters, 0.5 * i, i));
        }
        ASSERT_TRUE(store.Flush());
    }
    ForgetApplied(std::filesystem::path(analytics_.string() + "-changes"));
    platform::sdk::detail::AnalyticsStore reopened(analytics_);
    EXPECT_EQ(reopened.Session(), 2);
    const auto events = platform::sdk::firebase::AnalyticsLog::Read(analytics_);
    ASSERT_EQ(events.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(events[i].id, i + 1);
        EXPECT_EQ(events[i].frame, i);
        ASSERT_EQ(events[i].parameters.size(), 2u);
        EXPECT_EQ(events[i].parameters[0].integer, i);
        EXPECT_EQ(events[i].parameters[1].text, "Parkour");
    }
}

// A reader holding an old snapshot keeps SQLite from starting its log over, so under a steady stream the
// log only grows; once it passes its bound the checkpoint waits for readers and empties the file.
TEST_F(ChangeLogReplay, TheDatabaseLogStaysBoundedUnderASteadyStream) {
    const auto file = dir_ / "stream.db";
    const auto wal = std::filesystem::path(file.string() + "-wal");
    Db writer(file);
    sqlite3_busy_timeout(writer.get(), 10);
    writer.Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE t (v)");
    platform::detail::WalCheckpointer checkpointer(writer.get(), file, "test", 8, 64);
    const auto writeSome = [&](int n) {
        for (int i = 0; i < n; ++i) {
            writer.Exec("INSERT INTO t VALUES (randomblob(3000))");
            checkpointer.Maintain();
        }
    };
    writeSome(50);
    {
        Db reader(file);
        reader.Exec("BEGIN");
        EXPECT_GT(reader.Int("SELECT count(*) FROM t"), 0);
        writeSome(40);  // past the bound while the reader pins the log
        reader.Exec("COMMIT");
    }
    writeSome(1);
    EXPECT_EQ(std::filesystem::file_size(wal), 0u) << "the bound empties the log once readers let go";
    std::uintmax_t largest = 0;
    for (int round = 0; round < 20; ++round) {
        writeSome(25);
        largest = std::max(largest, std::filesystem::file_size(wal));
    }
    EXPECT_LE(largest, 80u * 4096) << "without readers the log starts over after each checkpoint";
    EXPECT_GT(checkpointer.completed(), 20u);
}

}  // namespace
