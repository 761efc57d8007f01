#include "engine/store/sqlite/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <algorithm>
#include <ctime>
#include <limits>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// WITHOUT ROWID: the key is the only way rows are found, so the key's own b-tree is the table.
// The value column has no declared type, so SQLite keeps each value exactly as it was bound.
constexpr const char* schemaSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
    "WITHOUT ROWID";

constexpr const char* typeInt = "int";
constexpr const char* typeFloat = "float";
constexpr const char* typeString = "string";

// How long to wait for a lock held by another process before deciding that it is in use.
constexpr int busyTimeoutMs = 250;

enum class Outcome { Ready, Damaged, NotOurs, InUse, Unavailable };

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

std::string ErrorText(sqlite3* db, int rc) {
    if (db != nullptr && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// Only what SQLite read and found to be no healthy database is damage. A file it cannot open or read
// (permissions, a device, an I/O error) may be perfectly good: it is left alone.
Outcome Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Outcome::InUse;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Outcome::Damaged;
        default:
            return Outcome::Unavailable;
    }
}

const char* KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a pipe";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            return "a device";
        case std::filesystem::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

// What is at the path before SQLite goes near it: nothing, or a regular file the player may read and
// write. Anything else is not ours to open, rename or replace.
bool UsablePath(const std::filesystem::path& path, std::string& reason) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec && status.type() != std::filesystem::file_type::not_found) {
        reason = ec.message();
        return false;
    }
    if (status.type() == std::filesystem::file_type::not_found) return true;
    if (status.type() != std::filesystem::file_type::regular) {
        reason = std::string("it is ") + KindOf(status.type()) + ", not a progress file";
        return false;
    }
    if (access(path.c_str(), R_OK | W_OK) != 0) {
        reason = std::string("no permission to read and write it (") + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a pragma that answers with one text row.
int QueryText(sqlite3* db, const char* sql, std::string& answer) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        answer.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

constexpr const char* unsyncedSql = "PRAGMA synchronous=OFF";
constexpr const char* syncedSql = "PRAGMA synchronous=FULL";
// Without a sync for this many plain writes the store syncs on its own, so that the log stays small.
constexpr int maxWritesBetweenSyncs = 4096;

// Tables and views that are not ours (SQLite's own, such as sqlite_stat1, do not count). Indexes and
// triggers on our table are left to whoever made them.
constexpr const char* foreignObjectsSql =
    "SELECT count(*) FROM sqlite_schema WHERE type IN ('table', 'view') AND name <> 'prefs' AND "
    "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
// Unique indexes of prefs on the key alone (the primary key's among them).
constexpr const char* uniqueKeySql =
    "SELECT count(*) FROM pragma_index_list('prefs') AS i WHERE i.\"unique\" = 1 AND i.partial = 0 AND "
    "(SELECT group_concat(name) FROM pragma_index_info(i.name)) = 'key'";
// Rebuilds a prefs table that lost its key: the newest row (the highest rowid) of each key wins.
constexpr const char* repairSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs_repaired(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
    "INSERT OR REPLACE INTO prefs_repaired(key, type, value) SELECT key, type, value FROM prefs "
    "  WHERE key IS NOT NULL AND type IS NOT NULL ORDER BY rowid;"
    "DROP TABLE prefs;"
    "ALTER TABLE prefs_repaired RENAME TO prefs;"
    "COMMIT";

// Checks that the file is healthy and ours before anything writes to it, then sets the connection
// up for single-writer use. Locking mode must be set before the journal mode so that the
// write-ahead log never needs the shared-memory index file.
Outcome Configure(sqlite3* db, const std::string& shown, std::string& reason) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Closing would otherwise fold a leftover write-ahead log into a file that is about to be set aside
    // as damaged, or that is not ours; it must stay exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "the file is read-only";
        return Outcome::Unavailable;
    }
    std::string answer;
    int rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE");
    if (rc == SQLITE_OK) rc = QueryText(db, "PRAGMA integrity_check", answer);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db, rc);
        return Classify(rc);
    }
    if (answer != "ok") {
        reason = "integrity check failed: " + answer;
        return Outcome::Damaged;
    }
    rc = QueryText(db, foreignObjectsSql, answer);
    if (rc == SQLITE_OK && answer != "0") {
        reason = "it holds tables of another program";
        return Outcome::NotOurs;
    }
    std::string tables;
    if (rc == SQLITE_OK) rc = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables);
    if (rc == SQLITE_OK && tables != "0") {
        rc = Exec(db, "SELECT key, type, value FROM prefs LIMIT 0");
        if ((rc & 0xff) == SQLITE_ERROR) {
            reason = "its prefs table is another program's (" + ErrorText(db, rc) + ")";
            return Outcome::NotOurs;
        }
    }
    std::string uniqueKeys = "1";
    if (rc == SQLITE_OK && tables != "0") rc = QueryText(db, uniqueKeySql, uniqueKeys);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db, rc);
        return Classify(rc);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // Small pages for a new file (an existing one keeps its own): each write logs whole pages, and a
    // key's row is a few bytes.
    rc = Exec(db, "PRAGMA page_size=1024");
    if (rc == SQLITE_OK) rc = QueryText(db, "PRAGMA journal_mode=WAL", answer);
    // Plain writes never wait for the disk, not even when the log starts over after a checkpoint; only
    // the store's own checkpoints fold the log into the file, and they run fully synced.
    if (rc == SQLITE_OK) rc = Exec(db, unsyncedSql);
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA wal_autocheckpoint=0");
    if (rc == SQLITE_OK && uniqueKeys == "0") {
        std::string rows;
        QueryText(db, "SELECT count(*) - count(DISTINCT key) FROM prefs", rows);
        rc = Exec(db, repairSql);
        if (rc != SQLITE_OK) {
            Exec(db, "ROLLBACK");
            reason = "its prefs table has no unique key and could not be repaired (" + ErrorText(db, rc) + ")";
            return Classify(rc) == Outcome::Damaged ? Outcome::Damaged : Outcome::Unavailable;
        }
        Log::Warning("Progress store: the prefs table of " + shown +
                     " had no unique key; rebuilt it keeping the newest value of each key (" + rows +
                     " older duplicate rows dropped)");
    }
    if (rc == SQLITE_OK) rc = Exec(db, schemaSql);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db, rc);
        return Classify(rc);
    }
    return Outcome::Ready;
}

