#include "platform/prefs/detail/WalCheckpointer.h"

#include <spdlog/spdlog.h>

namespace platform::detail {

namespace {
constexpr int kWorkerBusyTimeoutMs = 2000;  // the worker may wait: nobody is waiting for it
}

WalCheckpointer::WalCheckpointer(sqlite3* db, std::filesystem::path file, std::string logName, int pages)
    : db_(db), file_(std::move(file)), logName_(std::move(logName)), pages_(pages) {
    // Replaces SQLite's own automatic checkpoint, which is a commit hook of the same kind.
    sqlite3_wal_hook(db_, &WalCheckpointer::OnCommit, this);
    worker_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
    sqlite3_wal_hook(db_, nullptr, nullptr);
}

// Runs on the writing thread after each commit: only a flag and a notify, never a wait on the worker.
int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pagesInLog) {
    auto* me = static_cast<WalCheckpointer*>(self);
    if (pagesInLog < me->lastLogPages_) me->lastLogPages_ = 0;  // the log started over
    if (pagesInLog - me->lastLogPages_ >= me->pages_) {
        me->lastLogPages_ = pagesInLog;
        me->Request();
    }
    return SQLITE_OK;
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (!requested_ && !running_) || stopping_; });
}

std::uint64_t WalCheckpointer::completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void WalCheckpointer::Run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        spdlog::warn(
            "{}: could not open {} for background checkpoints ({}); the log is checkpointed when the "
            "file closes",
            logName_, file_.string(), db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        db = nullptr;
    } else {
        sqlite3_busy_timeout(db, kWorkerBusyTimeoutMs);
        // A fresh connection only learns the file is in WAL mode when it first reads it; until then a
        // checkpoint does nothing.
        sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr);
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) break;
        requested_ = false;
        running_ = true;
        lock.unlock();
        // PASSIVE: copies what it can without waiting for the writer or for readers.
        const int rc =
            db ? sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr)
               : SQLITE_OK;
        const int primary = rc & 0xff;
        if (rc != SQLITE_OK && primary != SQLITE_BUSY && primary != SQLITE_LOCKED)
            spdlog::warn("{}: background checkpoint of {} failed: {}", logName_, file_.string(),
                         sqlite3_errmsg(db));
        lock.lock();
        running_ = false;
        ++completed_;
        idle_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
    lock.unlock();
    sqlite3_close_v2(db);
}

}  // namespace platform::detail
