// ChangeLog
//   1. the file: header page + ring of records (CRC, sequence number, logical position)
//   2. open: path checks, lock, validate or move aside a damaged file, map and pre-fault
//   3. writing: append into the ring, the overflow queue, write-through for oversized records
//   4. the worker: apply batches, advance the applied mark, retry failures, drained hook
#include "platform/prefs/detail/ChangeLog.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <spdlog/spdlog.h>

namespace platform::detail {

ChangeSink::~ChangeSink() = default;

// ---------------------------------------------------------------------------------------------
// The file

namespace {

constexpr char kMagic[8] = {'W', 'C', 'C', 'H', 'G', 'L', 'O', 'G'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 4096;
constexpr std::size_t kRecordHeader = 32;
constexpr std::uint16_t kPadKind = 0xffff;
constexpr std::uint64_t kMinCapacity = 64 * 1024;
constexpr std::uint64_t kMaxCapacity = std::uint64_t{256} << 20;
// Short batches: a game thread that shares the worker's core waits at most one batch, not a scheduler tick.
constexpr std::size_t kMaxBatch = 128;
constexpr auto kFirstRetry = std::chrono::milliseconds(100);
constexpr auto kLastRetry = std::chrono::milliseconds(2000);
constexpr auto kShortestPoll = std::chrono::milliseconds(2);
constexpr auto kLongestPoll = std::chrono::milliseconds(64);

static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the applied mark lives in shared memory");

// Record layout, little-endian, 8-byte aligned:
//   u32 crc | u16 kind | u16 0 | u32 keyLen | u32 valueLen | u64 seq | u64 pos | key | value | pad
// crc covers everything after itself up to the end of the value. pos is the record's logical position:
// a record left from an earlier lap of the ring never matches where it is read.
struct RecordHeader {
    std::uint32_t crc;
    std::uint16_t kind;
    std::uint16_t reserved;
    std::uint32_t keyLen;
    std::uint32_t valueLen;
    std::uint64_t seq;
    std::uint64_t pos;
};
static_assert(sizeof(RecordHeader) == kRecordHeader);

const std::array<std::uint32_t, 256>& crcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t crcUpdate(std::uint32_t crc, const unsigned char* data, std::size_t n) {
    const auto& t = crcTable();
    for (std::size_t i = 0; i < n; ++i) crc = t[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

std::uint32_t recordCrc(const unsigned char* record, std::size_t payload) {
    return ~crcUpdate(~0u, record + 4, kRecordHeader - 4 + payload);
}

std::size_t align8(std::size_t n) {
    return (n + 7) & ~std::size_t{7};
}

// The logs open in this process, by file: a second store on the same file (a restart of the store while
// the old one still runs) flushes the first instead of finding its lock.
std::mutex& openLogsMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::pair<std::pair<dev_t, ino_t>, ChangeLog*>>& openLogs() {
    static std::vector<std::pair<std::pair<dev_t, ino_t>, ChangeLog*>> logs;
    return logs;
}

bool pathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

struct ChangeLog::Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t headerBytes;
    std::uint64_t capacity;
    std::atomic<std::uint64_t> applied;     // logical position of the first unapplied record
    std::atomic<std::uint64_t> appliedSeq;  // sequence number of the last applied record
};

// ---------------------------------------------------------------------------------------------
// Open

ChangeLog::ChangeLog(std::filesystem::path file, std::filesystem::path storeFile, std::string logName,
                     std::size_t capacity)
    : file_(std::move(file)), storeFile_(std::move(storeFile)), logName_(std::move(logName)) {
    capacity_ = std::clamp<std::uint64_t>(align8(capacity), kMinCapacity, kMaxCapacity);
    std::string reason;
    if (OpenMapped(reason)) {
        mode_ = Mode::Mapped;
        return;
    }
    {
        std::lock_guard lock(openLogsMutex());
        std::erase_if(openLogs(), [this](const auto& entry) { return entry.second == this; });
    }
    if (map_) ::munmap(map_, mapSize_);
    if (fd_ >= 0) ::close(fd_);
    map_ = nullptr;
    header_ = nullptr;
    ring_ = nullptr;
    fd_ = -1;
    spdlog::warn("{}: {}; changes are written straight to {} on the calling thread this run", logName_,
                 reason, storeFile_.string());
}

bool ChangeLog::OpenMapped(std::string& reason) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Never follow a link planted in the data folder, and use only a file of our own.
        fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            reason = "cannot open its change log " + file_.string() + " (" + std::strerror(errno) + ")";
            return false;
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            reason = "its change log " + file_.string() + " is not a regular file of this user";
            return false;
        }
        {
            std::lock_guard lock(openLogsMutex());
            for (auto& [id, log] : openLogs()) {
                if (id != std::pair{st.st_dev, st.st_ino}) continue;
                log->Flush();
                reason = "its change log " + file_.string() + " is in use by another store of this process";
                return false;
            }
        }
        // Another live process owns this log: its records are not ours to replay.
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            reason = errno == EWOULDBLOCK
                         ? "its change log " + file_.string() + " is in use by another process"
                         : "cannot lock its change log " + file_.string() + " (" + std::strerror(errno) + ")";
            return false;
        }

