#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The key-value store on one SQLite database: a table of (key, type, value) rows.
///
/// Durability: every write is its own transaction, committed in write-ahead-log mode with
/// synchronous=OFF: the commit is in the operating system's hands when the write returns, so a killed
/// process loses nothing, but no write waits for the disk (not even the log's restart after a
/// checkpoint, which synchronous=NORMAL would sync). Only the store's own checkpoints fold the log into
/// the main file (SQLite's automatic ones are off), and they run with synchronous=FULL: Sync(), Flush(),
/// closing, and on its own after 4096 writes without one. WriteTogether() commits with
/// synchronous=FULL, which syncs the log and with it every write before. A power cut can lose what came
/// after the last sync; the log's checksums keep the file whole, since the main file only ever takes
/// frames that were synced.
///
/// Single writer: the database is opened with an exclusive lock held for the store's whole life, so no
/// other process can change the file behind the store's back. That is what makes the in-memory copy
/// honest: it is filled only from this store's own reads and writes, and a read gives what the file
/// holds, or a newer value that could not be written yet. A second copy of the game on the same file
/// finds it locked and runs on a store in memory (with an error line) instead of sharing it.
///
/// Failed writes: the value stays in the copy in memory, marked unsaved, and is written again at the
/// next Sync() or successful write. Each kind of failure is logged once.
///
/// Opening: only a regular file that SQLite finds damaged or not a database is renamed aside as
/// "<file>.damaged-YYYYMMDD-HHMMSS" (with its journal files) and replaced by a fresh store. A path
/// that is not a regular file, a file without read and write permission, and a database with tables
/// of another program are left as they are: the store runs in memory and says why. A `prefs` table
/// without its unique key (which would make every write add a row) is rebuilt with the newest row of
/// each key.
class SqliteKeyValueStore final : public KeyValueStore {
  public:
    /// See KeyValueStore::Open; returns a store in memory when no file can be used.
    static std::unique_ptr<SqliteKeyValueStore> OpenFile(const std::filesystem::path& path);
    static std::unique_ptr<SqliteKeyValueStore> OpenMemory();

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;

    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool WriteTogether(const std::function<void()>& writes) override;
    bool Sync() override;
    std::string SaveProblem() const override;
    int FailedWrites() const override { return failedWrites; }
    bool Flush() override;

    std::filesystem::path Location() const override { return location; }

  private:
    struct Missing {};
    /// A row that no getter can honour (unknown type, value of the wrong kind, integer out of range).
    struct Unreadable {
        std::string what;
    };
    using Value = std::variant<Missing, int, float, std::string, Unreadable>;
    struct Entry {
        Value value;
        bool warned = false;   // a type mismatch is reported once, not on every frame's read
        bool unsaved = false;  // the file does not have this value yet (Missing: a delete to repeat)
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    SqliteKeyValueStore(sqlite3* database, std::filesystem::path file);
    bool PrepareStatements(std::string& reason);
    static std::unique_ptr<SqliteKeyValueStore> Fallback(std::string problem);

    Entry* Find(std::string_view key);
    bool Load(std::string_view key, Value& value);
    static Value ParseRow(sqlite3_stmt* row, std::string& note);
    template <class T>
    T Read(std::string_view key, T defaultValue, const char* wantedType);
    bool Write(std::string_view key, Value value);
    int StepUpsert(std::string_view key, const Value& value);
    int StepDelete(std::string_view key);
    /// Puts `value` into the copy in memory, remembering the old entry while a transaction runs.
    void Keep(std::string_view key, Value value, bool unsaved);
    void ForgetKey(std::string_view key);
    void ReportFailure(int rc, const std::string& what);
    void ReportSaved();
    /// Writes the unsaved entries again; true when none is left.
    bool RetryUnsaved();
    bool Commit();
    /// Folds the log into the main file, fully synced; the SQLite result code.
    int Checkpoint(int mode);

    sqlite3* db = nullptr;
    std::filesystem::path location;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> cache;
    int unsavedCount = 0;
    int failedWrites = 0;
    int writesSinceSync = 0;
    std::string lastFailure;     // what the latest failed write said
    std::string openProblem;     // why the file the store was meant for is not used
    std::vector<int> reportedFailures;  // result codes already logged
    // While WriteTogether runs: the entries as they were before it, to put back when it fails.
    bool inTransaction = false;
    bool transactionFailed = false;
    std::vector<std::pair<std::string, std::optional<Entry>>> journal;
};

}  // namespace engine
