/*
 * Tests the SQLite-backed store through the PlayerPrefs facade and checks the results on disk with
 * a separate raw connection. The fixture opens and reopens one file in a scratch folder, so a
 * reopen stands for the next run of the game. The first tests cover values, types and deletions
 * across such restarts. The later ones start from damaged or foreign files, a missing folder, bad
 * rows or a locked database, and check both what is kept and what is logged. Rows are inspected
 * from outside only after Flush, because a worker writes them to the file in the background.
 */
#include "platform/prefs/SqlitePrefsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTestSupport.h"

using platform::PlayerPrefs;
using platform::PrefValue;
using platform::SqlitePrefsStore;
using ::testing::HasSubstr;

namespace {

// A second, independent connection: what another process (or the next run) would see on disk.
class RawDb {
  public:
    explicit RawDb(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_busy_timeout(db_, 2000);  // the store's worker may be mid-write or mid-checkpoint
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Returns void because ASSERT_EQ needs that; a failed statement marks the test as failed but
    // leaves only this function, so the caller runs on.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
    }
    // First column of each row, as text ("NULL" for null).
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // The text is fetched before its byte count, since the fetch may convert the value and
            // change its size. Passing the count keeps zero bytes inside the text.
            out.push_back(text ? std::string(text, sqlite3_column_bytes(stmt, 0)) : "NULL");
        }
        sqlite3_finalize(stmt);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
};

class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    // Destroys the store before dir_ goes away, and leaves the process-wide facade without a store
    // for the next test.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    void Open() { PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(file_)); }
    // The old store must be destroyed first. Calling Open alone would construct the new store
    // while the old one still had the file open, and the test would no longer show what a restart
    // reads.
    void Reopen() {
        PlayerPrefs::Use(nullptr);
        Open();
    }
    // The reference form of dynamic_cast throws if the facade holds another kind of store, for
    // example the memory store it makes when none is installed.
    SqlitePrefsStore& store() { return dynamic_cast<SqlitePrefsStore&>(PlayerPrefs::Store()); }

    platform::ScratchFolder dir_;
    // Declared after dir_ because its initializer uses it. A test may point it elsewhere before
    // calling Open.
    std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

TEST_F(SqlitePrefsStoreTest, ValuesSurviveARestart) {
    Open();
    ASSERT_TRUE(store().IsPersistent());
    PlayerPrefs::SetInt("coin", 1000);
    PlayerPrefs::SetInt("gems", std::numeric_limits<std::int32_t>::min());
    PlayerPrefs::SetFloat("volume", 0.3f);
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("userName", "Zoë");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("nul", std::string("a\0b", 3));
    PlayerPrefs::SetInt("coin", 1200);  // the last write wins

    Reopen();
    EXPECT_TRUE(store().IsPersistent());
    // Eight sets were made but coin was set twice, which leaves seven keys.
    EXPECT_EQ(store().Count(), 7u);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1200);
    EXPECT_EQ(PlayerPrefs::GetInt("gems"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.3f);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetString("userName"), "Zoë");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The stored empty string wins over the default "x", so an empty value is not loaded as a
    // missing one.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), std::string("a\0b", 3));
    // Types survive too: an int read back as a string is still the default.
    EXPECT_EQ(PlayerPrefs::GetString("coin", "d"), "d");
}

