#pragma once
// The SQLite file behind the simulated Analytics: one row per event, one row per parameter, in WAL mode
// (synchronous=NORMAL). An event is copied into a memory-mapped change log beside the file
// (<file>-changes, platform::detail::ChangeLog) and Append returns: it survives a kill of the process from
// then on, and no event write enters SQLite on the calling thread. The log's worker writes the events to
// the file in batches (one transaction per batch) and runs the checkpoints. Event ids are given here, in
// logging order, so a replayed event is recognised and never stored twice.
// Readers of the file that must see every event so far call Flush first (AnalyticsLog does).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/firebase/Parameter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::detail {
class ChangeLog;
class WalCheckpointer;
}  // namespace platform::detail

namespace platform::sdk::detail {

class AnalyticsStore {
  public:
    static constexpr const char* kChangeLogSuffix = "-changes";
    // Room for a burst of about 30,000 ad impression events before a write waits for the worker.
    static constexpr std::size_t kChangeLogBytes = std::size_t{8} << 20;

    // Opens (creating) the file; an unusable file is moved aside once and a fresh one made. Check Ok().
    explicit AnalyticsStore(std::filesystem::path file);
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    bool Ok() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }
    std::int64_t Session() const { return session_; }
    // Stores an already validated event (the parameters are copied). False when the store is not open.
    bool Append(std::string_view name, std::span<const firebase::Parameter* const> parameters,
                double engineTime, std::int64_t frame);
    // Waits until every event appended so far is in the file. False when the file cannot be written now
    // (the events stay queued and are retried).
    bool Flush();

    // Before reading `file` directly: flushes the store of this process that writes it, or applies the
    // events a run that ended (killed) left in its change log. Another live process's log is left alone.
    static void PrepareForReading(const std::filesystem::path& file);

  private:
    class Applier;
    struct ReplayOnly {};
    AnalyticsStore(std::filesystem::path file, ReplayOnly);

    bool Open();
    void Close();
    bool Exec(const char* sql);
    bool Prepare();
    std::int64_t QueryInt(const char* sql);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* insertEvent_ = nullptr;
    sqlite3_stmt* insertParam_ = nullptr;
    sqlite3_stmt* findEvent_ = nullptr;
    std::int64_t session_ = 0;
    std::int64_t nextId_ = 1;  // 0 in records: SQLite picks (the log belongs to another process)
    std::string scratch_;      // the record being encoded
    std::unique_ptr<platform::detail::WalCheckpointer> checkpointer_;
    std::unique_ptr<Applier> applier_;
    std::unique_ptr<platform::detail::ChangeLog> changeLog_;

    // The stores open in this process, for PrepareForReading.
    static std::mutex openMutex_;
    static std::vector<AnalyticsStore*> open_;
};

}  // namespace platform::sdk::detail
