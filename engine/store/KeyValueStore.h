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
/// and a warning (once per key until it is written again), never a converted value.
///
/// Writes are durable when they return true: a crash right after loses nothing. A failed write logs an
/// error, returns false and leaves the previous value readable.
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
    /// Pushes everything written so far into the main file. Writes are durable without it; this only
    /// makes the file self-contained (no journal beside it), e.g. before the player copies it.
    virtual bool Flush() = 0;

    /// Runs `writes` (calls of this store's setters and deletes) as one transaction: either every
    /// write lands or none does. True when all of them landed, durable and synced to disk like a single
    /// write. On false nothing of them is kept, in the file or in what later reads give, and the log
    /// says why. Once one write inside fails, the rest are refused. A call inside another one joins it.
    ///
    ///     store.WriteTogether([&] { store.SetInt("Coins", coins - price); store.SetInt("Steps", steps + 1); });
    virtual bool WriteTogether(const std::function<void()>& writes) = 0;

    /// Where the store lives: a file path, or empty for a store in memory.
    virtual std::filesystem::path Location() const = 0;

    /// Opens the store file at `path`, creating it and its folder when missing. A damaged file is
    /// renamed aside and a fresh store started; when no file can be used at all the store falls back
    /// to memory. Either way the log says so at error level. Never fails: the game always gets a store.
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
