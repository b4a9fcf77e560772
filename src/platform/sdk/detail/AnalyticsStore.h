#pragma once
// The SQLite file behind the simulated Analytics: one row per event, one row per parameter, written with
// prepared statements in WAL mode (synchronous=NORMAL), one transaction per event. Checkpoints run on a
// thread of their own (platform::detail::WalCheckpointer): an acknowledged event survives a kill of the
// process, and no event write waits for an fsync.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/sdk/firebase/Parameter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::detail {
class WalCheckpointer;
}

namespace platform::sdk::detail {

class AnalyticsStore {
  public:
    // Opens (creating) the file; an unusable file is moved aside once and a fresh one made. Check Ok().
    explicit AnalyticsStore(std::filesystem::path file);
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    bool Ok() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }
    std::int64_t Session() const { return session_; }
    // Stores an already validated event. False (with a log line) when the write failed.
    bool Append(std::string_view name, std::span<const firebase::Parameter* const> parameters,
                double engineTime, std::int64_t frame);

  private:
    bool Open();
    void Close();
    bool Exec(const char* sql);
    bool Prepare();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* insertEvent_ = nullptr;
    sqlite3_stmt* insertParam_ = nullptr;
    std::int64_t session_ = 0;
    std::unique_ptr<platform::detail::WalCheckpointer> checkpointer_;
};

}  // namespace platform::sdk::detail