Outcome Connect(const std::filesystem::path& path, sqlite3*& db, std::string& reason) {
    db = nullptr;
    if (!UsablePath(path, reason)) return Outcome::Unavailable;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Outcome outcome = Outcome::Ready;
    if (rc != SQLITE_OK) {
        reason = ErrorText(db, rc);
        outcome = Classify(rc);
    } else {
        outcome = Configure(db, path.string(), reason);
    }
    if (outcome != Outcome::Ready) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    return outcome;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// Renames the damaged file and its journal files to a name no earlier damaged file uses (never
// overwriting one). Returns the new name of the database file, or empty if it could not be moved.
// The journal files go with it: a write-ahead log can hold the latest part of the player's progress,
// and SQLite would throw it away when it found it beside a fresh, empty file.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& problem) {
    const std::string stamp = Timestamp();
    std::filesystem::path aside;
    std::error_code ec;
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::string suffix = ".damaged-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        aside = WithSuffix(path, suffix);
        if (!std::filesystem::exists(aside, ec) && !std::filesystem::exists(WithSuffix(aside, "-wal"), ec))
            break;
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        problem = ec.message();
        return {};
    }
    for (const char* journal : {"-wal", "-journal", "-shm"}) {
        const std::filesystem::path companion = WithSuffix(path, journal);
        if (!std::filesystem::exists(companion, ec)) continue;
        // Opening the file may itself have left an empty log beside it; that holds nothing worth keeping.
        if (std::filesystem::file_size(companion, ec) == 0 && !ec)
            std::filesystem::remove(companion, ec);
        else
            std::filesystem::rename(companion, WithSuffix(aside, journal), ec);
        if (ec) {
            problem = "could not move " + companion.string() + ": " + ec.message();
            return {};
        }
    }
    return aside;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* database, std::filesystem::path file)
    : db(database), location(std::move(file)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // Closing checkpoints the log into the file: that one is synced like every other checkpoint.
    if (db != nullptr) Exec(db, syncedSql);
    for (sqlite3_stmt* statement : {selectStatement, upsertStatement, deleteStatement, deleteAllStatement})
        sqlite3_finalize(statement);
    sqlite3_close_v2(db);
}

