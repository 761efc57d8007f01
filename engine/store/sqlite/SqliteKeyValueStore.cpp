#include "engine/store/sqlite/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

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

enum class Outcome { Ready, Damaged, InUse, Unavailable };

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

std::string ErrorText(sqlite3* db, int rc) {
    if (db != nullptr && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

Outcome Classify(int rc, bool fileExisted) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Outcome::InUse;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Outcome::Damaged;
        // An existing file that cannot be opened or read is as lost to the game as a damaged one;
        // moving it aside keeps it for the player and lets the game save again.
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            return fileExisted ? Outcome::Damaged : Outcome::Unavailable;
        // Read-only files, full disks and the like are not damage: leave the file alone.
        default:
            return Outcome::Unavailable;
    }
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

// Checks that the file is healthy and ours before anything writes to it, then sets the connection
// up for durable single-writer use. Locking mode must be set before the journal mode so that the
// write-ahead log never needs the shared-memory index file.
Outcome Configure(sqlite3* db, bool fileExisted, std::string& reason) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Closing would otherwise fold a leftover write-ahead log into a file that is about to be set aside
    // as damaged; it must go aside exactly as it was found.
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
        return Classify(rc, fileExisted);
    }
    if (answer != "ok") {
        reason = "integrity check failed: " + answer;
        return Outcome::Damaged;
    }
    rc = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", answer);
    if (rc == SQLITE_OK && answer != "0") rc = Exec(db, "SELECT key, type, value FROM prefs LIMIT 0");
    if (rc != SQLITE_OK) {
        reason = "not a progress store (" + ErrorText(db, rc) + ")";
        return (rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : Classify(rc, fileExisted);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    rc = QueryText(db, "PRAGMA journal_mode=WAL", answer);
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = Exec(db, schemaSql);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db, rc);
        return Classify(rc, fileExisted);
    }
    return Outcome::Ready;
}

