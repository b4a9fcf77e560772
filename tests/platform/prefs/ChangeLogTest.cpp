// The change log on its own, with a sink that records what it is given and can be told to fail: records
// come back in order after a reopen, a damaged tail or a damaged file is found and said, a full ring never
// drops a record, and another process's log is never replayed.
#include "platform/prefs/detail/ChangeLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/prefs/PrefsTestSupport.h"

namespace {

using platform::detail::ChangeLog;
using platform::detail::ChangeRecord;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Header page, then records: 32 bytes of header, key, value, padded to 8.
constexpr std::size_t kHeaderPage = 4096;
constexpr std::size_t kAppliedOffset = 24;  // the applied mark in the header page
// Rounding up to a multiple of 8 gives the place of the next record: a 2-byte key and a 2-byte
// value make 36 bytes, so the record takes 40.
std::size_t recordSize(std::size_t key, std::size_t value) {
    return (32 + key + value + 7) & ~std::size_t{7};
}

// Stands in for the store behind the log. The test thread reads and switches it while the log's
// worker may be calling it, so the flags are atomic and the vector is only touched under the
// mutex. A sink must outlive the log opened on it, hence the tests declare it first.
class RecordingSink final : public platform::detail::ChangeSink {
  public:
    // An empty return means the whole batch was taken; any other text is the error. A failing call
    // records nothing, so a retried batch cannot show up twice in `applied`, and `failedAt` = 0
    // blames the first record of the batch.
    std::string Apply(std::span<const ChangeRecord> records, std::size_t& failedAt) override {
        failedAt = 0;
        if (fail) return "the disk is full";
        std::lock_guard lock(mutex);
        for (const auto& r : records) applied.push_back(std::string(r.key) + "=" + std::string(r.value));
        ++batches;
        return {};
    }
    // The log builds its messages from these words: the failure line has `save "k0"` and the
    // recovery line `saved "k0"`.
    std::string Describe(std::uint16_t, std::string_view key, bool done) const override {
        return (done ? "saved \"" : "save \"") + std::string(key) + "\"";
    }
    // Returns a copy made under the lock, so a test can compare it while the worker goes on
    // appending.
    std::vector<std::string> Applied() {
        std::lock_guard lock(mutex);
        return applied;
    }

    std::atomic<bool> fail{false};
    std::atomic<int> batches{0};
    std::mutex mutex;
    std::vector<std::string> applied;
};

class ChangeLogTest : public ::testing::Test {
  protected:
    // Replay comes before the worker starts, so leftovers have reached the sink, or failed to, by
    // the time this returns; tests check them without a Flush.
    std::unique_ptr<ChangeLog> Open(RecordingSink& sink, std::size_t capacity = ChangeLog::kDefaultCapacity) {
        auto log = std::make_unique<ChangeLog>(file_, store_, "prefs", capacity);
        log->Replay(sink);
        log->StartWorker();
        return log;
    }
    // Writes n records "k<i>=v<i>" that are never applied (the sink fails), then closes the log.
    void LeaveUnapplied(int n) {
        // Declared before the log and so destroyed after it: the log can still call the sink while
        // it closes.
        RecordingSink failing;
        failing.fail = true;
        auto log = Open(failing);
        for (int i = 0; i < n; ++i) log->Append(1, "k" + std::to_string(i), "v" + std::to_string(i));
    }
    // The range is half open: Expected(0, 4) is k0=v0 to k3=v3.
    static std::vector<std::string> Expected(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i < to; ++i) out.push_back("k" + std::to_string(i) + "=v" + std::to_string(i));
        return out;
    }

    // Must stay above the two paths, which are built from it in declaration order.
    platform::ScratchFolder dir_{"wc-test-changelog"};
    std::filesystem::path store_ = dir_ / "prefs.sqlite";
    std::filesystem::path file_ = dir_ / "prefs.sqlite-changes";
};

TEST_F(ChangeLogTest, RecordsLeftUnappliedComeBackInOrderAtTheNextOpenAndOnlyOnce) {
    LeaveUnapplied(300);
    RecordingSink sink;
    {
        auto log = Open(sink);
        EXPECT_THAT(sink.Applied(), ElementsAreArray(Expected(0, 300)));
        log->Append(1, "k300", "v300");
        EXPECT_TRUE(log->Flush());
    }
    RecordingSink again;
    // The returned log is a temporary, closed again at the end of this statement, before the check
    // below.
    Open(again);
    EXPECT_TRUE(again.Applied().empty()) << "applied records are behind the applied mark";
}

