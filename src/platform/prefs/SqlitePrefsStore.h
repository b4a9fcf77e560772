#pragma once
// Preferences kept in one SQLite file: every value is loaded at open and served from memory, and
// every change is committed to the file's log before the call returns, so a crash or a kill of the
// process loses nothing that was set (a power cut may lose the changes since the last checkpoint; see
// detail/WalCheckpointer.h). Checkpoints never run on the calling thread.
// A file that cannot be used is moved aside (never deleted) and the store starts empty; when not even
// a fresh file can be made, the store keeps working in memory for the run. So does a file that can be
// read but not written (its values are loaded, nothing is ever written to it).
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
class WalCheckpointer;
}

class SqlitePrefsStore final : public PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";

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
    // Retries anything an earlier write failed to store, then asks for a checkpoint of the log into the
    // file (on the checkpointer's thread; Save does not wait for it).
    void Save() override;
    std::size_t Count() const override { return values_.size(); }

    const std::filesystem::path& path() const { return path_; }
    // False when the store fell back to memory only.
    bool IsPersistent() const { return db_ != nullptr; }
    // Where an unusable file was moved at open, if one was.
    const std::optional<std::filesystem::path>& movedAsidePath() const { return movedAside_; }

  private:
    enum class OpenResult { Ok, Unusable, Locked, ReadOnly };

    OpenResult TryOpen(std::string& reason);
    OpenResult Verify(std::string& reason, bool& needsSchema);
    OpenResult Load(std::string& reason);
    OpenResult Prepare(std::string& reason, bool needsSchema);
    void Close();

    // Empty on success, else SQLite's message.
    std::string WriteRow(std::string_view key, const PrefValue& value);
    std::string DeleteRow(std::string_view key);
    void PersistChange(std::string_view key);
    bool Flush();
    void ReportFailure(std::string_view what, std::string_view key, const std::string& error);

    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    Table values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    // Keys whose row does not match memory after a failed write, retried at the next write or Save;
    // the flag says whether the failure was already logged.
    KeyedBy<bool> unsaved_;
    bool clearPending_ = false;
    std::unique_ptr<detail::WalCheckpointer> checkpointer_;
};

}  // namespace platform