        std::string damage;
        if (st.st_size == 0) {
            const auto size = static_cast<off_t>(kHeaderBytes + capacity_);
            if (const int rc = ::posix_fallocate(fd_, 0, size); rc != 0 && rc != EOPNOTSUPP && rc != EINVAL) {
                reason =
                    "cannot make room for its change log " + file_.string() + " (" + std::strerror(rc) + ")";
                return false;
            }
            if (::ftruncate(fd_, size) != 0) {
                reason = "cannot size its change log " + file_.string() + " (" + std::strerror(errno) + ")";
                return false;
            }
        } else {
            Header h{};
            if (::pread(fd_, &h, sizeof h, 0) != static_cast<ssize_t>(sizeof h))
                damage = "its header cannot be read";
            else if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kVersion ||
                     h.headerBytes != kHeaderBytes)
                damage = "its header is not a change log's";
            else if (h.capacity < kMinCapacity || h.capacity > kMaxCapacity || h.capacity % 8 != 0 ||
                     static_cast<std::uint64_t>(st.st_size) != kHeaderBytes + h.capacity)
                damage = "its size does not match its header";
            else
                capacity_ = h.capacity;  // replay with the size it was written with
        }
        if (!damage.empty()) {
            // Keep the damaged file for inspection and start a fresh log.
            ::close(fd_);
            fd_ = -1;
            std::filesystem::path aside;
            for (int n = 1; n < 1000; ++n) {
                auto candidate = file_;
                candidate += ".corrupt-" + std::to_string(n);
                if (pathExists(candidate)) continue;
                if (::renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) ==
                    0) {
                    aside = candidate;
                    break;
                }
                if (errno != EEXIST) break;
            }
            if (aside.empty()) {
                reason = "its change log " + file_.string() + " is damaged (" + damage +
                         ") and could not be moved aside";
                return false;
            }
            spdlog::error("{}: the change log {} is damaged ({}); moved it aside to {} and started a new one",
                          logName_, file_.string(), damage, aside.string());
            continue;
        }

        mapSize_ = kHeaderBytes + capacity_;
        void* map = ::mmap(nullptr, mapSize_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_, 0);
        if (map == MAP_FAILED) {
            reason = "cannot map its change log " + file_.string() + " (" + std::strerror(errno) + ")";
            return false;
        }
        map_ = static_cast<unsigned char*>(map);
        header_ = reinterpret_cast<Header*>(map_);
        ring_ = map_ + kHeaderBytes;
        if (st.st_size == 0) {
            std::memcpy(header_->magic, kMagic, sizeof kMagic);
            header_->version = kVersion;
            header_->headerBytes = kHeaderBytes;
            header_->capacity = capacity_;
            header_->applied.store(0);
            header_->appliedSeq.store(0);
        }
        {
            std::lock_guard lock(openLogsMutex());
            openLogs().emplace_back(std::pair{st.st_dev, st.st_ino}, this);
        }
        // Fault every page in for writing now, so no write on the main thread takes a page fault.
        const long page = ::sysconf(_SC_PAGESIZE);
        for (std::size_t off = 0; off < mapSize_; off += static_cast<std::size_t>(page)) {
            auto* p = reinterpret_cast<volatile unsigned char*>(map_ + off);
            *p = *p;
        }
        return true;
    }
    reason = "its change log " + file_.string() + " keeps failing to open";
    return false;
}

