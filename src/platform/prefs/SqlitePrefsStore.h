#pragma once
// Preferences kept in one SQLite file: every value is loaded at open and served from memory (memory is
// always the newest state), and every change is copied into a memory-mapped change log beside the file
// (<file>-changes) before the call returns, so a crash or a kill of the process loses nothing that was
// set; a worker thread applies the changes to the file and runs its checkpoints (detail/ChangeLog.h,
// detail/WalCheckpointer.h). No write on the calling thread enters SQLite. Changes an earlier run left in
// the change log are applied at open, before the values are read.
// A file that cannot be used is moved aside (never deleted) and the store starts empty; when not even
// a fresh file can be made, the store keeps working in memory for the run. So does a file that can be
// read but not written (its values are loaded, nothing is ever written to it).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

namespace detail {
class ChangeLog;
struct ChangeRecord;
class WalCheckpointer;
}  // namespace detail

class SqlitePrefsStore final : public PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";
    static constexpr const char* kChangeLogSuffix = "-changes";

    explicit SqlitePrefsStore(std::filesystem::path file);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // The store's file inside a data folder.
    static std::filesystem::path PathIn(const std::filesystem::path& dataDir) { return dataDir / kFileName; }

    const PrefValue* Find(std::string_view key) const override;
    void Set(std::string_view key, PrefValue value) override;
    bool Delete(std::string_view key) override;
    void DeleteAll() override;
    // Asks the worker to retry anything it failed to store and to checkpoint the log into the file; does
    // not wait (every change is already safe from a kill of the process when its call returned).
    void Save() override;
    // Waits until every change so far is in the database file (readers of the file, tests). False when the
    // file cannot be written now: the changes stay queued, are retried, and are kept in memory.
    bool Flush();
    std::size_t Count() const override { return values_.size(); }

    const std::filesystem::path& path() const { return path_; }
    // False when the store fell back to memory only.
    bool IsPersistent() const { return db_ != nullptr; }
    // The change log in front of the file (null when the store is memory only).
    const detail::ChangeLog* changeLog() const { return changeLog_.get(); }
    // Where an unusable file was moved at open, if one was.
    const std::optional<std::filesystem::path>& movedAsidePath() const { return movedAside_; }

  private:
    enum class OpenResult { Ok, Unusable, Locked, ReadOnly };

    OpenResult TryOpen(std::string& reason);
    OpenResult Verify(std::string& reason, bool& needsSchema);
    OpenResult Load(std::string& reason);
    OpenResult Prepare(std::string& reason, bool needsSchema);
    void Close();

    class Applier;
    OpenResult OpenChangeLog(bool& replayed);
    void ApplyInMemory(const detail::ChangeRecord& record);
    void Log(std::uint16_t kind, std::string_view key, const PrefValue* value);

    // Empty on success, else SQLite's message. Used by the applier only (the worker's thread).
    std::string WriteRow(std::string_view key, const PrefValue& value);
    std::string DeleteRow(std::string_view key);

    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    Table values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::unique_ptr<detail::WalCheckpointer> checkpointer_;
    std::unique_ptr<Applier> applier_;
    std::unique_ptr<detail::ChangeLog> changeLog_;
    std::string scratch_;  // the record value being written
};

}  // namespace platform