// Every change is in the change log when the call returns (KilledWriterTest); the worker puts it in the
// file, where Flush waits for it.
TEST_F(SqlitePrefsStoreTest, EveryChangeReachesTheFileInItsOwnTypeOnceFlushed) {
    Open();
    // Being a separate connection, it sees only what was committed to the database, not what the
    // store holds in memory.
    RawDb other(file_);
    PlayerPrefs::SetInt("coin", 5);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("ModeName", "Parkour");
    ASSERT_TRUE(store().Flush());
    // Compares the type name in the row with SQLite's own storage class for the value, so an int
    // kept as text would fail. 0.5 has an exact binary form and therefore prints without rounding
    // digits.
    EXPECT_THAT(other.Column("SELECT key || '=' || type || ':' || typeof(value) || ':' || value FROM prefs "
                             "ORDER BY key"),
                ::testing::ElementsAre("ModeName=string:text:Parkour", "coin=int:integer:5",
                                       "volume=float:real:0.5"));
    // The WAL mode is recorded in the database file, so a second connection reports it too.
    EXPECT_THAT(other.Column("PRAGMA journal_mode"), ::testing::ElementsAre("wal"));

    PlayerPrefs::DeleteKey("coin");
    ASSERT_TRUE(store().Flush());
    EXPECT_THAT(other.Column("SELECT key FROM prefs ORDER BY key"),
                ::testing::ElementsAre("ModeName", "volume"));
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(store().Flush());
    EXPECT_THAT(other.Column("SELECT count(*) FROM prefs"), ::testing::ElementsAre("0"));
}

TEST_F(SqlitePrefsStoreTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
    // Quotes and whole statements would break out of SQL built by joining strings, % and _ are
    // LIKE wildcards, and ?1 looks like a bound parameter.
    const std::string keys[] = {
        "'", "\"", "it's", "'; DROP TABLE prefs; --", "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "%", "_",  "?1",   "key\nwith\nlines",        "gem0 OR 1=1",
    };
    Open();
    PlayerPrefs::SetInt("canary", 1);
    int n = 0;
    for (const auto& key : keys) PlayerPrefs::SetString(key, key + " -> " + std::to_string(n++));

    Reopen();
    // Ten odd keys and the canary make 11. A lower count would mean that two keys fell together or
    // that one ran as SQL.
    EXPECT_EQ(store().Count(), std::size(keys) + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("canary"), 1);
    // Restarts the numbering so that the second loop rebuilds the same expected texts as the first
    // one stored.
    n = 0;
    for (const auto& key : keys)
        EXPECT_EQ(PlayerPrefs::GetString(key), key + " -> " + std::to_string(n++)) << key;

    // Deleting one of them deletes that key alone.
    PlayerPrefs::DeleteKey("%");
    // Two deletions leave 9 of the 11 keys. Had % been matched as a pattern it would have removed
    // them all, and the surviving _ key shows that it did not.
    PlayerPrefs::DeleteKey("'; DROP TABLE prefs; --");
    Reopen();
    EXPECT_EQ(store().Count(), std::size(keys) - 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("%"));
    EXPECT_TRUE(PlayerPrefs::HasKey("_"));
}

TEST_F(SqlitePrefsStoreTest, DeleteKeyAndDeleteAllSurviveARestart) {
    Open();
    PlayerPrefs::SetInt("CurrentDay", 3);
    PlayerPrefs::SetString("LastRewardDate", "Mon");
    PlayerPrefs::SetInt("ClaimedReward_0", 1);
    PlayerPrefs::DeleteKey("LastRewardDate");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("LastRewardDate"));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentDay"), 3);

    PlayerPrefs::DeleteAll();
    // Set right after the clear, so the two changes must reach the file in that order; the other
    // way round, coin would be lost too.
    PlayerPrefs::SetInt("coin", 7);
    Reopen();
    EXPECT_EQ(store().Count(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 7);
}

// ---- files that cannot be used ------------------------------------------------------------------

std::string validPrefsFile(const platform::ScratchFolder& dir, const std::function<void(RawDb&)>& edit) {
    const auto file = dir / "source.sqlite";
    {
        // The inner scope closes the store before the file is edited. The 500 rows spread the
        // table over several pages, so the damaged page case has something to overwrite.
        SqlitePrefsStore store(file);
        for (int i = 0; i < 500; ++i) store.Set("price" + std::to_string(i), PrefValue(std::int32_t{i}));
    }
    {
        // Closed before the file is read: when the last connection closes, SQLite moves the change
        // log into the main file, and only the main file's bytes are returned.
        RawDb db(file);
        edit(db);
    }
    auto bytes = platform::ScratchFolder::ReadFile(file);
    // Only the bytes are needed; the test writes them to the path it opens.
    std::filesystem::remove(file);
    return bytes;
}

