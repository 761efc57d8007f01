/*
 * Checks under which key of the current key-value store the integer preferences are kept, and
 * which setters flush it. A table pairs getters and setters with the key they should use, and the
 * parameterised tests run once per row. Each test gets a fresh in-memory store as the process-wide
 * current one; the flush test then installs a counting store in its place. The plain tests cover
 * separation from the progress values and a negative stored language.
 */
#include "game/level/PlayerPrefsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/GlobalValue.h"
#include "tests/game/level/StoreFixture.h"

using game::GlobalValue;
using game::PlayerPrefsManager;

namespace {

struct PrefCase {
    // Used as the suffix of the generated test's name, so it must be unique in the table and made
    // of letters and digits.
    const char* name;
    std::string key;
    std::function<int()> read;
    std::function<void(int)> write;
    bool flushes;
};

// Sound and SoundState share the key SOUNDS but differ in flushing, so both rows are needed. The
// item row binds index 4, whose key is the prefix with the number appended: ITEMUNLOCKED4.
const PrefCase prefCases[] = {
    {"Language", "LANGUAGE", [] { return PlayerPrefsManager::Language(); },
     [](int v) { PlayerPrefsManager::SetLanguage(v); }, true},
    {"Sound", "SOUNDS", [] { return PlayerPrefsManager::Sound(); },
     [](int v) { PlayerPrefsManager::SetSound(v); }, true},
    {"Coins", "COINS", [] { return PlayerPrefsManager::GetCoins(); },
     [](int v) { PlayerPrefsManager::SaveCoins(v); }, false},
    {"ItemUnlocked4", "ITEMUNLOCKED4", [] { return PlayerPrefsManager::GetItemUnlockedState(4); },
     [](int v) { PlayerPrefsManager::SetItemUnlockedState(4, v); }, false},
    {"SoundState", "SOUNDS", [] { return PlayerPrefsManager::GetSoundState(); },
     [](int v) { PlayerPrefsManager::SetSoundState(v); }, false},
    {"Level", "LEVEL", [] { return PlayerPrefsManager::GetLevel(); },
     [](int v) { PlayerPrefsManager::SaveLevel(v); }, false},
};

// Counts the flushes that reach the store; everything else goes to a store in memory.
class FlushCountingStore : public engine::KeyValueStore {
  public:
    int flushes = 0;

    int GetInt(std::string_view key, int defaultValue) override { return inner->GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) override {
        return inner->GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return inner->GetString(key, defaultValue);
    }
    bool SetInt(std::string_view key, int value) override { return inner->SetInt(key, value); }
    bool SetFloat(std::string_view key, float value) override { return inner->SetFloat(key, value); }
    bool SetString(std::string_view key, std::string_view value) override {
        return inner->SetString(key, value);
    }
    bool HasKey(std::string_view key) override { return inner->HasKey(key); }
    bool DeleteKey(std::string_view key) override { return inner->DeleteKey(key); }
    bool DeleteAll() override { return inner->DeleteAll(); }
    bool WriteTogether(const std::function<void()>& writes) override { return inner->WriteTogether(writes); }
    bool Sync() override { return inner->Sync(); }
    std::string SaveProblem() const override { return inner->SaveProblem(); }
    int FailedWrites() const override { return inner->FailedWrites(); }
    // Counts the call before passing it on, so an attempt is counted even if the inner flush
    // fails.
    bool Flush() override {
        ++flushes;
        return inner->Flush();
    }
    std::filesystem::path Location() const override { return {}; }

  private:
    std::unique_ptr<engine::KeyValueStore> inner = engine::KeyValueStore::OpenInMemory();
};

class PlayerPrefsKey : public testing::TestWithParam<PrefCase> {
  protected:
    // Its destructor puts the earlier store back, which also drops a counting store that a test
    // has installed as current.
    testing_support::FreshStore fresh;
};

}  // namespace

TEST_P(PlayerPrefsKey, StoresAnIntUnderItsKeyDefaultingToZero) {
    const PrefCase& c = GetParam();
    EXPECT_EQ(c.read(), 0);
    c.write(3);
    // Reads the raw store, bypassing the getter. Writing 5 raw and reading it through the getter
    // then shows that both accessors use this key and not merely the same wrong one.
    EXPECT_EQ(fresh.Store().GetInt(c.key, -1), 3);
    fresh.Store().SetInt(c.key, 5);
    EXPECT_EQ(c.read(), 5);
}

TEST_P(PlayerPrefsKey, OnlyTheLanguageAndSoundSettersFlush) {
    const PrefCase& c = GetParam();
    auto counting = std::make_unique<FlushCountingStore>();
    // Ownership moves to the current-store slot below; this reference stays valid until the
    // fixture replaces that store.
    FlushCountingStore& store = *counting;
    engine::KeyValueStore::SetCurrent(std::move(counting));
    c.write(1);
    EXPECT_EQ(store.flushes, c.flushes ? 1 : 0);
    EXPECT_EQ(store.GetInt(c.key, 0), 1) << "the value is written before the flush";
}

INSTANTIATE_TEST_SUITE_P(SaveFormat, PlayerPrefsKey, testing::ValuesIn(prefCases),
                         [](const testing::TestParamInfo<PrefCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(PlayerPrefsManager, KeysAreSeparateFromTheProgressKeys) {
    testing_support::FreshStore fresh;
    PlayerPrefsManager::SaveCoins(9999);
    // 200 is what the saved coins read in an empty store, so the 9999 went to another key.
    EXPECT_EQ(GlobalValue::SavedCoins(), 200);
    GlobalValue::SetSavedCoins(5);
    EXPECT_EQ(PlayerPrefsManager::GetCoins(), 9999);
    PlayerPrefsManager::SaveLevel(4);
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    // The sound setting and the sound state are one key under two names.
    PlayerPrefsManager::SetSound(2);
    EXPECT_EQ(PlayerPrefsManager::GetSoundState(), 2);
    EXPECT_EQ(std::string(PlayerPrefsManager::LANG), "LANGUAGE");
    EXPECT_EQ(PlayerPrefsManager::COINSKEY, "COINS");
    EXPECT_EQ(PlayerPrefsManager::ITEMUNLOCKEDKEY, "ITEMUNLOCKED");
    EXPECT_EQ(PlayerPrefsManager::SOUNDKEY, "SOUNDS");
    EXPECT_EQ(PlayerPrefsManager::LEVELKEY, "LEVEL");
}

TEST(PlayerPrefsManager, ANegativeLanguageIndexReadsAsTheFirstLocale) {
    testing_support::FreshStore fresh;
    engine::LogCapture log;
    // Written straight to the store, so that the reader alone has to deal with the bad index: it
    // returns 0 and logs a warning with the value.
    fresh.Store().SetInt("LANGUAGE", -1);
    EXPECT_EQ(PlayerPrefsManager::Language(), 0);
    EXPECT_TRUE(log.Contains("Stored LANGUAGE is -1", engine::LogLevel::Warning));
    fresh.Store().SetInt("LANGUAGE", 2);
    EXPECT_EQ(PlayerPrefsManager::Language(), 2);
}