std::size_t ChangeLog::RecordSize(std::size_t keyLen, std::size_t valueLen) const {
    return align8(kRecordHeader + keyLen + valueLen);
}

// Records from `from` up to `end` (or, with end == 0, as far as valid records go: replay).
std::uint64_t ChangeLog::Collect(std::uint64_t from, std::uint64_t end, std::vector<ChangeRecord>& out,
                                 std::size_t maxRecords) const {
    const bool replay = end == 0;
    std::uint64_t pos = from;
    std::uint64_t expectSeq = 0;
    while ((replay || pos < end) && out.size() < maxRecords) {
        if (replay && pos - from >= capacity_) break;
        const std::uint64_t phys = pos % capacity_;
        const std::uint64_t room = capacity_ - phys;
        if (room < kRecordHeader) {
            pos += room;
            continue;
        }
        const unsigned char* at = ring_ + phys;
        RecordHeader h;
        std::memcpy(&h, at, sizeof h);
        if (replay) {
            const std::uint64_t payload = std::uint64_t{h.keyLen} + h.valueLen;
            const bool framed = h.pos == pos && h.kind != 0 && kRecordHeader + payload <= room &&
                                (expectSeq == 0 || h.seq == expectSeq);
            if (!framed) break;  // the end of what was written (or a record from an earlier lap)
            if (recordCrc(at, payload) != h.crc) {
                spdlog::warn("{}: ignoring a damaged record at the end of {} (and anything after it)",
                             logName_, file_.string());
                break;
            }
            expectSeq = h.seq + 1;
        }
        if (h.kind == kPadKind) {
            pos += room;
            continue;
        }
        const auto* text = reinterpret_cast<const char*>(at + kRecordHeader);
        out.push_back(ChangeRecord{h.seq, h.kind, std::string_view(text, h.keyLen),
                                   std::string_view(text + h.keyLen, h.valueLen)});
        pos += RecordSize(h.keyLen, h.valueLen);
    }
    return pos;
}

bool ChangeLog::Replay(ChangeSink& sink) {
    sink_ = &sink;
    if (mode_ == Mode::Direct) return true;
    bool ok = true;
    std::uint64_t applied = header_->applied.load();
    std::uint64_t lastSeq = header_->appliedSeq.load();
    std::vector<ChangeRecord> leftovers;
    const std::uint64_t end = Collect(applied, 0, leftovers, SIZE_MAX);
    if (!leftovers.empty()) {
        std::size_t failedAt = 0;
        std::string error;
        {
            std::lock_guard apply(applyMutex_);
            error = sink.Apply(leftovers, failedAt);
        }
        if (error.empty()) {
            spdlog::info("{}: applied {} change(s) an earlier run left in {}", logName_, leftovers.size(),
                         file_.string());
            lastSeq = leftovers.back().seq;
            applied = end;
            header_->applied.store(applied);
            header_->appliedSeq.store(lastSeq);
        } else {
            NoteFailure(leftovers[failedAt].kind, leftovers[failedAt].key, error);
            lastSeq = leftovers.back().seq;
            ok = false;
        }
    }
    applied_.store(applied);
    written_ = end;
    nextSeq_ = lastSeq + 1;
    return ok;
}

void ChangeLog::ScanOnly() {
    if (mode_ == Mode::Direct) return;
    std::vector<ChangeRecord> leftovers;
    const std::uint64_t applied = header_->applied.load();
    written_ = Collect(applied, 0, leftovers, SIZE_MAX);
    applied_.store(applied);
    nextSeq_ = (leftovers.empty() ? header_->appliedSeq.load() : leftovers.back().seq) + 1;
}

