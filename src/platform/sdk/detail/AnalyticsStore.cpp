// AnalyticsStore
//   1. records: how an event is written into the change log and read back
//   2. the applier: events into rows, on the change log's worker thread
//   3. open: pragmas, schema, change log replay, session number and next id; an unusable file is moved
//      aside once
//   4. append: one record into the change log
#include "platform/sdk/detail/AnalyticsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/core/Debug.h"
#include "platform/prefs/detail/ChangeLog.h"
#include "platform/prefs/detail/WalCheckpointer.h"

namespace platform::sdk::detail {

// Guards open_. PrepareForReading holds it through the Flush of a listed store, and the destructor
// takes it before Close, so a store cannot go away while it is being flushed for a reader.
std::mutex AnalyticsStore::openMutex_;
std::vector<AnalyticsStore*> AnalyticsStore::open_;

namespace {
// Runs on each open, hence IF NOT EXISTS. events.id is SQLite's rowid, so inserting NULL there
// lets SQLite pick the id. event_params is keyed by event and position, which keeps the parameters
// in the order they were logged.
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

// This number and the ParamType values are stored in the change log and may be read back by a
// later run, so changing them makes leftover records unreadable or misread.
constexpr std::uint16_t kEventRecord = 1;
enum ParamType : std::uint8_t { kText = 0, kInteger = 1, kReal = 2 };

// ---------------------------------------------------------------------------------------------
// Records: key = event name; value = id, session, frame, engine time, parameter count, then per
// parameter its type, name and value (little-endian, lengths as u32).

template <class T>
void put(std::string& out, const T& v) {
    // Writes the bytes as they lie in memory, so the type of v fixes the field width and
    // Reader::Get must use the same one. An event with one integer parameter "lvl" takes 36 bytes
    // for the fixed fields and 1 + 4 + 3 + 8 = 16 for the parameter, 52 in all.
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void putText(std::string& out, std::string_view text) {
    put(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

// name and text are views into the record's bytes and must not outlive them. Only the value that
// matches type is filled in.
struct DecodedParam {
    ParamType type;
    std::string_view name, text;
    std::int64_t integer = 0;
    double real = 0;
};
struct DecodedEvent {
    std::int64_t id = 0, session = 0, frame = 0;
    double engineTime = 0;
    std::vector<DecodedParam> params;
};

// Consumes the record from the front and checks the remaining size before each read. A failed Text
// may already have consumed its length, so the caller has to give up at the first false.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& v) {
        if (bytes_.size() < sizeof v) return false;
        // Copied rather than cast, because the one-byte types and the texts leave later numbers
        // unaligned.
        std::memcpy(&v, bytes_.data(), sizeof v);
        bytes_.remove_prefix(sizeof v);
        return true;
    }
    bool Text(std::string_view& v) {
        std::uint32_t n = 0;
        // substr would quietly shorten a text that runs past the end, so the length is checked
        // first.
        if (!Get(n) || bytes_.size() < n) return false;
        v = bytes_.substr(0, n);
        bytes_.remove_prefix(n);
        return true;
    }
    bool Done() const { return bytes_.empty(); }

  private:
    std::string_view bytes_;
};

bool decodeEvent(std::string_view bytes, DecodedEvent& e) {
    Reader r(bytes);
    std::uint32_t count = 0;
    if (!r.Get(e.id) || !r.Get(e.session) || !r.Get(e.frame) || !r.Get(e.engineTime) || !r.Get(count))
        return false;
    e.params.clear();
    // count comes from the record, so nothing is reserved from it: a count that is too large ends
    // at the first parameter with no bytes left.
    for (std::uint32_t i = 0; i < count; ++i) {
        DecodedParam p{};
        std::uint8_t type = 0;
        if (!r.Get(type) || !r.Text(p.name)) return false;
        p.type = static_cast<ParamType>(type);
        const bool ok = type == kText      ? r.Text(p.text)
                        : type == kInteger ? r.Get(p.integer)
                        : type == kReal    ? r.Get(p.real)
                                           : false;
        if (!ok) return false;
        e.params.push_back(p);
    }
    // Left-over bytes mean the layout was not the expected one, so the record counts as
    // unreadable.
    return r.Done();
}

// Resets at once so the statement can run again. Bindings survive a reset, which is why callers
// clear them, and the step's own result is returned because that tells SQLITE_ROW and SQLITE_DONE
// apart.
int step(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The applier

class AnalyticsStore::Applier final : public platform::detail::ChangeSink {
  public:
    explicit Applier(AnalyticsStore& store) : store_(store) {}

    std::string Apply(std::span<const platform::detail::ChangeRecord> records,
                      std::size_t& failedAt) override {
        // Stays 0 when BEGIN or COMMIT fails, since no single record is to blame then. Otherwise
        // it is the index of the record that failed, and the whole batch is rolled back with it.
        failedAt = 0;
        sqlite3* db = store_.db_;
        if (step(store_.begin_) != SQLITE_DONE) return sqlite3_errmsg(db);
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (std::string error = Store(records[i]); !error.empty()) {
                failedAt = i;
                step(store_.rollback_);
                return error;
            }
        }
        if (step(store_.commit_) != SQLITE_DONE) {
            // The message is copied before the rollback, which would replace it.
            std::string error = sqlite3_errmsg(db);
            // Some failures make SQLite end the transaction itself, while a busy database leaves
            // it open. An open one must be rolled back, or the next BEGIN fails.
            if (sqlite3_get_autocommit(db) == 0) step(store_.rollback_);
            return error;
        }
        return {};
    }

    std::string Describe(std::uint16_t, std::string_view key, bool done) const override {
        return fmt::format("{} event \"{}\"", done ? "stored" : "store", key);
    }

    void AfterDrained() override {
        if (store_.checkpointer_) store_.checkpointer_->Maintain();
    }

  private:
    // Empty on success (or when the record is skipped), else SQLite's message.
    std::string Store(const platform::detail::ChangeRecord& r) {
        DecodedEvent e;
        // An unreadable record reports success on purpose: an error would roll back the whole
        // batch because of a record that can never be stored.
        if (r.kind != kEventRecord || !decodeEvent(r.value, e)) {
            spdlog::warn("Analytics: ignoring a record in the change log of {} that cannot be read",
                         store_.file_.string());
            return {};
        }
        sqlite3* db = store_.db_;
        sqlite3_stmt* ins = store_.insertEvent_;
        const auto bindEvent = [&](bool withId) {
            if (withId)
                sqlite3_bind_int64(ins, 1, e.id);
            else
                sqlite3_bind_null(ins, 1);
            sqlite3_bind_int64(ins, 2, e.session);
            sqlite3_bind_int64(ins, 3, e.frame);
            sqlite3_bind_double(ins, 4, e.engineTime);
            // SQLITE_STATIC means SQLite keeps the pointer without copying, so the record's bytes
            // must stay valid until the step is over and the bindings are cleared.
            sqlite3_bind_text(ins, 5, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
        };
        // Id 0 marks an event logged without an id of its own, so SQLite assigns one.
        bindEvent(e.id != 0);
        int rc = step(ins);
        // The low byte is the primary result code, so this also matches extended codes: 1555
        // (primary key) & 0xff = 19, SQLITE_CONSTRAINT.
        if ((rc & 0xff) == SQLITE_CONSTRAINT) {
            // The id is taken: by this very event (applied just before a kill, before the applied mark
            // moved) -> done; or by a writer that bypassed the log -> store it under a new id.
            if (IsStored(e, r.key)) {
                sqlite3_clear_bindings(ins);
                return {};
            }
            if (!movedIdLogged_.exchange(true))
                spdlog::warn("Analytics: event ids in {} were taken by another writer; events get new ids",
                             store_.file_.string());
            bindEvent(false);
            rc = step(ins);
        }
        sqlite3_clear_bindings(ins);
        if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
        // Not always e.id, as SQLite may have picked the id above. The parameters must refer to
        // the row that was really inserted.
        const sqlite3_int64 eventId = sqlite3_last_insert_rowid(db);
        sqlite3_stmt* ps = store_.insertParam_;
        for (std::size_t i = 0; i < e.params.size(); ++i) {
            const DecodedParam& p = e.params[i];
            sqlite3_bind_int64(ps, 1, eventId);
            sqlite3_bind_int64(ps, 2, static_cast<sqlite3_int64>(i));
            sqlite3_bind_text(ps, 3, p.name.data(), static_cast<int>(p.name.size()), SQLITE_STATIC);
            // Binds one of the three value columns; the other two stay NULL because the bindings
            // are cleared after each parameter. Without that, an integer following a text would be
            // stored with the earlier text as well.
            if (p.type == kText)
                sqlite3_bind_text(ps, 4, p.text.data(), static_cast<int>(p.text.size()), SQLITE_STATIC);
            else if (p.type == kInteger)
                sqlite3_bind_int64(ps, 5, p.integer);
            else
                sqlite3_bind_double(ps, 6, p.real);
            rc = step(ps);
            sqlite3_clear_bindings(ps);
            if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
        }
        return {};
    }

    // Decides whether the row holding this id is the same event, by session, frame and name.
    // Engine time and parameters are not compared.
    bool IsStored(const DecodedEvent& e, std::string_view name) {
        sqlite3_stmt* s = store_.findEvent_;
        sqlite3_bind_int64(s, 1, e.id);
        bool same = false;
        // Calls sqlite3_step directly, because the step helper resets the statement and the column
        // values would be gone before they are compared.
        if (sqlite3_step(s) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            same = sqlite3_column_int64(s, 0) == e.session && sqlite3_column_int64(s, 1) == e.frame && text &&
                   std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 2))) == name;
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return same;
    }

    AnalyticsStore& store_;
    std::atomic<bool> movedIdLogged_{false};
};

// ---------------------------------------------------------------------------------------------
// Open

AnalyticsStore::AnalyticsStore(std::filesystem::path file) : file_(std::move(file)) {
    // A failed Open may leave a connection, statements or the change log behind. Close releases
    // them before the file is renamed.
    if (!Open()) {
        Close();
        // A file we cannot use (not a database, a newer schema, damage): keep it for inspection, start
        // afresh. The change log stays: its events go into the fresh file.
        std::error_code ec;
        auto aside = file_;
        aside += ".unreadable";
        std::filesystem::rename(file_, aside, ec);
        // These belong to the file that was moved aside; SQLite must not find them beside the new
        // database of the same name.
        for (const char* suffix : {"-wal", "-shm"}) {
            auto companion = file_;
            companion += suffix;
            std::filesystem::remove(companion, ec);
        }
        Debug::LogError(fmt::format("Analytics: {} could not be used; moved to {} and starting a new file",
                                    file_.string(), aside.string()));
        // After a second failure db_ is null, so Ok and Append return false and the store is not
        // listed in open_.
        if (!Open()) Close();
    }
    if (db_) {
        std::lock_guard lock(openMutex_);
        open_.push_back(this);
    }
}

// Used just to apply leftovers: a failure does not move the file aside, and the store is never
// listed in open_.
AnalyticsStore::AnalyticsStore(std::filesystem::path file, ReplayOnly) : file_(std::move(file)) {
    if (!Open()) Close();
}

AnalyticsStore::~AnalyticsStore() {
    {
        std::lock_guard lock(openMutex_);
        std::erase(open_, this);
    }
    Close();
}

bool AnalyticsStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    Debug::LogError(fmt::format("Analytics: {} ({})", error ? error : "error", file_.string()));
    sqlite3_free(error);
    return false;
}

// Returns -1 when the query fails or gives no row. Open relies on that being outside the range of
// its session and id queries.
std::int64_t AnalyticsStore::QueryInt(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

bool AnalyticsStore::Open() {
    // NOMUTEX leaves it to this class that no two threads use the connection at once. Hence Open
    // finishes its own queries before StartWorker, and Append touches no SQLite call. The handle
    // may be set even when opening fails, so Close is still needed.
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, 100);
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") || !Exec(kSchema))
        return false;
    // Also catches a file whose tables already exist with other columns: the schema step accepts
    // them, but the inserts cannot be prepared.
    if (!Prepare()) return false;

    // Events an earlier run left in the change log go in first: they belong to earlier sessions.
    applier_ = std::make_unique<Applier>(*this);
    auto logFile = file_;
    logFile += kChangeLogSuffix;
    changeLog_ = std::make_unique<platform::detail::ChangeLog>(logFile, file_, "Analytics", kChangeLogBytes);
    const bool mapped = changeLog_->mode() == platform::detail::ChangeLog::Mode::Mapped;
    // With the log, checkpoints run on its worker; without it SQLite's automatic checkpoint stays.
    if (mapped) checkpointer_ = std::make_unique<platform::detail::WalCheckpointer>(db_, file_, "Analytics");
    changeLog_->Replay(*applier_);

    // Must follow the replay. If the file ends at session 6 and the log still holds events of
    // session 7, reading first would give this run 7 too; after the replay it gets 8. An empty
    // table gives 1.
    session_ = QueryInt("SELECT COALESCE(MAX(session), 0) + 1 FROM events");
    // Read after the replay for the same reason, so ids in replayed events are not handed out
    // again. Without a mapped log it is 0, and SQLite picks each id.
    nextId_ = mapped ? QueryInt("SELECT COALESCE(MAX(id), 0) + 1 FROM events") : 0;
    if (session_ < 0 || nextId_ < 0) {
        Debug::LogError(fmt::format("Analytics: cannot read {}: {}", file_.string(), sqlite3_errmsg(db_)));
        return false;
    }
    // Last, because from here on the worker may use the connection and the statements.
    changeLog_->StartWorker();
    return true;
}

bool AnalyticsStore::Prepare() {
    const auto prep = [this](const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK)
            return true;
        Debug::LogError(fmt::format("Analytics: cannot prepare a statement: {}", sqlite3_errmsg(db_)));
        return false;
    };
    // BEGIN IMMEDIATE takes the write lock up front, so another writer makes the batch fail at its
    // start and not halfway through. A failed preparation skips the rest, whose pointers stay
    // null, which Close accepts.
    return prep("BEGIN IMMEDIATE", &begin_) && prep("COMMIT", &commit_) && prep("ROLLBACK", &rollback_) &&
           prep("INSERT INTO events(id, session, frame, engine_time, name) VALUES (?1, ?2, ?3, ?4, ?5)",
                &insertEvent_) &&
           prep(
               "INSERT INTO event_params(event_id, position, name, text_value, int_value, real_value) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
               &insertParam_) &&
           prep("SELECT session, frame, name FROM events WHERE id = ?1", &findEvent_);
}