bool SqliteKeyValueStore::PrepareStatements(std::string& reason) {
    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } const statements[] = {
        {&selectStatement, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&upsertStatement, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&deleteStatement, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAllStatement, "DELETE FROM prefs"},
    };
    for (const auto& entry : statements) {
        int rc = sqlite3_prepare_v3(db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr);
        if (rc != SQLITE_OK) {
            reason = ErrorText(db, rc);
            return false;
        }
    }
    return true;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenMemory() {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = Exec(db, schemaSql);
    if (rc != SQLITE_OK) {
        // Only a failed allocation gets here; a store without a database still answers every read
        // with its default, and its writes fail loudly.
        Log::Error("Progress store: could not create a store in memory: " + ErrorText(db, rc));
        sqlite3_close_v2(db);
        db = nullptr;
    }
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, {}));
    std::string reason;
    if (db != nullptr && !store->PrepareStatements(reason)) {
        Log::Error("Progress store: could not prepare a store in memory: " + reason);
        return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(nullptr, {}));
    }
    return store;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Fallback(std::string problem) {
    auto store = OpenMemory();
    store->openProblem = std::move(problem);
    return store;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenFile(const std::filesystem::path& path) {
    if (path.empty() || path == ":memory:") return OpenMemory();
    const std::string shown = path.string();
    constexpr const char* notSaved = "; progress of this run is kept in memory and will not be saved";
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("Progress store: cannot create the folder of " + shown + " (" + ec.message() + ")" +
                   notSaved);
        return Fallback("cannot create the folder of " + shown + " (" + ec.message() + ")");
    }

    std::string reason;
    sqlite3* db = nullptr;
    Outcome outcome = Connect(path, db, reason);
    if (outcome == Outcome::Damaged) {
        std::string problem;
        std::filesystem::path aside = MoveAside(path, problem);
        if (aside.empty()) {
            Log::Error("Progress store: " + shown + " is damaged (" + reason +
                       ") and could not be moved aside (" + problem + ")" + notSaved);
            return Fallback(shown + " is damaged and could not be moved aside");
        }
        Log::Error("Progress store: " + shown + " is damaged (" + reason + "); moved it to " +
                   aside.string() + " and started a fresh store");
        outcome = Connect(path, db, reason);
    }
    std::unique_ptr<SqliteKeyValueStore> store;
    if (outcome == Outcome::Ready) {
        // The table has been checked already, so a failure here is no damage of the file.
        store.reset(new SqliteKeyValueStore(db, path));
        if (!store->PrepareStatements(reason)) store.reset();
    }
    if (store) return store;
    std::string problem;
    switch (outcome) {
        case Outcome::InUse:
            problem = shown + " is in use by another process (" + reason + ")";
            break;
        case Outcome::NotOurs:
            problem = "cannot use " + shown + ": " + reason + "; it was left as it is";
            break;
        default:
            problem = "cannot use " + shown + " (" + reason + ")";
            break;
    }
    Log::Error("Progress store: " + problem + notSaved);
    return Fallback(problem);
}

SqliteKeyValueStore::Entry* SqliteKeyValueStore::Find(std::string_view key) {
    auto found = cache.find(key);
    if (found != cache.end()) return &found->second;
    Value value;
    if (!Load(key, value)) return nullptr;  // not cached: the next read asks the file again
    return &cache.emplace(std::string(key), Entry{std::move(value)}).first->second;
}