void ChangeLog::ForEachPending(const std::function<void(const ChangeRecord&)>& fn) const {
    if (mode_ == Mode::Direct || worker_.joinable()) return;
    std::vector<ChangeRecord> pending;
    Collect(applied_.load(), written_.load(), pending, SIZE_MAX);
    for (const auto& r : pending) fn(r);
}

void ChangeLog::StartWorker() {
    if (mode_ == Mode::Mapped && sink_ && !worker_.joinable()) worker_ = std::thread([this] { Run(); });
}

ChangeLog::~ChangeLog() {
    if (worker_.joinable()) {
        stopping_.store(true);
        WakeWorker();
        worker_.join();
    }
    std::size_t lost = 0;
    {
        // In-memory leftovers: into the file if they fit (the next open applies them), else lost.
        std::lock_guard append(appendMutex_);
        if (mode_ == Mode::Direct && sink_)
            ApplyOwned(overflow_);
        else if (mode_ == Mode::Mapped)
            MoveOverflowLocked(false);
        lost = overflow_.size();
    }
    if (lost > 0)
        spdlog::error("{}: {} change(s) could not be written to {} before closing; they are lost", logName_,
                      lost, storeFile_.string());
    {
        std::lock_guard lock(openLogsMutex());
        std::erase_if(openLogs(), [this](const auto& entry) { return entry.second == this; });
    }
    if (map_) ::munmap(map_, mapSize_);
    if (fd_ >= 0) ::close(fd_);  // releases the lock
}

// ---------------------------------------------------------------------------------------------
// Writing

// The writer's side of the ring: only callers of Append/Flush (under appendMutex_) write records and
// move written_; the worker only reads them and moves applied_. No lock is shared on this path.
bool ChangeLog::TryAppendLocked(std::uint16_t kind, std::string_view key, std::string_view value) {
    const std::size_t size = RecordSize(key.size(), value.size());
    std::uint64_t pos = written_.load(std::memory_order_relaxed);
    const std::uint64_t room = capacity_ - pos % capacity_;
    const std::uint64_t skip = room < size ? room : 0;
    if (pos + skip + size - applied_.load(std::memory_order_acquire) > capacity_) return false;
    const auto stamp = [&](std::uint64_t at, std::uint16_t k, std::string_view kk, std::string_view v) {
        unsigned char* p = ring_ + at % capacity_;
        RecordHeader h{
            0,          k, 0, static_cast<std::uint32_t>(kk.size()), static_cast<std::uint32_t>(v.size()),
            nextSeq_++, at};
        std::memcpy(p, &h, sizeof h);
        if (!kk.empty()) std::memcpy(p + kRecordHeader, kk.data(), kk.size());
        if (!v.empty()) std::memcpy(p + kRecordHeader + kk.size(), v.data(), v.size());
        h.crc = recordCrc(p, kk.size() + v.size());
        std::memcpy(p, &h.crc, sizeof h.crc);
    };
    if (skip >= kRecordHeader) stamp(pos, kPadKind, {}, {});
    pos += skip;
    stamp(pos, kind, key, value);
    written_.store(pos + size, std::memory_order_seq_cst);
    return true;
}

// Wakes the worker now. A plain write never does: the worker wakes on its own short timer, so the
// scheduler never moves it onto the writing thread's core to run beside it (a woken thread tends to be
// placed by its waker, and then shares that core's time with it). Only a full ring, Flush, Nudge and
// closing call this.
void ChangeLog::WakeWorker() {
    { std::lock_guard lock(mutex_); }
    wake_.notify_one();
}

bool ChangeLog::Oversized(const Owned& o) const {
    return RecordSize(o.key.size(), o.value.size()) > capacity_ / 2;
}