// Builds a database through the raw connection alone, so it holds just the tables from the given
// SQL and none of the store's own setup.
std::string databaseWith(const platform::ScratchFolder& dir, const std::string& sql) {
    const auto file = dir / "other.sqlite";
    {
        RawDb db(file);
        db.Exec(sql);
    }
    auto bytes = platform::ScratchFolder::ReadFile(file);
    std::filesystem::remove(file);
    return bytes;
}

// One way a file can be unusable. The maker returns the file's bytes, or an empty string when it
// could not build them, which the test turns into a failure.
struct BadFile {
    const char* name;
    std::function<std::string(const platform::ScratchFolder&)> make;
    const char* reason;  // part of the logged line
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it, the
// parameter would appear as raw bytes in its messages.
void PrintTo(const BadFile& file, std::ostream* os) {
    *os << file.name;
}

class UnusableFileTest : public SqlitePrefsStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnusableFileTest, IsMovedAsideUntouchedAndTheStoreStartsFresh) {
    const std::string original = GetParam().make(dir_);
    // Besides a maker that gave up, this guards against an empty file, which SQLite accepts as a
    // new database and which would therefore test nothing.
    ASSERT_FALSE(original.empty());
    platform::ScratchFolder::WriteFile(file_, original);

    {
        // Installed before Open, because the store logs its complaint while it is being opened.
        prefs_test::LogCapture log;
        Open();
        const auto aside = dir_ / "prefs.sqlite.corrupt-1";
        ASSERT_EQ(store().movedAsidePath(), aside);
        EXPECT_EQ(platform::ScratchFolder::ReadFile(aside), original);
        EXPECT_TRUE(store().IsPersistent());
        EXPECT_EQ(store().Count(), 0u);
        EXPECT_THAT(log.All(), HasSubstr("error prefs: " + file_.string() + " cannot be used ("));
        EXPECT_THAT(log.All(), HasSubstr(GetParam().reason));
        EXPECT_THAT(log.All(), HasSubstr("moved it aside to " + aside.string()));
    }

    // The second half is the next run: the replacement must open as a normal file, with nothing
    // moved aside again and the first copy still byte for byte the same.
    PlayerPrefs::SetInt("coin", 1000);
    Reopen();
    EXPECT_EQ(store().movedAsidePath(), std::nullopt);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1000);
    EXPECT_EQ(platform::ScratchFolder::ReadFile(dir_ / "prefs.sqlite.corrupt-1"), original);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite.corrupt-2"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTest,
    ::testing::Values(
        BadFile{"Text",
                [](const platform::ScratchFolder&) {
                    std::string s;
                    // Gives 200 lines of 10 bytes, so 2000 bytes that do not begin with SQLite's
                    // header text.
                    for (int i = 0; i < 200; ++i) s += "coin=1000\n";
                    return s;
                },
                "file is not a database"},
        BadFile{"HeaderThenGarbage",
                [](const platform::ScratchFolder&) {
                    // The explicit length 16 includes the closing zero byte of SQLite's header
                    // text. The file thus passes for a database at first glance, and the garbage
                    // after it is what fails.
                    return std::string("SQLite format 3\0", 16) + std::string(8000, '\xab');
                },
                "cannot read it"},
        BadFile{"DamagedPage",
                [](const platform::ScratchFolder& dir) {
                    std::string bytes = validPrefsFile(dir, [](RawDb&) {});
                    const std::size_t page = 4096;
                    // Page 1 holds the header and the schema and stays intact, so the file still
                    // opens. Page 2, bytes 4096 to 8191, is overwritten, which is left to the
                    // integrity check to find. A file under 12288 bytes gives the empty string,
                    // and so a failed test.
                    if (bytes.size() < 3 * page) return std::string();
                    bytes.replace(page, page, std::string(page, '\x5a'));
                    return bytes;
                },
                "it failed its integrity check: "},
        BadFile{"WrongColumns",
                [](const platform::ScratchFolder& dir) {
                    // The table has the expected name but the columns k and v in place of key,
                    // type and value, so finding the table is not enough to accept the file.
                    return databaseWith(
                        dir, "CREATE TABLE prefs (k TEXT, v); INSERT INTO prefs VALUES ('coin', 5);");
                },
                "wrong columns"},
        BadFile{"ForeignDatabase",
                [](const platform::ScratchFolder& dir) {
                    return databaseWith(dir, "CREATE TABLE scores (name TEXT, points INTEGER);");
                },
                "without a prefs table"},
        BadFile{"NewerFormat",
                [](const platform::ScratchFolder& dir) {
                    // The rows are sound here and only the version number is too high, so the file
                    // is refused for its format and not for damage.
                    return validPrefsFile(dir, [](RawDb& db) { db.Exec("PRAGMA user_version = 99"); });
                },
                "newer format"}),
    [](const auto& param) { return std::string(param.param.name); });

