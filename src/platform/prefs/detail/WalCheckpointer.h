#pragma once
// Checkpoints a WAL database from the thread that writes it (the change log's worker), so no write on the
// main thread ever waits for one, and keeps the log file bounded under a steady stream of writes.
//
// SQLite's automatic checkpoint runs inside the commit that crosses its threshold; this turns it off for
// the given connection and lets the worker run it once the change log is drained: a PASSIVE checkpoint
// once the log has grown by `pages` since the last one, and a TRUNCATE checkpoint (waiting for readers,
// resetting the log file to empty) once the log holds `truncatePages` or more, which a reader holding an
// old snapshot can otherwise make grow without end.
//
// With the file in WAL mode and synchronous=NORMAL, a commit is in the log file (written, not synced): a
// kill of the process loses nothing committed. A power cut or an OS crash may lose the commits since the
// last checkpoint (a checkpoint syncs the log before copying it into the file), never the file's
// consistency. A killed checkpoint is simply done again from the log.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::detail {

class WalCheckpointer {
  public:
    static constexpr int kDefaultPages = 256;
    static constexpr int kTruncatePages = 4096;

    // db is the writing connection; file is its database file; logName names the store in log lines.
    WalCheckpointer(sqlite3* db, std::filesystem::path file, std::string logName, int pages = kDefaultPages,
                    int truncatePages = kTruncatePages);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Runs the checkpoint that is due, if any; with force, a PASSIVE one even when not due (Save).
    // Call on the writing connection's thread, between transactions.
    void Maintain(bool force = false);
    // Checkpoints run so far, and pages in the log after the last commit, for tests.
    std::uint64_t completed() const { return completed_; }
    int logPages() const { return logPages_; }

  private:
    static int OnCommit(void* self, sqlite3* db, const char* name, int pagesInLog);

    sqlite3* db_;
    std::filesystem::path file_;
    std::string logName_;
    int pages_, truncatePages_;
    int logPages_ = 0;      // pages in the log after the last commit
    int checkpointed_ = 0;  // log size at the last checkpoint
    std::uint64_t completed_ = 0;
    bool warned_ = false;
};

}  // namespace platform::detail
