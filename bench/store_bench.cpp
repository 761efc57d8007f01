// The progress store against its baselines, measured side by side in the same run:
// - a read (the HUD reads the coin balance every frame) against a read of a std::unordered_map;
// - a write (its own transaction, in the operating system's hands when it returns) against a plain
//   SQLite insert inside one big transaction, which is what it would cost without its own commit;
// - the store's share of a frame in which ten enemies die (ten coin rewards and the HUD's read) on the
//   player's file, against the same frame on a store in memory and against ten writes that each wait
//   for the disk, as every write did before syncs moved to the level's end, purchases and quitting;
// - a whole frame of the level scene in which ten enemies die (their coins, floating texts, effects
//   and sounds) with the player's file as the store, against the same frame with the store in memory.
// Counters give the time per operation of each and their ratio; no timing is asserted.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/Log.h"
#include "engine/store/sqlite/SqliteKeyValueStore.h"
#include "game/enemies/Enemy.h"
#include "game/level/LevelEnemyManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::duration d) {
    return std::chrono::duration<double, std::nano>(d).count();
}

// The keys a frame of the game reads.
const std::array<std::string, 8> keys = {"Coins",      "LevelReached", "ItemDoubleArrow",   "ItemPoison",
                                         "ItemFreeze", "RemoveAds",    "UpgradeStrongWall", "LevelStars12"};

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fortress-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void BM_StoreReadVsUnorderedMap(benchmark::State& state) {
    ScratchFolder folder;
    auto store = engine::SqliteKeyValueStore::OpenFile(folder.path / "progress.db");
    std::unordered_map<std::string, int> map;
    // A save of a player well into the game: the progress keys, stars of 60 levels, five archer types.
    // (Below about 20 entries the standard map scans instead of hashing, which no real save is small
    // enough for.)
    std::vector<std::string> saved(keys.begin(), keys.end());
    for (int level = 1; level <= 60; ++level) saved.push_back("LevelStars" + std::to_string(level));
    for (const char* archer : {"Archer", "Archer2", "Archer3", "Archer4", "Archer5"})
        for (const char* suffix : {"upgradeHealthCurrent", "UpgradeRangeDamage"})
            saved.push_back(std::string(archer) + suffix);
    for (size_t i = 0; i < saved.size(); ++i) {
        store->SetInt(saved[i], static_cast<int>(i));
        map[saved[i]] = static_cast<int>(i);
    }
    // Read as the game does, through the store interface.
    engine::KeyValueStore& current = *store;
    constexpr int readsPerBatch = 4096;
    double storeNs = 0;
    double mapNs = 0;
    int64_t reads = 0;
    for (auto _ : state) {
        // Alternate the two in every iteration so that both see the same machine state.
        auto start = Clock::now();
        for (int i = 0; i < readsPerBatch; ++i) {
            auto found = map.find(keys[static_cast<size_t>(i) % keys.size()]);
            benchmark::DoNotOptimize(found == map.end() ? -1 : found->second);
        }
        auto middle = Clock::now();
        for (int i = 0; i < readsPerBatch; ++i)
            benchmark::DoNotOptimize(current.GetInt(keys[static_cast<size_t>(i) % keys.size()], -1));
        auto end = Clock::now();
        mapNs += Nanoseconds(middle - start);
        storeNs += Nanoseconds(end - middle);
        reads += readsPerBatch;
    }
    state.counters["map_ns_per_read"] = mapNs / static_cast<double>(reads);
    state.counters["store_ns_per_read"] = storeNs / static_cast<double>(reads);
    state.counters["store_vs_map"] = mapNs > 0 ? storeNs / mapNs : 0;
    state.SetItemsProcessed(reads * 2);
}
BENCHMARK(BM_StoreReadVsUnorderedMap);

// Inserts `count` rows in one transaction through a bare connection; returns the time per insert.
double BatchedInsertNs(sqlite3* db, sqlite3_stmt* insert, int& serial, int count) {
    auto start = Clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
        const std::string key = "k" + std::to_string(serial++ % 1024);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, serial);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return Nanoseconds(Clock::now() - start) / count;
}