Outcome Connect(const std::filesystem::path& path, sqlite3*& db, std::string& reason) {
    std::error_code ignored;
    const bool fileExisted = std::filesystem::exists(path, ignored);
    db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Outcome outcome = Outcome::Ready;
    if (rc != SQLITE_OK) {
        reason = ErrorText(db, rc);
        outcome = Classify(rc, fileExisted);
    } else {
        outcome = Configure(db, fileExisted, reason);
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

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenFile(const std::filesystem::path& path) {
    if (path.empty() || path == ":memory:") return OpenMemory();
    const std::string shown = path.string();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("Progress store: cannot create the folder of " + shown + " (" + ec.message() +
                   "); progress of this run will not be saved");
        return OpenMemory();
    }

    std::string reason;
    sqlite3* db = nullptr;
    Outcome outcome = Connect(path, db, reason);
    if (outcome == Outcome::Damaged) {
        std::string problem;
        std::filesystem::path aside = MoveAside(path, problem);
        if (aside.empty()) {
            Log::Error("Progress store: " + shown + " is damaged (" + reason +
                       ") and could not be moved aside (" + problem +
                       "); progress of this run will not be saved");
            return OpenMemory();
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
    if (outcome == Outcome::InUse) {
        Log::Error("Progress store: " + shown + " is in use by another process (" + reason +
                   "); progress of this run will not be saved");
    } else {
        Log::Error("Progress store: cannot use " + shown + " (" + reason +
                   "); progress of this run will not be saved");
    }
    return OpenMemory();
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
        value = ParseRow(selectStatement);
    } else {
        Log::Error("Progress store: could not read " + Quoted(key) + ": " + ErrorText(db, rc));
        ok = false;
    }
    sqlite3_reset(selectStatement);
    sqlite3_clear_bindings(selectStatement);
    return ok;
}

SqliteKeyValueStore::Value SqliteKeyValueStore::ParseRow(sqlite3_stmt* row) {
    const unsigned char* typeText = sqlite3_column_text(row, 0);
    const std::string_view type = typeText != nullptr ? reinterpret_cast<const char*>(typeText) : "";
    const int storage = sqlite3_column_type(row, 1);
    if (type == typeInt) {
        if (storage != SQLITE_INTEGER) return Unreadable{"a malformed int"};
        const sqlite3_int64 stored = sqlite3_column_int64(row, 1);
        if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max())
            return Unreadable{"an int out of range (" + std::to_string(stored) + ")"};
        return static_cast<int>(stored);
    }
    if (type == typeFloat) {
        if (storage == SQLITE_FLOAT) return static_cast<float>(sqlite3_column_double(row, 1));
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

bool SqliteKeyValueStore::Write(std::string_view key, Value value) {
    if (db == nullptr) {
        Log::Error("Progress store: could not write " + Quoted(key) + ": no database");
        return false;
    }
    if (RefusedInFailedBatch(key)) return false;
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
    if (rc != SQLITE_DONE) {
        Log::Error("Progress store: could not write " + Quoted(key) + ": " + ErrorText(db, rc));
        ForgetKey(key);
        WriteFailed();
        return false;
    }
    auto found = cache.find(key);
    if (found != cache.end())
        found->second = Entry{std::move(value)};
    else
        cache.emplace(std::string(key), Entry{std::move(value)});
    return true;
}

void SqliteKeyValueStore::ForgetKey(std::string_view key) {
    auto found = cache.find(key);
    if (found != cache.end()) cache.erase(found);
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
    if (db == nullptr || RefusedInFailedBatch(key)) return false;
    sqlite3_bind_text(deleteStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(deleteStatement);
    sqlite3_reset(deleteStatement);
    sqlite3_clear_bindings(deleteStatement);
    if (rc != SQLITE_DONE) {
        Log::Error("Progress store: could not delete " + Quoted(key) + ": " + ErrorText(db, rc));
        ForgetKey(key);
        WriteFailed();
        return false;
    }
    auto found = cache.find(key);
    if (found != cache.end())
        found->second = Entry{Missing{}};
    else
        cache.emplace(std::string(key), Entry{Missing{}});
    return true;
}

bool SqliteKeyValueStore::DeleteAll() {
    // Whatever the outcome, the copy in memory may no longer match the file.
    cache.clear();
    if (db == nullptr || RefusedInFailedBatch("every key")) return false;
    const int rc = sqlite3_step(deleteAllStatement);
    sqlite3_reset(deleteAllStatement);
    if (rc != SQLITE_DONE) {
        Log::Error("Progress store: could not delete every key: " + ErrorText(db, rc));
        WriteFailed();
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::Flush() {
    if (db == nullptr) return false;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("Progress store: could not flush: " + ErrorText(db, rc));
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::RefusedInFailedBatch(std::string_view key) {
    if (batchDepth == 0 || !batchFailed) return false;
    Log::Error("Progress store: did not write " + Quoted(key) + ": an earlier write of its batch failed");
    return true;
}

void SqliteKeyValueStore::WriteFailed() {
    if (batchDepth > 0) batchFailed = true;
}

bool SqliteKeyValueStore::WriteTogether(const std::function<void()>& writes) {
    if (batchDepth > 0) {  // joins the batch already running
        ++batchDepth;
        writes();
        --batchDepth;
        return !batchFailed;
    }
    if (db == nullptr) {
        Log::Error("Progress store: could not write a batch: no database");
        return false;
    }
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        Log::Error("Progress store: could not start a batch of writes: " + ErrorText(db, rc));
        return false;
    }
    batchDepth = 1;
    batchFailed = false;
    writes();
    batchDepth = 0;
    if (!batchFailed) {
        // In write-ahead-log mode with synchronous=FULL the commit syncs the log before it returns.
        rc = Exec(db, "COMMIT");
        if (rc == SQLITE_OK) return true;
        Log::Error("Progress store: could not commit a batch of writes: " + ErrorText(db, rc));
    }
    // A failed statement or commit may have ended the transaction already.
    if (sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
    // The copy in memory holds the batch's writes and reads made inside it; the file is the truth.
    cache.clear();
    Log::Error("Progress store: a batch of writes was rolled back; none of it was saved");
    return false;
}

}  // namespace engine
