#pragma once
// A memory-mapped log of changes in front of a SQLite store, so a write on the main thread never enters
// SQLite: the change is copied into a shared file mapping and the call returns; a worker thread applies
// the changes to the database in batches and moves the applied mark on.
//
// Crash safety: the mapping is MAP_SHARED, so a record is in the kernel's page cache the moment it is
// copied in. A kill of the process loses nothing written there; the next open replays every record past
// the applied mark (each one checked by its CRC and its position, a torn tail ignored) before the store
// loads its values. Replaying a record that was applied just before the kill must be harmless: stores
// apply records so that doing it twice gives the same result. A power cut may lose the records the kernel
// had not written out yet, as it may lose SQLite's unsynced log.
//
// The file is a ring with a write position (moved only by writers) and an applied mark (moved only by
// the worker, after its transaction committed); a write takes no lock the worker ever holds. When a
// record does not fit, the writer waits for the worker to make room (it frees space batch by batch, so
// the wait is short); when the worker is failing (the database cannot be written) the record is kept in
// memory instead, in order, and moved into the ring once there is room (said once in the log): nothing
// acknowledged is dropped while the process lives, and what is still in memory at close goes into the
// ring if it fits. A record larger than half the ring is written through: applied on the calling thread
// once the ring is drained.
//
// A failing apply leaves the mark where it was; the worker retries (100 ms, doubling to 2 s, or at once
// on Flush or Nudge) and logs one line per run of failures and one when it recovers.
//
// Only one process uses a log: the file is locked while open (and a second store on the same file in the
// same process flushes the first). A store whose log is held by another live process writes straight to
// the database on the calling thread instead (Mode::Direct), as does a store whose log file cannot be
// used: opened with O_NOFOLLOW, it must be a regular file of this user. A file that is not a change log
// (bad header, wrong size) is moved aside to <file>.corrupt-<n> with a log line and a fresh one is made.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::detail {

struct ChangeRecord {
    std::uint64_t seq = 0;
    std::uint16_t kind = 0;
    std::string_view key;
    std::string_view value;
};

// What a store does with the records. Apply and AfterDrained run on the worker thread (on the calling
// thread in Mode::Direct), never two at once.
class ChangeSink {
  public:
    virtual ~ChangeSink();
    // Applies the records in order, all or none. Empty on success; else why, and which record failed.
    virtual std::string Apply(std::span<const ChangeRecord> records, std::size_t& failedAt) = 0;
    // For log lines: "save \"coin\"" ("could not <this> in <file>"), or with done "saved \"coin\"".
    virtual std::string Describe(std::uint16_t kind, std::string_view key, bool done) const = 0;
    // When everything written so far is applied: the place for checkpoints.
    virtual void AfterDrained() {}
};

class ChangeLog {
  public:
    enum class Mode { Mapped, Direct };
    static constexpr std::size_t kDefaultCapacity = std::size_t{4} << 20;

    // Opens (creating) the log at `file` for the store at `storeFile`. logName names the store in log
    // lines ("prefs"). Check mode(): Direct when the file is held by another process or cannot be used.
    ChangeLog(std::filesystem::path file, std::filesystem::path storeFile, std::string logName,
              std::size_t capacity = kDefaultCapacity);
    // Stops the worker after applying what it can; whatever is left stays in the file for the next open.
    ~ChangeLog();
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;

    Mode mode() const { return mode_; }
    // Applies the records an earlier run left unapplied, on the calling thread. Call once, before the
    // store reads its values. False when they could not be applied (they stay in the file; the worker
    // retries them first).
    bool Replay(ChangeSink& sink);
    // Starts the worker (after Replay and after the store has read its values).
    void StartWorker();
    // Finds the records an earlier run left, without applying them or moving the applied mark: for a
    // store that can only read its file. Instead of Replay.
    void ScanOnly();
    // Calls fn for each record not applied yet, in order. Only before StartWorker: after a Replay that
    // failed, or after ScanOnly, so the store can serve the newest values from memory.
    void ForEachPending(const std::function<void(const ChangeRecord&)>& fn) const;

    // Adds a change; it survives a kill of the process once this returns.
    void Append(std::uint16_t kind, std::string_view key, std::string_view value);
    // Waits until everything appended so far is applied. False when the worker is failing (the changes
    // stay queued and are retried) or, in Mode::Direct, when a retry failed again.
    bool Flush();
    // Wakes the worker to retry failed changes and run its drained hook (Save); does not wait.
    void Nudge();

    // For tests: bytes written but not applied yet.
    std::uint64_t Backlog() const;
    const std::filesystem::path& file() const { return file_; }

  private:
    struct Header;
    struct Owned {
        std::uint16_t kind;
        std::string key, value;
    };

    bool OpenMapped(std::string& reason);
    void Run();
    // Parses records from `from` up to `end` (0: as far as valid records go) into `out`; returns the
    // position after the last one.
    std::uint64_t Collect(std::uint64_t from, std::uint64_t end, std::vector<ChangeRecord>& out,
                          std::size_t maxRecords) const;
    bool TryAppendLocked(std::uint16_t kind, std::string_view key, std::string_view value);
    void MoveOverflowLocked(bool mayWait);
    bool Oversized(const Owned& record) const;
    void WakeWorker();
    bool WaitApplied(std::uint64_t target, bool retry);
    std::string ApplyOne(const Owned& record);
    bool ApplyOwned(std::deque<Owned>& records);
    void NoteFailure(std::uint16_t kind, std::string_view key, const std::string& error);
    void NoteSuccess();
    std::size_t RecordSize(std::size_t keyLen, std::size_t valueLen) const;

    std::filesystem::path file_, storeFile_;
    std::string logName_;
    Mode mode_ = Mode::Direct;
    ChangeSink* sink_ = nullptr;
    int fd_ = -1;
    unsigned char* map_ = nullptr;
    std::size_t mapSize_ = 0;
    Header* header_ = nullptr;
    unsigned char* ring_ = nullptr;
    std::uint64_t capacity_ = 0;

    // Writers (Append, Flush, Nudge): the ring's write side, the sequence numbers and the in-memory queue.
    std::mutex appendMutex_;
    std::atomic<std::uint64_t> written_{0};  // logical byte position after the last record
    std::uint64_t nextSeq_ = 1;
    std::deque<Owned> overflow_;  // records kept in memory: behind a full ring while failing, or too large
    std::atomic<bool> overflowLogged_{false};

    // The worker's side: applied_ moves only there. mutex_ guards the sleep, the nudge and the counts.
    std::atomic<std::uint64_t> applied_{0};
    std::mutex mutex_;
    std::condition_variable wake_, progress_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> failing_{false};
    std::atomic<bool> nudged_{false};
    std::uint64_t attempts_ = 0;  // applies tried, for Flush to see one more attempt end
    // The first change that failed in the current run of failures, for the recovery line.
    std::string failedWhat_;
    std::mutex applyMutex_;  // one Apply at a time: the worker, or a write-through on a caller
    std::thread worker_;
};

}  // namespace platform::detail
