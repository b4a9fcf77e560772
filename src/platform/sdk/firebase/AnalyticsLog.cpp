/*
 * Reads stored analytics events back from a SQLite file and renders them as a listing or as
 * counts. Read and CurrentSession both go through ReadWhere, which opens its own read-only
 * connection for the call, loads each event with its parameters and closes the connection again.
 * Listing and Summary format what Read returns, so they see the same order and the same empty
 * result on failure. Reading by path needs no store object, while CurrentFile and CurrentSession
 * need a running engine.
 */
#include "platform/sdk/firebase/AnalyticsLog.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::firebase {

namespace {
std::string ColumnText(sqlite3_stmt* s, int col) {
    // The text must be fetched before its byte count, because the fetch may convert the value and
    // the count then refers to the converted form. SQL NULL comes back as a null pointer and
    // becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// A session of 0 selects every session and a limit of 0 means no limit.
std::vector<StoredEvent> ReadWhere(const std::filesystem::path& file, std::size_t limit,
                                   std::int64_t session) {
    std::vector<StoredEvent> events;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Debug::LogWarning(fmt::format("Analytics: no event file at {}", file.string()));
        return events;
    }
    // Events still in a change log (this run's, or a killed run's) go into the file first.
    detail::AnalyticsStore::PrepareForReading(file);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        Debug::LogError(
            fmt::format("Analytics: cannot open {}: {}", file.string(), db ? sqlite3_errmsg(db) : "?"));
        // SQLite can hand back a connection even when opening fails, so it is closed here too;
        // closing a null one does nothing.
        sqlite3_close_v2(db);
        return events;
    }
    // Wait up to 200 ms for a lock held by a writer before a statement gives up as busy.
    sqlite3_busy_timeout(db, 200);
    // Newest first with the limit, then put back in logging order.
    const char* eventsSql =
        "SELECT id, session, frame, engine_time, name FROM events WHERE (?1 = 0 OR session = ?1) "
        "ORDER BY id DESC LIMIT ?2";
    // The typeof columns are needed because SQLite reads a NULL number as 0, which would look the
    // same as a stored 0.
    const char* paramsSql =
        "SELECT name, text_value, int_value, real_value, typeof(int_value), typeof(real_value) FROM "
        "event_params "
        "WHERE event_id = ?1 ORDER BY position";
    sqlite3_stmt* es = nullptr;
    sqlite3_stmt* ps = nullptr;
    if (sqlite3_prepare_v2(db, eventsSql, -1, &es, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, paramsSql, -1, &ps, nullptr) != SQLITE_OK) {
        Debug::LogError(
            fmt::format("Analytics: {} is not an event file: {}", file.string(), sqlite3_errmsg(db)));
    } else {
        sqlite3_bind_int64(es, 1, session);
        // SQLite takes a negative LIMIT as no limit. With ids 1 to 5 and a limit of 2, the query
        // yields 5 and 4, and the reverse below returns them as 4, 5.
        sqlite3_bind_int64(es, 2, limit > 0 ? static_cast<sqlite3_int64>(limit) : -1);
        while (sqlite3_step(es) == SQLITE_ROW) {
            StoredEvent e;
            e.id = sqlite3_column_int64(es, 0);
            e.session = sqlite3_column_int64(es, 1);
            e.frame = sqlite3_column_int64(es, 2);
            e.engineTime = sqlite3_column_double(es, 3);
            e.name = ColumnText(es, 4);
            sqlite3_bind_int64(ps, 1, e.id);
            while (sqlite3_step(ps) == SQLITE_ROW) {
                StoredParameter p;
                p.name = ColumnText(ps, 0);
                // The column that holds a number decides the kind. When neither does, kind keeps
                // its default of Text.
                if (ColumnText(ps, 4) == "integer") {
                    p.kind = StoredParameter::Kind::Integer;
                    p.integer = sqlite3_column_int64(ps, 2);
                } else if (ColumnText(ps, 5) == "real") {
                    p.kind = StoredParameter::Kind::Real;
                    p.real = sqlite3_column_double(ps, 3);
                } else {
                    p.text = ColumnText(ps, 1);
                }
                e.parameters.push_back(std::move(p));
            }
            // The parameter statement is shared by all events and must be reset before the next
            // event's id can be bound to it.
            sqlite3_reset(ps);
            events.push_back(std::move(e));
        }
        std::reverse(events.begin(), events.end());
    }
    // Finalizing a null statement does nothing, so this cleanup also serves the case where a
    // prepare failed.
    sqlite3_finalize(es);
    sqlite3_finalize(ps);
    sqlite3_close_v2(db);
    return events;
}
}  // namespace

// Text is quoted so that it can be told from a number: the integer 5 prints as 5, the text as "5".
std::string StoredParameter::ValueText() const {
    switch (kind) {
        case Kind::Integer:
            return std::to_string(integer);
        case Kind::Real:
            return fmt::format("{}", real);
        case Kind::Text:
            return fmt::format("\"{}\"", text);
    }
    return {};
}

// The result points into this event's parameters, so it is valid only while the event lives and
// that list is unchanged.
const StoredParameter* StoredEvent::Find(std::string_view parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

std::filesystem::path AnalyticsLog::CurrentFile() {
    return detail::SdkRuntime::Get().DataDir() / "analytics.db";
}

std::vector<StoredEvent> AnalyticsLog::Read(const std::filesystem::path& file, std::size_t limit) {
    return ReadWhere(file, limit, 0);
}

// Asking for the store opens it if nothing has been logged yet. Without a store there is no
// session number, hence the empty list.
std::vector<StoredEvent> AnalyticsLog::CurrentSession() {
    auto* store = detail::SdkRuntime::Get().Analytics();
    if (!store) return {};
    return ReadWhere(store->File(), 0, store->Session());
}

// An event with two parameters gives a line such as: #7 s2 t=1.500 level_start level=3,
// mode="hard"
std::string AnalyticsLog::Listing(const std::filesystem::path& file, std::size_t limit) {
    std::string out;
    for (const auto& e : Read(file, limit)) {
        out += fmt::format("#{} s{} t={:.3f} {}", e.id, e.session, e.engineTime, e.name);
        for (std::size_t i = 0; i < e.parameters.size(); ++i)
            out += fmt::format("{}{}={}", i == 0 ? " " : ", ", e.parameters[i].name,
                               e.parameters[i].ValueText());
        out += '\n';
    }
    return out;
}

std::string AnalyticsLog::Summary(const std::filesystem::path& file) {
    const auto events = Read(file);
    std::map<std::string, int> counts;
    std::map<std::int64_t, int> sessions;
    for (const auto& e : events) {
        ++counts[e.name];
        ++sessions[e.session];
    }
    std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
    // The map delivers names in alphabetical order and the stable sort keeps that order among
    // equal counts: b=2, a=2, c=5 is listed as c, a, b.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out =
        fmt::format("{} events in {} sessions ({})\n", events.size(), sessions.size(), file.string());
    for (const auto& [name, n] : sorted) out += fmt::format("{:>7}  {}\n", n, name);
    return out;
}

}  // namespace platform::sdk::firebase
