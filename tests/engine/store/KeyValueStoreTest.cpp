/*
 * Checks which store the process-wide Current gives before and after SetCurrent, and which paths
 * lead to a store in memory. The current store outlives a single test, so the tests that use it
 * begin with SetCurrent(nullptr) to drop values left by an earlier one.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/store/TempFolder.h"

using engine::KeyValueStore;

TEST(KeyValueStore, CurrentIsAStoreInMemoryUntilOneIsInstalled) {
    KeyValueStore::SetCurrent(nullptr);
    KeyValueStore& current = KeyValueStore::Current();
    EXPECT_TRUE(current.Location().empty());
    EXPECT_EQ(&KeyValueStore::Current(), &current) << "the same store on every call";
    current.SetInt("Coins", 12);
    EXPECT_EQ(KeyValueStore::Current().GetInt("Coins", 200), 12);
}

TEST(KeyValueStore, SetCurrentHandsBackThePreviousStoreAndNullStartsAFreshOne) {
    testing_support::TempFolder folder;
    KeyValueStore::SetCurrent(nullptr);
    KeyValueStore::Current().SetInt("Coins", 1);

    auto memory = KeyValueStore::SetCurrent(KeyValueStore::Open(folder / "progress.db"));
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(KeyValueStore::Current().Location(), folder / "progress.db");
    KeyValueStore::Current().SetInt("Coins", 2);

    // Putting the first store back brings its Coins of 1 with it, while the file store, now owned
    // by the test, still holds 2.
    auto file = KeyValueStore::SetCurrent(std::move(memory));
    EXPECT_EQ(KeyValueStore::Current().GetInt("Coins", 200), 1);
    EXPECT_EQ(file->GetInt("Coins", 200), 2);

    // The store holding 1 is replaced by an empty one, so the default of 200 comes back.
    KeyValueStore::SetCurrent(nullptr);
    EXPECT_EQ(KeyValueStore::Current().GetInt("Coins", 200), 200);
}

TEST(KeyValueStore, OpenWithoutAFileGivesAStoreInMemory) {
    engine::LogCapture log;
    for (const char* path : {"", ":memory:"}) {
        auto store = KeyValueStore::Open(path);
        EXPECT_TRUE(store->Location().empty()) << path;
        EXPECT_TRUE(store->SetString("LANGUAGE", "x"));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