bool SqliteKeyValueStore::Load(std::string_view key, Value& value) {
    if (db == nullptr) {
        value = Missing{};
        return true;
    }
    sqlite3_bind_text(selectStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(selectStatement);
    bool ok = true;
    if (rc == SQLITE_DONE) {
        value = Missing{};
    } else if (rc == SQLITE_ROW) {
        std::string note;
        value = ParseRow(selectStatement, note);
        if (!note.empty()) Log::Warning("Progress store: " + Quoted(key) + " holds " + note);
    } else {
        Log::Error("Progress store: could not read " + Quoted(key) + ": " + ErrorText(db, rc));
        ok = false;
    }
    sqlite3_reset(selectStatement);
    sqlite3_clear_bindings(selectStatement);
    return ok;
}

SqliteKeyValueStore::Value SqliteKeyValueStore::ParseRow(sqlite3_stmt* row, std::string& note) {
    const unsigned char* typeText = sqlite3_column_text(row, 0);
    const std::string_view type = typeText != nullptr ? reinterpret_cast<const char*>(typeText) : "";
    const int storage = sqlite3_column_type(row, 1);
    if (type == typeInt) {
        if (storage == SQLITE_FLOAT) {
            // A whole number written as a float (by a tool or by hand) still is that number.
            const double stored = sqlite3_column_double(row, 1);
            if (std::isfinite(stored) && stored == std::trunc(stored) &&
                stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max()) {
                const int number = static_cast<int>(stored);
                note = "the int " + std::to_string(number) + " written as a float; reading it as an int";
                return number;
            }
        }
        if (storage != SQLITE_INTEGER) return Unreadable{"a malformed int"};
        const sqlite3_int64 stored = sqlite3_column_int64(row, 1);
        if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max())
            return Unreadable{"an int out of range (" + std::to_string(stored) + ")"};
        return static_cast<int>(stored);
    }
    if (type == typeFloat) {
        if (storage == SQLITE_FLOAT) return static_cast<float>(sqlite3_column_double(row, 1));
        if (storage == SQLITE_INTEGER) {
            const sqlite3_int64 stored = sqlite3_column_int64(row, 1);
            note = "the float " + std::to_string(stored) + " written as an int; reading it as a float";
            return static_cast<float>(stored);
        }
        if (storage == SQLITE_NULL)
            return std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
        return Unreadable{"a malformed float"};
    }
    if (type == typeString) {
        if (storage != SQLITE_TEXT) return Unreadable{"a malformed string"};
        const unsigned char* text = sqlite3_column_text(row, 1);
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<size_t>(sqlite3_column_bytes(row, 1)));
    }
    return Unreadable{"a value of unknown type"};
}

template <class T>
T SqliteKeyValueStore::Read(std::string_view key, T defaultValue, const char* wantedType) {
    Entry* entry = Find(key);
    if (entry == nullptr) return defaultValue;
    if (const T* stored = std::get_if<T>(&entry->value)) return *stored;
    if (std::holds_alternative<Missing>(entry->value)) return defaultValue;
    if (!entry->warned) {
        entry->warned = true;
        std::string held;
        if (std::holds_alternative<int>(entry->value))
            held = "an int";
        else if (std::holds_alternative<float>(entry->value))
            held = "a float";
        else if (std::holds_alternative<std::string>(entry->value))
            held = "a string";
        else
            held = std::get<Unreadable>(entry->value).what;
        Log::Warning("Progress store: " + Quoted(key) + " holds " + held + ", not " + wantedType +
                     "; reading the default");
    }
    return defaultValue;
}

int SqliteKeyValueStore::GetInt(std::string_view key, int defaultValue) {
    return Read(key, defaultValue, "an int");
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    return Read(key, defaultValue, "a float");
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Read(key, std::string(defaultValue), "a string");
}

int SqliteKeyValueStore::StepUpsert(std::string_view key, const Value& value) {
    sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_text(upsertStatement, 2, typeInt, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsertStatement, 3, *number);
    } else if (const float* fraction = std::get_if<float>(&value)) {
        sqlite3_bind_text(upsertStatement, 2, typeFloat, -1, SQLITE_STATIC);
        sqlite3_bind_double(upsertStatement, 3, static_cast<double>(*fraction));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsertStatement, 2, typeString, -1, SQLITE_STATIC);
        sqlite3_bind_text(upsertStatement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsertStatement);
    sqlite3_reset(upsertStatement);
    sqlite3_clear_bindings(upsertStatement);
    return rc;
}

