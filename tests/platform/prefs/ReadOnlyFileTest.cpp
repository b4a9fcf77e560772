// A preferences file the system will not let the game write: found at open, said once at start, and the
// run goes on with its values in memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePrefsStore.h"

using platform::PlayerPrefs;
using platform::SqlitePrefsStore;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Makes SQLite open one file read-only, exactly as its own file layer does when the operating system
// refuses to open that file for writing (a chmod that root would walk through). Installed as the default
// file layer for its lifetime; every other file and every other call goes to the real one.
class ReadOnlyFileLayer {
  public:
    explicit ReadOnlyFileLayer(std::string file) : file_(std::move(file)) {
        real_ = sqlite3_vfs_find(nullptr);
        layer_ = *real_;
        layer_.iVersion = 2;
        layer_.zName = "wc-read-only-file";
        layer_.pAppData = this;
        layer_.xOpen = &Open;
        layer_.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
            return Real(v)->xDelete(Real(v), name, syncDir);
        };
        layer_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
            return Real(v)->xAccess(Real(v), name, flags, out);
        };
        layer_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
            return Real(v)->xFullPathname(Real(v), name, n, out);
        };
        layer_.xDlOpen = [](sqlite3_vfs* v, const char* name) { return Real(v)->xDlOpen(Real(v), name); };
        layer_.xDlError = [](sqlite3_vfs* v, int n, char* out) { Real(v)->xDlError(Real(v), n, out); };
        layer_.xDlSym = [](sqlite3_vfs* v, void* lib, const char* sym) {
            return Real(v)->xDlSym(Real(v), lib, sym);
        };
        layer_.xDlClose = [](sqlite3_vfs* v, void* lib) { Real(v)->xDlClose(Real(v), lib); };
        layer_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
            return Real(v)->xRandomness(Real(v), n, out);
        };
        layer_.xSleep = [](sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); };
        layer_.xCurrentTime = [](sqlite3_vfs* v, double* out) { return Real(v)->xCurrentTime(Real(v), out); };
        layer_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
            return Real(v)->xGetLastError(Real(v), n, out);
        };
        layer_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
            return Real(v)->xCurrentTimeInt64(Real(v), out);
        };
        layer_.xSetSystemCall = nullptr;
        layer_.xGetSystemCall = nullptr;
        layer_.xNextSystemCall = nullptr;
        sqlite3_vfs_register(&layer_, 1);
    }
    ~ReadOnlyFileLayer() {
        sqlite3_vfs_unregister(&layer_);
        sqlite3_vfs_register(real_, 1);
    }
    ReadOnlyFileLayer(const ReadOnlyFileLayer&) = delete;
    ReadOnlyFileLayer& operator=(const ReadOnlyFileLayer&) = delete;

  private:
    static ReadOnlyFileLayer& Self(sqlite3_vfs* v) { return *static_cast<ReadOnlyFileLayer*>(v->pAppData); }
    static sqlite3_vfs* Real(sqlite3_vfs* v) { return Self(v).real_; }
    static int Open(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        if (name && (flags & SQLITE_OPEN_MAIN_DB) && std::strcmp(name, Self(v).file_.c_str()) == 0)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        return Real(v)->xOpen(Real(v), name, file, flags, outFlags);
    }

    std::string file_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs layer_{};
};

class ReadOnlyFileTest : public ::testing::Test {
  protected:
    ReadOnlyFileTest() {
        // Progress from an earlier run.
        PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(file_));
        PlayerPrefs::SetInt("coin", 1200);
        PlayerPrefs::SetString("ModeName", "Beach");
        PlayerPrefs::Use(nullptr);
    }
    ~ReadOnlyFileTest() override { PlayerPrefs::Use(nullptr); }
    SqlitePrefsStore& store() { return dynamic_cast<SqlitePrefsStore&>(PlayerPrefs::Store()); }

    // Opens the store, plays a little and ends the run; the lines logged from open to close.
    std::string PlayARun() {
        prefs_test::LogCapture log;
        PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(file_));
        EXPECT_FALSE(store().IsPersistent()) << "a file that cannot be written is not persistent";
        EXPECT_EQ(store().movedAsidePath(), std::nullopt) << "a good file is never moved aside";
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1200) << "the saved progress is there";
        EXPECT_EQ(PlayerPrefs::GetString("ModeName"), "Beach");
        PlayerPrefs::SetInt("coin", 1300);
        PlayerPrefs::SetInt("gems", 6);
        PlayerPrefs::Save();
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1300) << "values are kept in memory for the run";
        EXPECT_EQ(PlayerPrefs::GetInt("gems"), 6);
        PlayerPrefs::Use(nullptr);
        return log.All();
    }

    void ExpectOneLineAtStart(const std::string& lines) {
        EXPECT_THAT(lines, HasSubstr("error prefs: " + file_.string() +
                                     " cannot be written (it is read-only); progress cannot be saved this "
                                     "run, preferences are kept in memory"));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
        EXPECT_THAT(lines, Not(HasSubstr("lost")));
    }
    void ExpectFileUnchanged() {
        PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(file_));
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1200);
        EXPECT_FALSE(PlayerPrefs::HasKey("gems"));
    }

    platform::ScratchFolder dir_;
    std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

TEST_F(ReadOnlyFileTest, AFileSqliteCanOnlyReadIsFoundAtOpenAndTheRunGoesOnInMemory) {
    std::string lines;
    {
        ReadOnlyFileLayer readOnly(file_.string());
        lines = PlayARun();
    }
    ExpectOneLineAtStart(lines);
    ExpectFileUnchanged();
}

// A run that was killed (or closed while the file was locked) left changes in the change log; a run that
// can only read the file serves them from memory and leaves them there for a run that can write it.
TEST_F(ReadOnlyFileTest, ChangesLeftInTheChangeLogAreServedAndKeptForALaterRun) {
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        {
            prefs_test::LogCapture quiet;
            SqlitePrefsStore run(file_);
            run.Set("coin", platform::PrefValue(std::int32_t{1500}));
            run.Delete("ModeName");
        }
        sqlite3_close(other);
    }
    {
        ReadOnlyFileLayer readOnly(file_.string());
        prefs_test::LogCapture log;
        PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(file_));
        EXPECT_FALSE(store().IsPersistent());
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1500);
        EXPECT_FALSE(PlayerPrefs::HasKey("ModeName"));
        PlayerPrefs::Use(nullptr);
    }
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(file_));
    EXPECT_TRUE(store().IsPersistent());
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1500);
    EXPECT_FALSE(PlayerPrefs::HasKey("ModeName"));
}

TEST_F(ReadOnlyFileTest, AChmodedFileIsFoundAtOpen) {
    ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
    if (::access(file_.c_str(), W_OK) == 0) {
        ::chmod(file_.c_str(), 0644);
        GTEST_SKIP() << "this user may write a read-only file (root); the file layer test covers it";
    }
    const std::string lines = PlayARun();
    ::chmod(file_.c_str(), 0644);
    ExpectOneLineAtStart(lines);
    ExpectFileUnchanged();
}

}  // namespace