// A number counts as taken if either the copy or its journal exists: 1 is used by a file, 2 by a
// lone journal, so the broken file becomes 3. Taking 2 would pair it with a journal that belongs
// to something else.
TEST_F(SqlitePrefsStoreTest, MovingAsideNeverReplacesAnEarlierCopyAndTakesTheJournalAlong) {
    platform::ScratchFolder::WriteFile(dir_ / "prefs.sqlite.corrupt-1", "first broken file");
    platform::ScratchFolder::WriteFile(dir_ / "prefs.sqlite.corrupt-2-wal", "stray journal");
    platform::ScratchFolder::WriteFile(file_, "second broken file");
    // SQLite looks for a journal by the database's name, so leaving this one behind would put it
    // beside the fresh file.
    platform::ScratchFolder::WriteFile(dir_ / "prefs.sqlite-wal", "its journal");

    prefs_test::LogCapture log;
    Open();
    const auto aside = dir_ / "prefs.sqlite.corrupt-3";
    EXPECT_EQ(store().movedAsidePath(), aside);
    EXPECT_EQ(platform::ScratchFolder::ReadFile(dir_ / "prefs.sqlite.corrupt-1"), "first broken file");
    EXPECT_EQ(platform::ScratchFolder::ReadFile(dir_ / "prefs.sqlite.corrupt-2-wal"), "stray journal");
    EXPECT_EQ(platform::ScratchFolder::ReadFile(aside), "second broken file");
    EXPECT_EQ(platform::ScratchFolder::ReadFile(dir_ / "prefs.sqlite.corrupt-3-wal"), "its journal");
    PlayerPrefs::SetInt("coin", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1);
}

TEST_F(SqlitePrefsStoreTest, AFolderInThePlaceOfTheFileIsMovedAside) {
    // Makes a folder at the path of the file itself. The subfolder lets the check below see that
    // the content moved along with it.
    std::filesystem::create_directories(file_ / "inside");
    prefs_test::LogCapture log;
    Open();
    EXPECT_TRUE(store().IsPersistent());
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "prefs.sqlite.corrupt-1" / "inside"));
    EXPECT_THAT(log.All(), HasSubstr("cannot open it"));
}

TEST_F(SqlitePrefsStoreTest, AMissingFolderLeavesAWorkingMemoryOnlyStore) {
    // SQLite creates a missing file but not the folders above it, so the open fails with nothing
    // there to move aside.
    file_ = dir_ / "no" / "such" / "folder" / "prefs.sqlite";
    prefs_test::LogCapture log;
    Open();
    EXPECT_FALSE(store().IsPersistent());
    EXPECT_EQ(store().movedAsidePath(), std::nullopt);
    EXPECT_THAT(log.All(), HasSubstr("error prefs: could not create " + file_.string()));
    EXPECT_THAT(log.All(), HasSubstr("kept in memory only"));
    PlayerPrefs::SetInt("coin", 4);
    // Saving without a file behind the store must be harmless: the value set before it is still
    // readable.
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 4);
}