TEST_F(ChangeLogTest, ADamagedOrTornLastRecordIsIgnoredWithALogLine) {
    struct Case {
        const char* name;
        void (*damage)(std::string& bytes, std::size_t lastRecord);
        bool logged;
    };
    // With the key "k4", offset 32 + 2 is the first byte of the value, so the first case leaves
    // the header whole and must be reported. The second wipes the last 16 bytes of the 32-byte
    // header; that record is dropped without a log line.
    const Case cases[] = {
        {"a flipped byte in the value", [](std::string& b, std::size_t at) { b[at + 32 + 2] ^= 0x40; }, true},
        {"a half-written record",
         [](std::string& b, std::size_t at) { std::memset(b.data() + at + 16, 0, 16); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would start from the log the first one left, and the offset
        // of the last record would be wrong.
        std::filesystem::remove(file_);
        LeaveUnapplied(5);
        std::string bytes = platform::ScratchFolder::ReadFile(file_);
        // Four records of 40 bytes come before the fifth, so it starts at 4096 + 160 = 4256.
        const std::size_t last = kHeaderPage + 4 * recordSize(2, 2);
        c.damage(bytes, last);
        platform::ScratchFolder::WriteFile(file_, bytes);

        prefs_test::LogCapture log;
        RecordingSink sink;
        auto reopened = Open(sink);
        EXPECT_THAT(sink.Applied(), ElementsAreArray(Expected(0, 4)));
        // Checks both directions: the line has to be there for the flipped byte and absent for the
        // half-written record.
        EXPECT_EQ(log.All().find("ignoring a damaged record") != std::string::npos, c.logged) << log.All();
        // New records go where the damaged one was, and come back after the next reopen.
        reopened->Append(1, "k9", "v9");
        ASSERT_TRUE(reopened->Flush());
        EXPECT_EQ(sink.Applied().back(), "k9=v9");
    }
}

TEST_F(ChangeLogTest, AFileThatIsNotAChangeLogIsMovedAsideAndAFreshOneIsUsed) {
    // One is shorter than the header page, the other long enough for a header and records but all
    // zeros.
    const std::string damaged[] = {"not a change log at all", std::string(kHeaderPage + 65536, '\0')};
    for (const std::string& bytes : damaged) {
        platform::ScratchFolder::WriteFile(file_, bytes);
        prefs_test::LogCapture log;
        RecordingSink sink;
        auto reopened = Open(sink);
        EXPECT_EQ(reopened->mode(), ChangeLog::Mode::Mapped);
        EXPECT_THAT(log.All(), HasSubstr("error prefs: the change log " + file_.string() + " is damaged"));
        reopened->Append(1, "coin", "5");
        ASSERT_TRUE(reopened->Flush());
        EXPECT_THAT(sink.Applied(), ElementsAreArray({"coin=5"}));
    }
    // The second damaged file gets the next number, so it does not overwrite the first.
    EXPECT_EQ(platform::ScratchFolder::ReadFile(dir_ / "prefs.sqlite-changes.corrupt-1"), damaged[0])
        << "the damaged file is kept as it was";
    EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.sqlite-changes.corrupt-2"));
}

TEST_F(ChangeLogTest, AFullRingWaitsForTheWorkerAndDropsNothing) {
    RecordingSink sink;
    auto log = Open(sink, 64 * 1024);
    // About 40 times the ring, many laps, with a record too large for the ring on the way.
    const std::string value(100, 'x');
    std::vector<std::string> expected;
    // A record such as k7000 takes 32 + 5 + 100 bytes, rounded up to 144, so about 455 of them
    // fill the 65536-byte ring.
    for (int i = 0; i < 20000; ++i) {
        const std::string key = "k" + std::to_string(i);
        // The big record goes in just before k7000 and is expected exactly there, so it may
        // neither overtake its neighbours nor be overtaken.
        if (i == 7000) {
            const std::string big(40 * 1024, 'b');
            log->Append(1, "big", big);
            expected.push_back("big=" + big);
        }
        log->Append(1, key, value);
        expected.push_back(key + "=" + value);
    }
    ASSERT_TRUE(log->Flush());
    EXPECT_EQ(log->Backlog(), 0u);
    const auto applied = sink.Applied();
    ASSERT_EQ(applied.size(), expected.size());
    EXPECT_TRUE(applied == expected) << "records applied out of order";
}

TEST_F(ChangeLogTest, WhileTheStoreFailsRecordsAreKeptRetriedAndAppliedInOrderOnceItWorks) {
    prefs_test::LogCapture lines;
    RecordingSink sink;
    sink.fail = true;
    // k0 to k999 take 40 bytes each and k1000 to k1999 take 48: 88000 bytes for a ring of 65536.
    auto log = Open(sink, 64 * 1024);
    // More than the ring holds: the rest waits in memory, said once.
    for (int i = 0; i < 2000; ++i) log->Append(1, "k" + std::to_string(i), "v" + std::to_string(i));
    EXPECT_FALSE(log->Flush());
    const std::string all = lines.All();
    EXPECT_THAT(all, HasSubstr("error prefs: could not save \"k0\" in " + store_.string() +
                               ": the disk is full; the change is kept and retried"));
    EXPECT_THAT(all, HasSubstr("the change log is full while"));
    // One line for the failure and one for the full ring; neither the retries nor the further
    // appends add more.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2) << all;

    sink.fail = false;
    ASSERT_TRUE(log->Flush());
    // Covers both the records in the ring and those that waited in memory, which must not overtake
    // them.
    EXPECT_THAT(sink.Applied(), ElementsAreArray(Expected(0, 2000)));
    EXPECT_THAT(lines.All(), HasSubstr("info prefs: saved \"k0\" to " + store_.string()));
}

TEST_F(ChangeLogTest, ALogHeldByAnotherLiveProcessIsNeverReplayed) {
    // The child reports on `ready` that its record is in the log, then blocks on `hold`, to which
    // nothing is written, so it keeps the log open until it is killed.
    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    // Forked before this test opens a log of its own, since a fork carries over only the calling
    // thread and a worker would be missing in the child.
    const pid_t child = ::fork();
    if (child == 0) {
        RecordingSink never;
        never.fail = true;
        ChangeLog theirs(file_, store_, "prefs");
        theirs.Replay(never);  // no worker: what it appends stays unapplied
        theirs.Append(1, "theirs", "1");
        char c = 1;
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        (void)::read(hold[0], &c, 1);  // until the parent is done
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    {
        prefs_test::LogCapture lines;
        RecordingSink sink;
        auto ours = Open(sink);
        EXPECT_EQ(ours->mode(), ChangeLog::Mode::Direct);
        EXPECT_THAT(lines.All(), HasSubstr("is in use by another process"));
        EXPECT_TRUE(sink.Applied().empty());
        ours->Append(1, "ours", "2");  // straight to the store
        // Read without a Flush: in Direct mode the sink has the record when Append returns.
        EXPECT_THAT(sink.Applied(), ElementsAreArray({"ours=2"}));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Its owner is gone: now its records are replayed.
    RecordingSink sink;
    auto log = Open(sink);
    EXPECT_EQ(log->mode(), ChangeLog::Mode::Mapped);
    // "ours" is not replayed, as it went to the sink and never into this log.
    EXPECT_THAT(sink.Applied(), ElementsAreArray({"theirs=1"}));
    for (int fd : {ready[0], ready[1], hold[0], hold[1]}) ::close(fd);
}

TEST_F(ChangeLogTest, ALinkInThePlaceOfTheLogIsNotFollowed) {
    const auto target = dir_ / "elsewhere";
    platform::ScratchFolder::WriteFile(target, "precious");
    std::filesystem::create_symlink(target, file_);
    prefs_test::LogCapture lines;
    RecordingSink sink;
    auto log = Open(sink);
    // The store still gets its changes, only without a log in between.
    EXPECT_EQ(log->mode(), ChangeLog::Mode::Direct);
    EXPECT_THAT(lines.All(), HasSubstr("cannot open its change log"));
    log->Append(1, "coin", "5");
    EXPECT_THAT(sink.Applied(), ElementsAreArray({"coin=5"}));
    EXPECT_EQ(platform::ScratchFolder::ReadFile(target), "precious");
}

}  // namespace