// Moves in-memory records into the ring, in order, as far as there is room; a record too large for the
// ring is written through once the ring is drained (when `mayWait`, waiting for that).
void ChangeLog::MoveOverflowLocked(bool mayWait) {
    while (!overflow_.empty()) {
        const Owned& o = overflow_.front();
        if (!Oversized(o)) {
            if (!TryAppendLocked(o.kind, o.key, o.value)) return;
            overflow_.pop_front();
            continue;
        }
        if (!mayWait || !WaitApplied(written_.load(), false)) return;
        std::string error = ApplyOne(o);
        std::lock_guard lock(mutex_);
        if (!error.empty()) {
            NoteFailure(o.kind, o.key, error);
            return;
        }
        NoteSuccess();
        overflow_.pop_front();
    }
}

void ChangeLog::Append(std::uint16_t kind, std::string_view key, std::string_view value) {
    std::lock_guard append(appendMutex_);
    if (mode_ == Mode::Direct) {
        // Earlier failed changes first: the order of changes is the order they are applied in.
        overflow_.push_back(Owned{kind, std::string(key), std::string(value)});
        ApplyOwned(overflow_);
        return;
    }
    const bool oversized = RecordSize(key.size(), value.size()) > capacity_ / 2;
    if (!oversized && overflow_.empty()) {
        for (;;) {
            if (TryAppendLocked(kind, key, value)) return;
            if (failing_.load()) break;
            // Full while the worker is applying: it frees room batch by batch.
            const std::uint64_t seen = applied_.load();
            WakeWorker();
            std::unique_lock lock(mutex_);
            progress_.wait_for(lock, std::chrono::milliseconds(50),
                               [&] { return applied_.load() != seen || failing_.load(); });
        }
        if (!overflowLogged_.exchange(true))
            spdlog::error(
                "{}: the change log is full while {} cannot be written; newer changes are kept in memory "
                "until it can",
                logName_, storeFile_.string());
    }
    // Kept in memory, in order, behind a full ring or earlier kept records, and moved into the ring as soon
    // as there is room. A record too large for the ring is written through: acknowledged once it is in the
    // database.
    overflow_.push_back(Owned{kind, std::string(key), std::string(value)});
    MoveOverflowLocked(oversized);
    WakeWorker();
}

// Waits until the worker applied up to `target`; false when it is failing (after one more attempt when
// it was failing already, if `retry`).
bool ChangeLog::WaitApplied(std::uint64_t target, bool retry) {
    if (applied_.load() >= target) return true;
    std::unique_lock lock(mutex_);
    const std::uint64_t attemptsBefore = attempts_;
    const bool wasFailing = failing_.load();
    if (retry) nudged_.store(true);
    lock.unlock();
    WakeWorker();
    lock.lock();
    progress_.wait(lock, [&] {
        if (applied_.load() >= target || stopping_.load()) return true;
        return failing_.load() && (!wasFailing || !retry || attempts_ > attemptsBefore);
    });
    return applied_.load() >= target;
}

bool ChangeLog::Flush() {
    std::lock_guard append(appendMutex_);
    if (mode_ == Mode::Direct) return ApplyOwned(overflow_);
    // Records kept in memory go into the ring as the worker makes room, until none is left.
    for (;;) {
        if (!WaitApplied(written_.load(), true)) return false;
        if (overflow_.empty()) return true;
        const std::size_t kept = overflow_.size();
        MoveOverflowLocked(true);
        if (overflow_.size() == kept) return false;  // a write-through that failed
    }
}

void ChangeLog::Nudge() {
    if (mode_ == Mode::Direct) {
        std::lock_guard append(appendMutex_);
        ApplyOwned(overflow_);
        std::lock_guard apply(applyMutex_);
        if (sink_) sink_->AfterDrained();
        return;
    }
    {
        std::lock_guard append(appendMutex_);
        MoveOverflowLocked(false);
    }
    nudged_.store(true);
    WakeWorker();
}

std::uint64_t ChangeLog::Backlog() const {
    return written_.load() - applied_.load();
}

std::string ChangeLog::ApplyOne(const Owned& o) {
    const ChangeRecord r{0, o.kind, o.key, o.value};
    std::size_t failedAt = 0;
    std::lock_guard apply(applyMutex_);
    return sink_->Apply(std::span<const ChangeRecord>(&r, 1), failedAt);
}

