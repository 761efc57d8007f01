#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The persistent key-value store of the player's progress: typed ints, floats and strings, each read
/// giving a default when the key is absent.
///
/// A key has one type, the type it was last written with. Reading it as another type gives the default
/// and a warning (once per key until it is written again). The one exception is a number stored as the
/// other kind of number without loss (an int written by hand as 1000.0): it reads as that number, with a
/// warning, instead of being replaced by the default.
///
/// Durability: a write that returns true survives the process being killed at any moment after it
/// returns, without having waited for the disk. Sync() (and every WriteTogether()) waits until all of
/// it is on the disk, so a power cut loses nothing written before it; a power cut can lose the writes
/// since the last sync, never corrupt the file. The level's end, a purchase and quitting sync.
///
/// A failed write returns false, logs an error once per kind of failure and keeps the new value in
/// memory: reads give it, and the store writes it again at the next Sync() or successful write.
/// SaveProblem() says, for the player, why progress is not being kept on disk.
///
/// Everything runs on the main thread; a store is not to be shared between threads.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;

    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    /// Waits until everything written so far is on the disk, writing again what failed before.
    /// True when nothing is left unsaved.
    virtual bool Sync() = 0;
    /// Why progress is not being kept on disk right now (the file could not be used, or writes fail),
    /// in words for the player; empty while every write reaches the file, and for a store that is meant
    /// to live in memory.
    virtual std::string SaveProblem() const = 0;
    /// How many writes have failed since the store was opened (each is kept and written again later).
    virtual int FailedWrites() const = 0;
    /// Pushes everything written so far into the main file. Writes are durable without it; this only
    /// makes the file self-contained (no journal beside it), e.g. before the player copies it.
    virtual bool Flush() = 0;

    /// Runs `writes` (calls of this store's setters and deletes) as one transaction: either every
    /// write lands or none does. True when all of them landed, durable and synced to disk like a single
    /// write. On false nothing of them is kept, in the file or in what later reads give, and the log
    /// says why. Once one write inside fails, the rest are refused. A call inside another one joins it.
    /// Values that failed to save before go in with the batch.
    ///
    ///     store.WriteTogether([&] { store.SetInt("Coins", coins - price); store.SetInt("Steps", steps + 1); });
    virtual bool WriteTogether(const std::function<void()>& writes) = 0;

    /// Where the store lives: a file path, or empty for a store in memory.
    virtual std::filesystem::path Location() const = 0;

    /// Opens the store file at `path`, creating it and its folder when missing. Only a regular file that
    /// holds a damaged database, or no database at all, is renamed aside and a fresh store started.
    /// Anything else that keeps the file from being used (a folder or device at the path, no permission,
    /// another program's database, a file in use) leaves it untouched: the store runs in memory and
    /// SaveProblem() says why. Either way the log says so at error level. Never fails: the game always
    /// gets a store.
    /// An empty path or ":memory:" gives a fresh store in memory.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& path);
    /// A fresh, empty store in memory; gone when destroyed.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    /// The process-wide store that the game's progress facades use. Until something is installed it is
    /// an empty store in memory, so tests and headless runs never touch the player's file by accident.
    /// Do not keep the reference across a SetCurrent.
    static KeyValueStore& Current();
    /// Installs `store` as the current one (nullptr: back to a fresh store in memory on next use) and
    /// hands back the previous one, so a caller can put it back.
    static std::unique_ptr<KeyValueStore> SetCurrent(std::unique_ptr<KeyValueStore> store);
};

}  // namespace engine
