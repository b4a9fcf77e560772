// AnalyticsStore
//   1. open: pragmas, schema, session number; an unusable file is moved aside once
//   2. append: one transaction per event, prepared statements, bound values only
#include "platform/sdk/detail/AnalyticsStore.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/prefs/detail/WalCheckpointer.h"

namespace platform::sdk::detail {

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    "  id INTEGER PRIMARY KEY,"
    "  session INTEGER NOT NULL,"
    "  frame INTEGER NOT NULL,"
    "  engine_time REAL NOT NULL,"
    "  name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS event_params ("
    "  event_id INTEGER NOT NULL REFERENCES events(id),"
    "  position INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  text_value TEXT,"
    "  int_value INTEGER,"
    "  real_value REAL,"
    "  PRIMARY KEY (event_id, position)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS events_by_session ON events(session);";
}  // namespace

AnalyticsStore::AnalyticsStore(std::filesystem::path file) : file_(std::move(file)) {
    if (Open()) return;
    Close();
    // A file we cannot use (not a database, a newer schema, damage): keep it for inspection, start afresh.
    std::error_code ec;
    auto aside = file_;
    aside += ".unreadable";
    std::filesystem::rename(file_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        auto companion = file_;
        companion += suffix;
        std::filesystem::remove(companion, ec);
    }
    Debug::LogError(fmt::format("Analytics: {} could not be used; moved to {} and starting a new file",
                                file_.string(), aside.string()));
    if (!Open()) Close();
}

AnalyticsStore::~AnalyticsStore() {
    Close();
}

bool AnalyticsStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    Debug::LogError(fmt::format("Analytics: {} ({})", error ? error : "error", file_.string()));
    sqlite3_free(error);
    return false;
}

bool AnalyticsStore::Open() {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, 100);
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") || !Exec(kSchema))
        return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT COALESCE(MAX(session), 0) + 1 FROM events", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    if (sqlite3_step(stmt) == SQLITE_ROW) session_ = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    if (!Prepare()) return false;
    // No event write waits for a checkpoint: they run on the checkpointer's thread.
    checkpointer_ = std::make_unique<platform::detail::WalCheckpointer>(db_, file_, "Analytics");
    return true;
}

bool AnalyticsStore::Prepare() {
    const auto prep = [this](const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK)
            return true;
        Debug::LogError(fmt::format("Analytics: cannot prepare a statement: {}", sqlite3_errmsg(db_)));
        return false;
    };
    return prep("BEGIN", &begin_) && prep("COMMIT", &commit_) && prep("ROLLBACK", &rollback_) &&
           prep("INSERT INTO events(session, frame, engine_time, name) VALUES (?1, ?2, ?3, ?4)",
                &insertEvent_) &&
           prep(
               "INSERT INTO event_params(event_id, position, name, text_value, int_value, real_value) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
               &insertParam_);
}

void AnalyticsStore::Close() {
    checkpointer_.reset();  // before the connection it hooks into
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &insertEvent_, &insertParam_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool AnalyticsStore::Append(std::string_view name, std::span<const firebase::Parameter* const> parameters,
                            double engineTime, std::int64_t frame) {
    if (!db_) return false;
    const auto run = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    };
    if (!run(begin_)) {
        Debug::LogError(fmt::format("Analytics: cannot start a write: {}", sqlite3_errmsg(db_)));
        return false;
    }
    bool ok = true;
    sqlite3_bind_int64(insertEvent_, 1, session_);
    sqlite3_bind_int64(insertEvent_, 2, frame);
    sqlite3_bind_double(insertEvent_, 3, engineTime);
    sqlite3_bind_text(insertEvent_, 4, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    ok = run(insertEvent_);
    sqlite3_clear_bindings(insertEvent_);
    const sqlite3_int64 eventId = sqlite3_last_insert_rowid(db_);
    for (std::size_t i = 0; ok && i < parameters.size(); ++i) {
        const firebase::Parameter& p = *parameters[i];
        sqlite3_bind_int64(insertParam_, 1, eventId);
        sqlite3_bind_int64(insertParam_, 2, static_cast<sqlite3_int64>(i));
        sqlite3_bind_text(insertParam_, 3, p.Name().data(), static_cast<int>(p.Name().size()), SQLITE_STATIC);
        const auto& v = p.GetValue();
        if (const auto* text = std::get_if<std::string>(&v))
            sqlite3_bind_text(insertParam_, 4, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        else if (const auto* integer = std::get_if<std::int64_t>(&v))
            sqlite3_bind_int64(insertParam_, 5, *integer);
        else
            sqlite3_bind_double(insertParam_, 6, std::get<double>(v));
        ok = run(insertParam_);
        sqlite3_clear_bindings(insertParam_);
    }
    if (ok && run(commit_)) return true;
    Debug::LogError(fmt::format("Analytics: event \"{}\" not stored: {}", name, sqlite3_errmsg(db_)));
    run(rollback_);
    return false;
}

}  // namespace platform::sdk::detail