// Mode::Direct: applies the queued records in order, dropping those stored; false when one failed.
bool ChangeLog::ApplyOwned(std::deque<Owned>& records) {
    while (!records.empty()) {
        if (std::string error = ApplyOne(records.front()); !error.empty()) {
            NoteFailure(records.front().kind, records.front().key, error);
            return false;
        }
        records.pop_front();
        NoteSuccess();
    }
    return true;
}

void ChangeLog::NoteFailure(std::uint16_t kind, std::string_view key, const std::string& error) {
    ++attempts_;
    if (failing_.load()) return;
    failing_.store(true);
    failedWhat_ = sink_->Describe(kind, key, true);
    spdlog::error("{}: could not {} in {}: {}; the change is kept and retried", logName_,
                  sink_->Describe(kind, key, false), storeFile_.string(), error);
}

void ChangeLog::NoteSuccess() {
    ++attempts_;
    if (!failing_.load()) return;
    failing_.store(false);
    overflowLogged_.store(false);
    spdlog::info("{}: {} to {} after an earlier failure", logName_, failedWhat_, storeFile_.string());
}

// ---------------------------------------------------------------------------------------------
// The worker

void ChangeLog::Run() {
    // A batch thread of the lowest weight: it never preempts the thread that woke it, and on a core it has
    // to share with the game's main thread it gets a small part of the time, so the frame keeps its core.
    sched_param batch_param{};
    batch_param.sched_priority = 0;
    ::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &batch_param);
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);

    std::vector<ChangeRecord> batch;
    batch.reserve(kMaxBatch);
    auto retryDelay = kFirstRetry;
    auto idlePoll = kShortestPoll;
    bool drainedHookDue = true;
    for (;;) {
        const auto hasWork = [&] {
            return stopping_.load() || nudged_.load() ||
                   (!failing_.load() && written_.load(std::memory_order_seq_cst) > applied_.load());
        };
        if (!hasWork() && (failing_.load() || !drainedHookDue)) {
            std::unique_lock lock(mutex_);
            if (failing_.load()) {
                wake_.wait_for(lock, retryDelay, hasWork);
            } else {
                // Nothing to do: look again after a short while, longer the longer the log stays quiet.
                wake_.wait_for(lock, idlePoll, hasWork);
                idlePoll = std::min<std::chrono::milliseconds>(idlePoll * 2, kLongestPoll);
            }
        }
        const bool nudged = nudged_.exchange(false);
        const bool stop = stopping_.load();
        if (nudged) drainedHookDue = true;

        const std::uint64_t applied = applied_.load();
        const std::uint64_t written = written_.load(std::memory_order_acquire);
        bool ok = true;
        if (written > applied) {
            // Records between the marks stay put until the applied mark passes them.
            batch.clear();
            const std::uint64_t end = Collect(applied, written, batch, kMaxBatch);
            std::size_t failedAt = 0;
            std::string error;
            if (!batch.empty()) {
                std::lock_guard apply(applyMutex_);
                error = sink_->Apply(batch, failedAt);
            }
            {
                std::lock_guard lock(mutex_);
                if (error.empty()) {
                    header_->applied.store(end, std::memory_order_release);
                    if (!batch.empty())
                        header_->appliedSeq.store(batch.back().seq, std::memory_order_release);
                    applied_.store(end, std::memory_order_seq_cst);
                    NoteSuccess();
                } else {
                    NoteFailure(batch[failedAt].kind, batch[failedAt].key, error);
                    ok = false;
                }
            }
            progress_.notify_all();
            drainedHookDue = true;
            idlePoll = kShortestPoll;
            // Give the core back between batches to a game thread that is waiting for it.
            ::sched_yield();
        }
        if (!ok) {
            retryDelay = std::min<std::chrono::milliseconds>(retryDelay * 2, kLastRetry);
            if (stop) break;
            continue;
        }
        retryDelay = kFirstRetry;
        const bool drained = written_.load() == applied_.load();
        if (drained && drainedHookDue) {
            drainedHookDue = false;
            std::lock_guard apply(applyMutex_);
            sink_->AfterDrained();
        }
        if (stop && drained) break;
    }
}

}  // namespace platform::detail
