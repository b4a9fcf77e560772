#pragma once
// Checkpoints a WAL database on a thread of its own, so no write on the main thread ever waits for one.
//
// SQLite's automatic checkpoint runs inside the commit that crosses its threshold, with an fsync of the
// log and of the file: a stall of milliseconds on the frame that happened to write. This turns it off for
// the given connection and runs the checkpoints from a second connection on a worker thread instead, once
// the log has grown by `pages` since the last one (or when asked).
//
// What survives what, with the file in WAL mode and synchronous=NORMAL: a write is acknowledged once its
// commit is in the log file (written, not yet synced), so a kill of the process loses nothing acknowledged:
// the kernel still writes the log out and the next open replays it. A power cut or an OS crash may lose the
// commits since the last checkpoint (the worker syncs the log before copying it into the file), never the
// file's consistency. Checkpoints keep their own crash safety wherever they run: a killed checkpoint is
// simply done again from the log.
#include <sqlite3.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace platform::detail {

class WalCheckpointer {
  public:
    static constexpr int kDefaultPages = 256;

    // db is the writing connection (used only to install the commit hook); file is its database file.
    // logName names the store in log lines ("prefs", "analytics").
    WalCheckpointer(sqlite3* db, std::filesystem::path file, std::string logName, int pages = kDefaultPages);
    // Stops the worker after the checkpoint it may be running; the writing connection still checkpoints
    // when it closes.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint soon, without waiting for it.
    void Request();
    // Waits until the checkpoints asked for so far are done (tests, and moments that may wait).
    void WaitIdle();
    // Checkpoints the worker ran, for tests.
    std::uint64_t completed() const;

  private:
    static int OnCommit(void* self, sqlite3* db, const char* name, int pagesInLog);
    void Run();

    sqlite3* db_;
    std::filesystem::path file_;
    std::string logName_;
    int pages_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool requested_ = false;
    bool running_ = false;
    bool stopping_ = false;
    std::uint64_t completed_ = 0;
    int lastLogPages_ = 0;  // log size at the last request, read and written on the writing thread only
    std::thread worker_;
};

}  // namespace platform::detail
