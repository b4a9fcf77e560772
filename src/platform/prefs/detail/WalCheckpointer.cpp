/*
 * Runs a database's WAL checkpoints when its owner asks instead of inside a commit. The commit
 * hook only records how long the log is; Maintain compares that with the last checkpoint and runs
 * one when enough has piled up. Both use plain, unlocked counters, so commits and Maintain belong
 * on one thread.
 */
#include "platform/prefs/detail/WalCheckpointer.h"

#include <spdlog/spdlog.h>

namespace platform::detail {

WalCheckpointer::WalCheckpointer(sqlite3* db, std::filesystem::path file, std::string logName, int pages,
                                 int truncatePages)
    : db_(db),
      file_(std::move(file)),
      logName_(std::move(logName)),
      pages_(pages),
      truncatePages_(truncatePages) {
    // Replaces SQLite's own automatic checkpoint, which is a commit hook of the same kind.
    sqlite3_wal_hook(db_, &WalCheckpointer::OnCommit, this);
}

WalCheckpointer::~WalCheckpointer() {
    // The hook's argument is this object, so it must go first, while the connection is still open.
    sqlite3_wal_hook(db_, nullptr, nullptr);
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pagesInLog) {
    auto* me = static_cast<WalCheckpointer*>(self);
    if (pagesInLog < me->logPages_) me->checkpointed_ = 0;  // the log started over
    me->logPages_ = pagesInLog;
    return SQLITE_OK;
}

void WalCheckpointer::Maintain(bool force) {
    const bool bound = logPages_ >= truncatePages_;
    // With the defaults, 300 pages now and 40 at the last checkpoint make 260, over 256, so one
    // runs.
    if (!bound && !force && logPages_ - checkpointed_ < pages_) return;
    int inLog = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(
        db_, nullptr, bound ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, &inLog, &copied);
    ++completed_;
    const int primary = rc & 0xff;
    if (rc == SQLITE_OK) {
        checkpointed_ = logPages_;
        if (bound) logPages_ = checkpointed_ = 0;
        warned_ = false;
    } else if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED && !warned_) {
        warned_ = true;
        spdlog::warn("{}: checkpoint of {} failed: {}", logName_, file_.string(), sqlite3_errmsg(db_));
    }
}

}  // namespace platform::detail