void BM_DurableWriteVsBatchedInsert(benchmark::State& state) {
    ScratchFolder folder;
    auto store = engine::SqliteKeyValueStore::OpenFile(folder.path / "progress.db");

    sqlite3* db = nullptr;
    sqlite3_open((folder.path / "baseline.db").c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, 'int', ?2)", -1,
                       &insert, nullptr);

    constexpr int insertsPerBatch = 256;
    double durableNs = 0;
    double batchedNs = 0;
    int64_t writes = 0;
    int serial = 0;
    for (auto _ : state) {
        const std::string key = "k" + std::to_string(serial % 1024);
        auto start = Clock::now();
        store->SetInt(key, serial);
        durableNs += Nanoseconds(Clock::now() - start);
        batchedNs += BatchedInsertNs(db, insert, serial, insertsPerBatch);
        ++writes;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.counters["durable_us_per_write"] = durableNs / static_cast<double>(writes) / 1000.0;
    state.counters["batched_us_per_insert"] = batchedNs / static_cast<double>(writes) / 1000.0;
    state.counters["durable_vs_batched"] = batchedNs > 0 ? durableNs / batchedNs : 0;
    state.SetLabel(folder.path.parent_path().string());
}
BENCHMARK(BM_DurableWriteVsBatchedInsert);

// Ten kills in one frame: each pays coins into the store (GlobalValue::AddCoins reads and writes
// "Coins"), and the HUD reads the balance once.
double TenKillsNs(engine::KeyValueStore& store) {
    auto start = Clock::now();
    for (int kill = 0; kill < 10; ++kill) store.SetInt("Coins", store.GetInt("Coins", 200) + 7);
    benchmark::DoNotOptimize(store.GetInt("Coins", 200));
    return Nanoseconds(Clock::now() - start);
}