TEST_F(SqlitePrefsStoreTest, MalformedRowsAreSkippedWithALogLineAndTheRestLoads) {
    { SqlitePrefsStore(file_).Set("coin", PrefValue(std::int32_t{1000})); }
    {
        // Writes past the store, since its typed setters could not produce such rows. 5000000000
        // is above the 32-bit maximum of 2147483647, 1e300 is above the float maximum of about
        // 3.4e38, and the others have a value or a type name that does not fit.
        RawDb db(file_);
        db.Exec(
            "INSERT INTO prefs VALUES ('textInt', 'int', 'abc'), ('bigInt', 'int', 5000000000), "
            "('hugeFloat', 'float', 1e300), ('blobString', 'string', x'00ff'), ('odd', 'bool', 1)");
    }
    prefs_test::LogCapture log;
    Open();
    // Bad rows are no reason to give up the file: it stays in place, and only coin is loaded from
    // it.
    EXPECT_EQ(store().movedAsidePath(), std::nullopt);
    EXPECT_EQ(store().Count(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1000);
    for (const char* key : {"textInt", "bigInt", "hugeFloat", "blobString", "odd"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_THAT(log.All(),
                    HasSubstr("warning prefs: ignoring the stored value of \"" + std::string(key) + "\""));
    }
    // A set repairs the row.
    PlayerPrefs::SetInt("bigInt", 7);
    // Reading the row from disk again shows that the set replaced the bad row, and did not just
    // cover it in memory.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("bigInt"), 7);
}

TEST_F(SqlitePrefsStoreTest, FailedWritesStayInMemoryAndAreStoredOnceTheFileIsWritableAgain) {
    Open();
    PlayerPrefs::SetInt("old", 1);
    // Puts the old row into the file before the lock is taken, so that the clear below has
    // something on disk to remove.
    ASSERT_TRUE(store().Flush());
    RawDb other(file_);
    prefs_test::LogCapture log;

    // Another writer holds the lock: every write below fails after the busy timeout.
    other.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('theirs', 'int', 9);");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("coin", 5);
    PlayerPrefs::SetString("userName", "Ann");
    // The failure concerns the file only; the reads after it already see the cleared and newly set
    // values from memory.
    EXPECT_FALSE(store().Flush()) << "the worker cannot write while the other holds the lock";
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_THAT(log.All(), HasSubstr("error prefs: could not delete all preferences in " + file_.string()));
    other.Exec("ROLLBACK");
    // The rollback dropped the other writer's row, and the old row is still there, so no part of
    // the failed clear had reached the file.
    EXPECT_THAT(other.Column("SELECT key FROM prefs"), ::testing::ElementsAre("old"));

    // The retry stores everything still pending, in order: the clear first, then the newer rows.
    PlayerPrefs::SetInt("gems", 2);
    ASSERT_TRUE(store().Flush());
    // The old row is gone while coin and userName, set after the clear, are there. Replaying the
    // clear last would have wiped them as well.
    EXPECT_THAT(other.Column("SELECT key FROM prefs ORDER BY key"),
                ::testing::ElementsAre("coin", "gems", "userName"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("userName"), "Ann");
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
}

TEST_F(SqlitePrefsStoreTest, SaveRetriesAFailedSetAndLogsTheRecovery) {
    Open();
    RawDb other(file_);
    prefs_test::LogCapture log;
    // Takes the write lock and keeps it, so the set below cannot reach the file until the commit.
    other.Exec("BEGIN IMMEDIATE; DELETE FROM prefs;");
    PlayerPrefs::SetInt("coin", 5);
    EXPECT_FALSE(store().Flush());
    EXPECT_THAT(log.All(), HasSubstr("error prefs: could not save \"coin\" in " + file_.string()));
    other.Exec("COMMIT");

    // No new value is set after the lock is released, so the row checked below comes from the
    // earlier failed write being tried again.
    PlayerPrefs::Save();
    ASSERT_TRUE(store().Flush());
    EXPECT_THAT(other.Column("SELECT value FROM prefs WHERE key = 'coin'"), ::testing::ElementsAre("5"));
    // The recovery is logged under the same key as the error, so the log shows that the reported
    // failure did not last.
    EXPECT_THAT(log.All(), HasSubstr("info prefs: saved \"coin\""));
}

}  // namespace
