#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The key-value store on one SQLite database: a table of (key, type, value) rows.
///
/// Durability: every write (or every WriteTogether batch) is its own transaction, committed in write-ahead-log mode with
/// synchronous=FULL, so the log is synced to disk before the write returns. That costs one sync per
/// write (a rollback journal would cost two or three: journal, database, journal removal) and a commit
/// is never rolled back afterwards, by a crash or by a power cut.
///
/// Single writer: the database is opened with an exclusive lock held for the store's whole life, so no
/// other process can change the file behind the store's back. That is what makes the in-memory copy
/// honest: it is filled only from this store's own successful reads and writes, and a read always
/// gives what the file holds. A second copy of the game on the same file finds it locked and runs on a
/// store in memory (with an error line) instead of sharing it.
///
/// Damage: at open the file must be a database that passes SQLite's integrity check and holds our
/// table (or none yet). Anything else is renamed aside as "<file>.damaged-YYYYMMDD-HHMMSS" (with its
/// journal files), a fresh store is started, and the log says where the old file went.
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
    bool Flush() override;
    bool WriteTogether(const std::function<void()>& writes) override;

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
        bool warned = false;  // a type mismatch is reported once, not on every frame's read
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    SqliteKeyValueStore(sqlite3* database, std::filesystem::path file);
    bool PrepareStatements(std::string& reason);

    Entry* Find(std::string_view key);
    bool Load(std::string_view key, Value& value);
    static Value ParseRow(sqlite3_stmt* row);
    template <class T>
    T Read(std::string_view key, T defaultValue, const char* wantedType);
    bool Write(std::string_view key, Value value);
    void ForgetKey(std::string_view key);
    /// Inside WriteTogether after a failed write: refuses the write, so that nothing lands on its
    /// own outside the transaction (some failures end the transaction early).
    bool RefusedInFailedBatch(std::string_view key);
    /// Records a failed write; inside WriteTogether it fails the whole batch.
    void WriteFailed();

    sqlite3* db = nullptr;
    std::filesystem::path location;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> cache;
    int batchDepth = 0;  // > 0 while WriteTogether runs its writes
    bool batchFailed = false;
};

}  // namespace engine
