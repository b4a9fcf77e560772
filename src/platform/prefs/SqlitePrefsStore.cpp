// SqlitePrefsStore
//   1. helpers: SQLite errors, moving an unusable file aside
//   2. the applier: how change-log records become rows (on the change log's worker thread)
//   3. open: verify (integrity, schema) -> WAL, statements -> replay the change log -> load
//   4. reads and writes: memory first, then one record into the change log
#include "platform/prefs/SqlitePrefsStore.h"

#include "platform/prefs/detail/ChangeLog.h"
#include "platform/prefs/detail/WalCheckpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <system_error>

#include <spdlog/spdlog.h>

namespace platform {

namespace {

constexpr int kSchemaVersion = 1;
// Long enough to ride out another process's short write, short enough not to stall a frame badly.
constexpr int kBusyTimeoutMs = 100;

const char* const kTypeInt = "int";
const char* const kTypeFloat = "float";
const char* const kTypeString = "string";

bool isLockError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string errorText(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return std::string(msg ? msg : "unknown error");
}

std::string columnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

bool pathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
    return std::filesystem::path(p.string() + suffix);
}

// rename(2) that fails with EEXIST instead of replacing the target.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
    if (errno == EEXIST) return EEXIST;
    if (pathExists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves the file and its journal companions to <file>.corrupt-<n>, with the first n that touches
// nothing existing. The -wal file and the change log must go too: left behind they would be replayed into
// the fresh file.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error) {
    for (int n = 1; n < 100000; ++n) {
        const auto aside = withSuffix(file, ".corrupt-" + std::to_string(n));
        if (pathExists(aside) || pathExists(withSuffix(aside, "-wal")) ||
            pathExists(withSuffix(aside, "-shm")) ||
            pathExists(withSuffix(aside, SqlitePrefsStore::kChangeLogSuffix)))
            continue;
        const int rc = renameNoReplace(file, aside);
        if (rc == EEXIST) continue;
        if (rc != 0) {
            error = std::strerror(rc);
            return std::nullopt;
        }
        for (const char* companion : {"-wal", "-shm", SqlitePrefsStore::kChangeLogSuffix}) {
            const auto from = withSuffix(file, companion);
            if (!pathExists(from)) continue;
            if (const int crc = renameNoReplace(from, withSuffix(aside, companion)); crc != 0) {
                error = "moved the file to " + aside.string() + " but not its " + companion +
                        " file: " + std::strerror(crc);
                return std::nullopt;
            }
        }
        return aside;
    }
    error = "no free name to move it to";
    return std::nullopt;
}

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }
    sqlite3_stmt* get() const { return stmt_; }
    std::string Error(int rc) const { return errorText(db_, rc); }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Binds text without copying; an empty view may have no data pointer, which SQLite would store as NULL.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// Runs a statement that returns no rows (or whose rows are not needed).