int SqliteKeyValueStore::StepDelete(std::string_view key) {
    sqlite3_bind_text(deleteStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(deleteStatement);
    sqlite3_reset(deleteStatement);
    sqlite3_clear_bindings(deleteStatement);
    return rc;
}

void SqliteKeyValueStore::Keep(std::string_view key, Value value, bool unsaved) {
    auto found = cache.find(key);
    if (inTransaction && std::none_of(journal.begin(), journal.end(),
                                      [&](const auto& saved) { return saved.first == key; })) {
        std::optional<Entry> before;
        if (found != cache.end()) before = found->second;
        journal.emplace_back(std::string(key), std::move(before));
    }
    if (found == cache.end()) found = cache.emplace(std::string(key), Entry{}).first;
    unsavedCount += (unsaved ? 1 : 0) - (found->second.unsaved ? 1 : 0);
    found->second = Entry{std::move(value), false, unsaved};
}

void SqliteKeyValueStore::ForgetKey(std::string_view key) {
    auto found = cache.find(key);
    if (found == cache.end()) return;
    if (found->second.unsaved) --unsavedCount;
    cache.erase(found);
}

void SqliteKeyValueStore::ReportFailure(int rc, const std::string& what) {
    ++failedWrites;
    lastFailure = ErrorText(db, rc);
    // A full disk fails every write until space comes back: one line per kind of failure is enough.
    if (std::find(reportedFailures.begin(), reportedFailures.end(), rc) != reportedFailures.end()) return;
    reportedFailures.push_back(rc);
    // A transaction's writes are not kept: it fails whole, and its caller hears so.
    Log::Error("Progress store: could not save " + what + " (" + lastFailure + ")" +
               (inTransaction ? "; the change was rolled back and none of it is kept"
                              : "; the progress is kept in memory and saved again later"));
}

void SqliteKeyValueStore::ReportSaved() {
    if (unsavedCount > 0 && !inTransaction) RetryUnsaved();
}

bool SqliteKeyValueStore::RetryUnsaved() {
    if (unsavedCount == 0) return true;
    if (db == nullptr) return false;
    for (auto& [key, entry] : cache) {
        if (!entry.unsaved) continue;
        const bool removed = std::holds_alternative<Missing>(entry.value);
        const int rc = removed ? StepDelete(key) : StepUpsert(key, entry.value);
        if (rc != SQLITE_DONE) {
            ReportFailure(rc, Quoted(key));
            return false;
        }
        entry.unsaved = false;
        --unsavedCount;
    }
    Log::Info("Progress store: saving works again; what could not be saved before is saved now");
    return true;
}

bool SqliteKeyValueStore::Write(std::string_view key, Value value) {
    if (db == nullptr) {
        Log::Error("Progress store: could not write " + Quoted(key) + ": no database");
        return false;
    }
    // Once a write of a transaction has failed the rest are refused: SQLite may have ended the
    // transaction already, and a later write must not land in the file on its own.
    if (inTransaction && transactionFailed) return false;
    const bool removed = std::holds_alternative<Missing>(value);
    const int rc = removed ? StepDelete(key) : StepUpsert(key, value);
    if (rc != SQLITE_DONE) {
        ReportFailure(rc, Quoted(key));
        if (inTransaction) {
            transactionFailed = true;
            return false;
        }
        Keep(key, std::move(value), true);
        return false;
    }
    Keep(key, std::move(value), false);
    ReportSaved();
    if (++writesSinceSync >= maxWritesBetweenSyncs && !inTransaction && !location.empty()) Sync();
    return true;
}

bool SqliteKeyValueStore::SetInt(std::string_view key, int value) {
    return Write(key, value);
}

bool SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
    return Write(key, value);
}

bool SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

bool SqliteKeyValueStore::HasKey(std::string_view key) {
    Entry* entry = Find(key);
    return entry != nullptr && !std::holds_alternative<Missing>(entry->value);
}

bool SqliteKeyValueStore::DeleteKey(std::string_view key) {
    if (db == nullptr) return false;
    return Write(key, Missing{});
}