// Works on a partly opened store and may run twice, as it does when a failed constructor is
// followed by the destructor.
void AnalyticsStore::Close() {
    changeLog_.reset();  // stops the worker, which stores what it can; the rest stays in the log file
    applier_.reset();
    checkpointer_.reset();  // before the connection it hooks into
    // Statements are finalized before the connection, since sqlite3_close_v2 keeps a connection
    // alive while statements remain.
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &insertEvent_, &insertParam_, &findEvent_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Append and readers

bool AnalyticsStore::Append(std::string_view name, std::span<const firebase::Parameter* const> parameters,
                            double engineTime, std::int64_t frame) {
    if (!db_) return false;
    // Reused to keep its capacity between events. Like nextId_ it has no lock, so calls to Append
    // must not overlap.
    std::string& out = scratch_;
    out.clear();
    // The fields from here on must match decodeEvent in order and width. A nextId_ of 0 is written
    // as it is and never counted up.
    put(out, nextId_ ? nextId_++ : std::int64_t{0});
    put(out, session_);
    put(out, frame);
    put(out, engineTime);
    put(out, static_cast<std::uint32_t>(parameters.size()));
    for (const firebase::Parameter* p : parameters) {
        const auto& v = p->GetValue();
        if (const auto* text = std::get_if<std::string>(&v)) {
            put(out, std::uint8_t{kText});
            putText(out, p->Name());
            putText(out, *text);
        } else if (const auto* integer = std::get_if<std::int64_t>(&v)) {
            put(out, std::uint8_t{kInteger});
            putText(out, p->Name());
            put(out, *integer);
        } else {
            put(out, std::uint8_t{kReal});
            putText(out, p->Name());
            put(out, std::get<double>(v));
        }
    }
    // The name travels as the record's key, so it is not part of the value. True means the event
    // was handed to the log, not that it is in the database yet.
    changeLog_->Append(kEventRecord, name, out);
    return true;
}

bool AnalyticsStore::Flush() {
    // Without a log nothing is waiting, so that counts as success.
    return !changeLog_ || changeLog_->Flush();
}

void AnalyticsStore::PrepareForReading(const std::filesystem::path& file) {
    std::error_code ec;
    {
        std::lock_guard lock(openMutex_);
        for (AnalyticsStore* store : open_) {
            // Compares the files themselves, so another spelling of the same path still finds the
            // store.
            if (std::filesystem::equivalent(store->file_, file, ec)) {
                store->Flush();
                return;
            }
        }
    }
    // The lock has been released by now, and must be: the destructor of the temporary store below
    // takes openMutex_ again.
    auto logFile = file;
    logFile += kChangeLogSuffix;
    // Both files must exist, because opening the store would otherwise create a database just by
    // asking to read one.
    if (!std::filesystem::exists(file, ec) || !std::filesystem::exists(logFile, ec)) return;
    // Opening replays the leftovers (unless a live process holds the log) and closes again.
    AnalyticsStore replay(file, ReplayOnly{});
}

}  // namespace platform::sdk::detail