int execute(sqlite3* db, const char* sql) {
    Statement stmt(db, sql);
    int rc;
    while ((rc = stmt.Step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Empty when the row is well formed; else why it is not.
std::string decodeValue(sqlite3_stmt* stmt, const std::string& type, PrefValue& out) {
    const int col = 2;
    const int storage = sqlite3_column_type(stmt, col);
    if (type == kTypeInt) {
        if (storage != SQLITE_INTEGER) return "an int that is not an integer";
        const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return "an int out of the 32-bit range";
        out = static_cast<std::int32_t>(v);
        return {};
    }
    if (type == kTypeFloat) {
        // SQLite stores a bound NaN as NULL.
        if (storage == SQLITE_NULL) {
            out = std::numeric_limits<float>::quiet_NaN();
            return {};
        }
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return "a float that is not a number";
        const double v = sqlite3_column_double(stmt, col);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return "a float out of range";
        out = static_cast<float>(v);
        return {};
    }
    if (type == kTypeString) {
        if (storage != SQLITE_TEXT) return "a string that is not text";
        out = columnText(stmt, col);
        return {};
    }
    return "an unknown type \"" + type + "\"";
}

enum RecordKind : std::uint16_t { kSet = 1, kDelete = 2, kClear = 3 };

// A value in a change record: a type letter, then the int or float's 4 bytes or the string's bytes.
// Written into `out`, whose capacity is kept from write to write.
std::string_view encodeValue(const PrefValue& value, std::string& out) {
    out.clear();
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        out += 'i';
        out.append(reinterpret_cast<const char*>(i), 4);
    } else if (const auto* f = std::get_if<float>(&value)) {
        out += 'f';
        out.append(reinterpret_cast<const char*>(f), 4);
    } else {
        out += 's';
        out += std::get<std::string>(value);
    }
    return out;
}

bool decodeRecordValue(std::string_view bytes, PrefValue& out) {
    if (bytes.empty()) return false;
    const char type = bytes[0];
    bytes.remove_prefix(1);
    if (type == 's') {
        out = std::string(bytes);
        return true;
    }
    if (bytes.size() != 4) return false;
    if (type == 'i') {
        std::int32_t i;
        std::memcpy(&i, bytes.data(), 4);
        out = i;
        return true;
    }
    if (type == 'f') {
        float f;
        std::memcpy(&f, bytes.data(), 4);
        out = f;
        return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The applier

class SqlitePrefsStore::Applier final : public detail::ChangeSink {
  public:
    explicit Applier(SqlitePrefsStore& store) : store_(store) {}

    // One transaction per batch: a batch of a hundred changes costs about what one costs.
    std::string Apply(std::span<const detail::ChangeRecord> records, std::size_t& failedAt) override {
        failedAt = 0;
        sqlite3* db = store_.db_;
        if (const int rc = Run(store_.begin_); rc != SQLITE_DONE) return errorText(db, rc);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const auto& r = records[i];
            std::string error;
            if (r.kind == kSet) {
                PrefValue value;
                if (!decodeRecordValue(r.value, value)) {
                    spdlog::warn("prefs: ignoring a change of \"{}\" in {}'s change log that cannot be read",
                                 r.key, store_.path_.string());
                    continue;
                }
                error = store_.WriteRow(r.key, value);
            } else if (r.kind == kDelete) {
                error = store_.DeleteRow(r.key);
            } else if (r.kind == kClear) {
                const int rc = Run(store_.clear_);
                if (rc != SQLITE_DONE) error = errorText(db, rc);
            } else {
                spdlog::warn("prefs: ignoring a change of an unknown kind ({}) in {}'s change log", r.kind,
                             store_.path_.string());
                continue;
            }
            if (!error.empty()) {
                failedAt = i;
                Run(store_.rollback_);
                return error;
            }
        }
        if (const int rc = Run(store_.commit_); rc != SQLITE_DONE) {
            std::string error = errorText(db, rc);
            if (sqlite3_get_autocommit(db) == 0) Run(store_.rollback_);
            return error;
        }
        return {};
    }

    std::string Describe(std::uint16_t kind, std::string_view key, bool done) const override {
        if (kind == kClear) return done ? "deleted all preferences" : "delete all preferences";
        const char* verb = kind == kDelete ? (done ? "deleted" : "delete") : (done ? "saved" : "save");
        return std::string(verb) + " \"" + std::string(key) + "\"";
    }

    void AfterDrained() override {
        if (store_.checkpointer_) store_.checkpointer_->Maintain(saveAsked_.exchange(false));
    }

    std::atomic<bool> saveAsked_{false};

  private:
    static int Run(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc;
    }

    SqlitePrefsStore& store_;
};

// ---------------------------------------------------------------------------------------------
// Open

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file) : path_(std::move(file)) {
    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::ReadOnly) {
        spdlog::error(
            "prefs: {} cannot be written ({}); progress cannot be saved this run, preferences are kept in "
            "memory",
            path_.string(), reason);
        Close();
        return;
    }
    if (result == OpenResult::Locked) {
        spdlog::error(
            "prefs: {} is locked by another process ({}); preferences are kept in memory only for "
            "this run",
            path_.string(), reason);
        Close();
        return;
    }
    if (result == OpenResult::Unusable) {
        Close();
        values_.clear();
        if (!pathExists(path_)) {
            spdlog::error("prefs: could not create {} ({}); preferences are kept in memory only for this run",
                          path_.string(), reason);
            return;
        }
        std::string moveError;
        movedAside_ = moveAside(path_, moveError);
        if (!movedAside_) {
            spdlog::error(
                "prefs: {} cannot be used ({}) and could not be moved aside ({}); preferences are "
                "kept in memory only for this run",
                path_.string(), reason, moveError);
            return;
        }
        spdlog::error(
            "prefs: {} cannot be used ({}); moved it aside to {} and started with empty preferences",
            path_.string(), reason, movedAside_->string());
        if (TryOpen(reason) != OpenResult::Ok) {
            spdlog::error(
                "prefs: could not create a fresh {} ({}); preferences are kept in memory only for "
                "this run",
                path_.string(), reason);
            Close();
            values_.clear();
        }
    }
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::TryOpen(std::string& reason) {
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = "cannot open it: " + errorText(db_, rc);
        return OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Until the file is known to be good, closing must not checkpoint into it: a file that gets moved
    // aside is kept exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool needsSchema = false;
    OpenResult result = Verify(reason, needsSchema);
    // SQLite falls back to reading a file it may not write (permissions, a read-only mount) without a
    // word; every later write would fail. Found here, the run keeps the loaded values in memory.
    if (result == OpenResult::Ok && sqlite3_db_readonly(db_, "main") == 1) {
        if (!needsSchema) result = Load(reason);
        if (result != OpenResult::Ok) return result;
        // Changes a killed run left in the change log are newer than the file: served from memory, and
        // left in the log for a run that can write the file.
        const auto logFile = withSuffix(path_, kChangeLogSuffix);
        if (pathExists(logFile)) {
            detail::ChangeLog leftovers(logFile, path_, "prefs");
            leftovers.ScanOnly();
            leftovers.ForEachPending([this](const detail::ChangeRecord& r) { ApplyInMemory(r); });
        }
        reason = "it is read-only";
        return OpenResult::ReadOnly;
    }
    if (result == OpenResult::Ok) result = Prepare(reason, needsSchema);
    bool replayed = false;
    if (result == OpenResult::Ok) result = OpenChangeLog(replayed);
    if (result == OpenResult::Ok) result = Load(reason);
    // Changes the file could not take now (it is locked): still the newest values, served from memory
    // while the worker retries.
    if (result == OpenResult::Ok && !replayed)
        changeLog_->ForEachPending([this](const detail::ChangeRecord& r) { ApplyInMemory(r); });
    if (result == OpenResult::Ok) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        changeLog_->StartWorker();
    }
    return result;
}

// Opens the change log and applies what an earlier run left in it, so the values loaded next are the
// newest. A log held by another process is left alone: its owner applies it.
SqlitePrefsStore::OpenResult SqlitePrefsStore::OpenChangeLog(bool& replayed) {
    applier_ = std::make_unique<Applier>(*this);
    changeLog_ = std::make_unique<detail::ChangeLog>(withSuffix(path_, kChangeLogSuffix), path_, "prefs");
    // With the log, checkpoints run on its worker once it is drained; without it (writes straight to the
    // file) SQLite's own automatic checkpoint stays.
    if (changeLog_->mode() == detail::ChangeLog::Mode::Mapped)
        checkpointer_ = std::make_unique<detail::WalCheckpointer>(db_, path_, "prefs");
    replayed = changeLog_->Replay(*applier_);
    return OpenResult::Ok;
}

void SqlitePrefsStore::ApplyInMemory(const detail::ChangeRecord& r) {
    if (r.kind == kClear) {
        values_.clear();
    } else if (r.kind == kDelete) {
        if (auto it = values_.find(r.key); it != values_.end()) values_.erase(it);
    } else if (PrefValue value; r.kind == kSet && decodeRecordValue(r.value, value)) {
        values_.insert_or_assign(std::string(r.key), std::move(value));
    }
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Verify(std::string& reason, bool& needsSchema) {
    auto fail = [&](int rc, const std::string& what) {
        reason = what + errorText(db_, rc);
        return isLockError(rc) ? OpenResult::Locked : OpenResult::Unusable;
    };

    {
        Statement check(db_, "PRAGMA integrity_check(1)");
        const int rc = check.Step();
        if (rc != SQLITE_ROW) return fail(rc, "cannot read it: ");
        std::string verdict = columnText(check.get(), 0);
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        if (verdict != "ok") {
            reason = "it failed its integrity check: " + verdict;
            return OpenResult::Unusable;
        }
    }

    int version = 0;
    {
        Statement stmt(db_, "PRAGMA user_version");
        const int rc = stmt.Step();
        if (rc != SQLITE_ROW) return fail(rc, "cannot read its version: ");
        version = sqlite3_column_int(stmt.get(), 0);
    }

    bool hasTable = false;
    int otherObjects = 0;
    {
        Statement stmt(db_,
                       "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        int rc;
        while ((rc = stmt.Step()) == SQLITE_ROW) {
            if (columnText(stmt.get(), 0) == "table" && columnText(stmt.get(), 1) == "prefs")
                hasTable = true;
            else
                ++otherObjects;
        }
        if (rc != SQLITE_DONE) return fail(rc, "cannot read its schema: ");
    }

    if (!hasTable) {
        if (otherObjects > 0 || version != 0) {
            reason = "it is a database without a prefs table";
            return OpenResult::Unusable;
        }
        needsSchema = true;
        return OpenResult::Ok;
    }
    if (version > kSchemaVersion) {
        reason = "it was written in a newer format (version " + std::to_string(version) + ")";
        return OpenResult::Unusable;
    }

    // Exactly (key TEXT PRIMARY KEY, type, value), in that order.
    Statement info(db_, "PRAGMA table_info(prefs)");
    const char* const expected[] = {"key", "type", "value"};
    int columns = 0;
    bool shapeOk = true;
    int rc;
    while ((rc = info.Step()) == SQLITE_ROW) {
        const std::string name = columnText(info.get(), 1);
        const int pk = sqlite3_column_int(info.get(), 5);
        if (columns >= 3 || name != expected[columns] || (pk == 1) != (columns == 0)) shapeOk = false;
        ++columns;
    }
    if (rc != SQLITE_DONE) return fail(rc, "cannot read its schema: ");
    if (!shapeOk || columns != 3) {
        reason = "its prefs table has the wrong columns";
        return OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Load(std::string& reason) {
    values_.clear();
    Statement stmt(db_, "SELECT key, type, value FROM prefs");
    int rc;
    while ((rc = stmt.Step()) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt.get(), 0) != SQLITE_TEXT) {
            spdlog::warn("prefs: ignoring a row of {} whose key is not text", path_.string());
            continue;
        }
        std::string key = columnText(stmt.get(), 0);
        const std::string type = columnText(stmt.get(), 1);
        PrefValue value;
        if (std::string why = decodeValue(stmt.get(), type, value); !why.empty()) {
            spdlog::warn("prefs: ignoring the stored value of \"{}\" in {}: {}", key, path_.string(), why);
            continue;
        }
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) {
        reason = "cannot read its values: " + errorText(db_, rc);
        values_.clear();
        return isLockError(rc) ? OpenResult::Locked : OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Prepare(std::string& reason, bool needsSchema) {
    auto fail = [&](int rc, const std::string& what) {
        reason = what + errorText(db_, rc);
        return isLockError(rc) ? OpenResult::Locked : OpenResult::Unusable;
    };

    {
        Statement mode(db_, "PRAGMA journal_mode = WAL");
        const int rc = mode.Step();
        if (rc != SQLITE_ROW) return fail(rc, "cannot switch it to WAL: ");
        if (const std::string got = columnText(mode.get(), 0); got != "wal")
            spdlog::warn("prefs: {} stays in journal mode \"{}\"; writes are slower", path_.string(), got);
    }
    // With WAL, NORMAL keeps every commit across an application crash and costs no fsync per write.
    if (const int rc = execute(db_, "PRAGMA synchronous = NORMAL"); rc != SQLITE_OK)
        return fail(rc, "cannot set its sync mode: ");
    if (needsSchema) {
        if (int rc = execute(db_,
                             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                             "WITHOUT ROWID");
            rc != SQLITE_OK)
            return fail(rc, "cannot create its table: ");
        const std::string version = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
        if (int rc = execute(db_, version.c_str()); rc != SQLITE_OK)
            return fail(rc, "cannot set its version: ");
    }

    struct {
        sqlite3_stmt** slot;
        const char* sql;
    } const statements[] = {
        {&upsert_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&clear_, "DELETE FROM prefs"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& s : statements) {
        if (int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
            rc != SQLITE_OK)
            return fail(rc, "cannot prepare its statements: ");
    }
    return OpenResult::Ok;
}

void SqlitePrefsStore::Close() {
    changeLog_.reset();  // stops the worker, which applies what it can; the rest stays in the log file
    applier_.reset();
    checkpointer_.reset();  // before the connection it hooks into
    for (sqlite3_stmt** stmt : {&upsert_, &delete_, &clear_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Reads and writes

const PrefValue* SqlitePrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SqlitePrefsStore::Set(std::string_view key, PrefValue value) {
    if (!Assign(values_, key, std::move(value)) || !changeLog_) return;
    Log(kSet, key, &values_.find(key)->second);
}

bool SqlitePrefsStore::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    if (changeLog_) Log(kDelete, key, nullptr);
    return true;
}

void SqlitePrefsStore::DeleteAll() {
    values_.clear();
    if (changeLog_) Log(kClear, {}, nullptr);
}

void SqlitePrefsStore::Save() {
    if (!changeLog_) return;
    // Under synchronous=NORMAL a checkpoint is what makes the latest commits survive a power cut too; it
    // runs on the worker, so Save never stalls a frame.
    applier_->saveAsked_ = true;
    changeLog_->Nudge();
}

bool SqlitePrefsStore::Flush() {
    return !changeLog_ || changeLog_->Flush();
}

void SqlitePrefsStore::Log(std::uint16_t kind, std::string_view key, const PrefValue* value) {
    changeLog_->Append(kind, key, value ? encodeValue(*value, scratch_) : std::string_view());
}

std::string SqlitePrefsStore::WriteRow(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* stmt = upsert_;
    sqlite3_reset(stmt);
    bindText(stmt, 1, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        bindText(stmt, 2, kTypeInt);
        sqlite3_bind_int(stmt, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        bindText(stmt, 2, kTypeFloat);
        sqlite3_bind_double(stmt, 3, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        bindText(stmt, 2, kTypeString);
        bindText(stmt, 3, s);
    }
    const int rc = sqlite3_step(stmt);
    std::string error = rc == SQLITE_DONE ? std::string() : errorText(db_, rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return error;
}

std::string SqlitePrefsStore::DeleteRow(std::string_view key) {
    sqlite3_stmt* stmt = delete_;
    sqlite3_reset(stmt);
    bindText(stmt, 1, key);
    const int rc = sqlite3_step(stmt);
    std::string error = rc == SQLITE_DONE ? std::string() : errorText(db_, rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return error;
}

}  // namespace platform