// The same ten writes, each waiting for the disk: a bare connection in the same mode, synced per commit.
double TenSyncedWritesNs(sqlite3_stmt* upsert, int& coins) {
    auto start = Clock::now();
    for (int kill = 0; kill < 10; ++kill) {
        coins += 7;
        sqlite3_bind_int(upsert, 1, coins);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    return Nanoseconds(Clock::now() - start);
}

void BM_FrameWithTenKills(benchmark::State& state) {
    ScratchFolder folder;
    auto file = engine::SqliteKeyValueStore::OpenFile(folder.path / "progress.db");
    auto memory = engine::SqliteKeyValueStore::OpenMemory();

    sqlite3* db = nullptr;
    sqlite3_open((folder.path / "synced.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('Coins', 'int', ?1)", -1,
                       &upsert, nullptr);

    double fileNs = 0, memoryNs = 0, syncedNs = 0;
    int64_t frames = 0;
    int coins = 200;
    for (auto _ : state) {
        fileNs += TenKillsNs(*file);
        memoryNs += TenKillsNs(*memory);
        syncedNs += TenSyncedWritesNs(upsert, coins);
        ++frames;
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    const double n = static_cast<double>(frames);
    constexpr double frameBudgetUs = 1e6 / 60.0;
    state.counters["file_us_per_frame"] = fileNs / n / 1000.0;
    state.counters["memory_us_per_frame"] = memoryNs / n / 1000.0;
    state.counters["synced_us_per_frame"] = syncedNs / n / 1000.0;
    state.counters["file_vs_memory"] = memoryNs > 0 ? fileNs / memoryNs : 0;
    state.counters["synced_vs_file"] = fileNs > 0 ? syncedNs / fileNs : 0;
    state.counters["file_share_of_60fps_frame"] = fileNs / n / 1000.0 / frameBudgetUs;
    state.SetLabel(folder.path.parent_path().string());
}
BENCHMARK(BM_FrameWithTenKills);

/// Deals each of its targets a deadly blow in its next update, as one volley would.
class Volley : public engine::Component {
    FORTRESS_COMPONENT(Volley)
  public:
    std::vector<game::Enemy*> targets;
    void Update() override {
        for (game::Enemy* e : targets)
            e->TakeDamage(1e6f, {0, 0}, {0, 0}, nullptr, game::BODYPART::BODY, nullptr, game::WEAPON_EFFECT::NONE);
        targets.clear();
    }
};

/// Wall-clock nanoseconds of one level frame in which ten fresh enemies die; `kills` counts the
/// deaths. The ten are fielded and settled before, and removed after, outside the timing.
double LevelFrameWithTenKillsNs(engine::Engine& engine, engine::SceneObject& unit, Volley& volley, int& kills) {
    std::vector<engine::SceneObject*> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(&engine::Instantiate(unit, {10.0f + 0.5f * static_cast<float>(i), -2.0f, 0},
                                          engine::Quat::Euler({0, 0, 0})));
    for (int i = 0; i < 3; ++i) engine.Frame(bench::kFrame);
    for (engine::SceneObject* o : ten)
        if (auto* e = o->GetComponent<game::Enemy>(); e && !e->IsDead()) volley.targets.push_back(e);
    const auto start = Clock::now();
    engine.Frame(bench::kFrame);
    const double ns = Nanoseconds(Clock::now() - start);
    for (engine::SceneObject* o : ten) {
        if (auto* e = o->GetComponent<game::Enemy>(); e && e->IsDead()) ++kills;
        engine::Destroy(*o);
    }
    engine.Frame(bench::kFrame);
    return ns;
}

/// The same, with `store` as the player's store for that frame only.
double OnStore(std::unique_ptr<engine::KeyValueStore>& store, engine::Engine& engine, engine::SceneObject& unit,
               Volley& volley, int& kills) {
    std::unique_ptr<engine::KeyValueStore> before = engine::KeyValueStore::SetCurrent(std::move(store));
    const double ns = LevelFrameWithTenKillsNs(engine, unit, volley, kills);
    store = engine::KeyValueStore::SetCurrent(std::move(before));
    return ns;
}

void BM_LevelFrameWithTenKills(benchmark::State& state) {
    ScratchFolder folder;
    bench::FreshStore();
    std::unique_ptr<engine::KeyValueStore> file = engine::KeyValueStore::Open(folder.path / "progress.db");
    std::unique_ptr<engine::KeyValueStore> memory = engine::KeyValueStore::OpenInMemory();
    engine::Engine engine;
    bench::PrepareEngine(engine);
    bench::FieldCrowd(engine, 0, 10);
    bench::HoldTheWall();
    engine::SceneObject* unit = bench::FirstEnemyTemplate(engine);
    auto* waves = game::LevelEnemyManager::Instance();
    if (!unit || !waves) {
        state.SkipWithError("the level has no enemy template or no spawner");
        return;
    }
    waves->StopAllTasks();  // only the benchmark's ten die in the timed frames
    Volley& volley = engine.ActiveScene().CreateObject("Volley").AddComponent<Volley>();
    for (int i = 0; i < 60; ++i) engine.Frame(bench::kFrame);

    double fileNs = 0, memoryNs = 0;
    int fileKills = 0, memoryKills = 0, frames = 0;
    for (auto _ : state) {
        // Both in every iteration, the file first in one and second in the next.
        if (frames % 2 == 0) {
            fileNs += OnStore(file, engine, *unit, volley, fileKills);
            memoryNs += OnStore(memory, engine, *unit, volley, memoryKills);
        } else {
            memoryNs += OnStore(memory, engine, *unit, volley, memoryKills);
            fileNs += OnStore(file, engine, *unit, volley, fileKills);
        }
        ++frames;
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1;
    state.counters["file_us_per_frame"] = fileNs / n / 1000.0;
    state.counters["memory_us_per_frame"] = memoryNs / n / 1000.0;
    state.counters["kills_per_frame"] = (fileKills + memoryKills) / (2 * n);
    state.counters["file_coins"] = file->GetInt("Coins", 0);
    state.counters["file_vs_memory"] = memoryNs > 0 ? fileNs / memoryNs : 0;
    if (fileKills != 10 * frames || memoryKills != 10 * frames) state.SkipWithError("not ten kills in every frame");
    state.SetLabel(folder.path.parent_path().string());
}
BENCHMARK(BM_LevelFrameWithTenKills)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