bool SqliteKeyValueStore::DeleteAll() {
    if (db == nullptr || (inTransaction && transactionFailed)) return false;
    const int rc = sqlite3_step(deleteAllStatement);
    sqlite3_reset(deleteAllStatement);
    if (rc != SQLITE_DONE) {
        ReportFailure(rc, "the reset of every key");
        if (inTransaction) transactionFailed = true;
        return false;
    }
    if (inTransaction) {
        // Every key goes; the ones the transaction may have to put back are those held in memory.
        std::vector<std::string> keys;
        for (const auto& [key, entry] : cache) keys.push_back(key);
        for (const std::string& key : keys) Keep(key, Missing{}, false);
        return true;
    }
    cache.clear();
    unsavedCount = 0;
    return true;
}

bool SqliteKeyValueStore::Commit() {
    const int rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) ReportFailure(rc, "a change of several values");
    return rc == SQLITE_OK;
}

bool SqliteKeyValueStore::WriteTogether(const std::function<void()>& writes) {
    if (inTransaction) {
        writes();  // part of the transaction already running
        return !transactionFailed;
    }
    if (db == nullptr) return false;
    inTransaction = true;
    transactionFailed = false;
    // A full sync of the log on this one commit covers every write before it as well. SQLite takes the
    // setting when the transaction begins, so it is set before and put back after.
    Exec(db, syncedSql);
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        ReportFailure(rc, "a change of several values");
        inTransaction = false;
        Exec(db, unsyncedSql);
        return false;
    }
    journal.clear();
    // What failed before goes in with this change, so that the file never has the change without it.
    bool ok = true;
    if (unsavedCount > 0) {
        for (auto& [key, entry] : cache) {
            if (!entry.unsaved) continue;
            const bool removed = std::holds_alternative<Missing>(entry.value);
            rc = removed ? StepDelete(key) : StepUpsert(key, entry.value);
            if (rc != SQLITE_DONE) {
                ReportFailure(rc, Quoted(key));
                ok = false;
                break;
            }
        }
    }
    if (ok) writes();
    ok = ok && !transactionFailed && Commit();
    inTransaction = false;
    if (!ok) {
        Exec(db, "ROLLBACK");  // may have happened already: SQLite rolls back a transaction a full disk broke
        Exec(db, unsyncedSql);
        for (auto entry = journal.rbegin(); entry != journal.rend(); ++entry) {
            ForgetKey(entry->first);
            if (entry->second) {
                cache.emplace(entry->first, *entry->second);
                if (entry->second->unsaved) ++unsavedCount;
            }
        }
        journal.clear();
        return false;
    }
    Exec(db, unsyncedSql);
    journal.clear();
    if (unsavedCount > 0) {
        for (auto& [key, entry] : cache) entry.unsaved = false;
        unsavedCount = 0;
        Log::Info("Progress store: saving works again; what could not be saved before is saved now");
    }
    return true;
}

bool SqliteKeyValueStore::Sync() {
    if (db == nullptr) return false;
    if (location.empty()) return true;  // a store in memory has no disk to wait for
    const bool saved = RetryUnsaved();
    const int rc = Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
    if (rc != SQLITE_OK) {
        ReportFailure(rc, "the progress to disk");
        return false;
    }
    return saved;
}

std::string SqliteKeyValueStore::SaveProblem() const {
    if (!openProblem.empty()) return openProblem;
    if (unsavedCount > 0) return "progress cannot be saved (" + lastFailure + ")";
    return {};
}

int SqliteKeyValueStore::Checkpoint(int mode) {
    // A synced checkpoint syncs the log before it copies it into the main file, and the main file after.
    Exec(db, syncedSql);
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, nullptr, nullptr);
    Exec(db, unsyncedSql);
    writesSinceSync = 0;
    return rc;
}

bool SqliteKeyValueStore::Flush() {
    if (db == nullptr) return false;
    const int rc = Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
    if (rc != SQLITE_OK) {
        Log::Error("Progress store: could not flush: " + ErrorText(db, rc));
        return false;
    }
    return true;
}

}  // namespace engine
