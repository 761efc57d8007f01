/*
 * Checks the save format and the facade over it: the key and type of each value, what a missing,
 * mistyped or out-of-range value reads as, and what survives a relaunch. Each row of the key table
 * runs through two parameterized tests; the single tests hold the rules that a row cannot express.
 * Each test owns a FreshStore, the store behind GlobalValue, so a raw value set there can be read
 * through the facade and the other way round. Changing a key or type in the table would make
 * existing saves read as defaults.
 */
#include "game/level/GlobalValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/game/level/StoreFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using game::GlobalValue;

namespace {

// Selects the typed getter and setter of the store. The type is part of the format: a value stored
// under the right key with the wrong type reads as the default.
enum class Stored { Int, Float };

// One stored value of the save format, seen through the facade. Values go through double so that one
// table holds ints, floats and flags; every value used is exact in both.
struct KeyCase {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    // The key will not do: one of them contains a space.
    const char* name;
    std::string key;  // exactly as it must appear in the file
    Stored type;
    double freshValue;  // what the facade reads on a fresh install
    std::function<double()> read;
    std::function<void(double)> write;
    // Differs from freshValue in each row, so a write that did nothing cannot pass as a success.
    double written;  // a value to write through the facade...
    double stored;   // ...and what the file must then hold under `key`
};

// Facade name and key are not always alike: LevelPass is stored as LevelReached. Per-level keys
// end in the level number and per-archer keys begin with the ID. Stars are written as 2 because
// the write test later stores one more, and 3 is the highest count that reads back unchanged.
const KeyCase keyCases[] = {
    {"Coins", "Coins", Stored::Int, 200, [] { return GlobalValue::SavedCoins(); },
     [](double v) { GlobalValue::SetSavedCoins(static_cast<int>(v)); }, 1234567, 1234567},
    {"LevelPass", "LevelReached", Stored::Int, 0, [] { return GlobalValue::LevelPass(); },
     [](double v) { GlobalValue::SetLevelPass(static_cast<int>(v)); }, 12, 12},
    {"LevelStar12", "LevelStars12", Stored::Int, 0, [] { return GlobalValue::LevelStar(12); },
     [](double v) { GlobalValue::LevelStar(12, static_cast<int>(v)); }, 2, 2},
    {"LevelStar1", "LevelStars1", Stored::Int, 0, [] { return GlobalValue::LevelStar(1); },
     [](double v) { GlobalValue::LevelStar(1, static_cast<int>(v)); }, 2, 2},
    {"RemoveAds", "RemoveAds", Stored::Int, 0, [] { return GlobalValue::RemoveAds() ? 1 : 0; },
     [](double v) { GlobalValue::SetRemoveAds(v != 0); }, 1, 1},
    {"ItemDoubleArrow", "ItemDoubleArrow", Stored::Int, 3, [] { return GlobalValue::ItemDoubleArrow(); },
     [](double v) { GlobalValue::SetItemDoubleArrow(static_cast<int>(v)); }, 7, 7},
    {"ItemTripleArrow", "ItemTripleArrow", Stored::Int, 1, [] { return GlobalValue::ItemTripleArrow(); },
     [](double v) { GlobalValue::SetItemTripleArrow(static_cast<int>(v)); }, 4, 4},
    {"ItemPoison", "ItemPoison", Stored::Int, 3, [] { return GlobalValue::ItemPoison(); },
     [](double v) { GlobalValue::SetItemPoison(static_cast<int>(v)); }, 0, 0},
    {"ItemFreeze", "ItemFreeze", Stored::Int, 3, [] { return GlobalValue::ItemFreeze(); },
     [](double v) { GlobalValue::SetItemFreeze(static_cast<int>(v)); }, 13, 13},
    {"UpgradeStrongWall", "UpgradeStrongWall", Stored::Int, 0,
     [] { return GlobalValue::UpgradeStrongWall(); },
     [](double v) { GlobalValue::SetUpgradeStrongWall(static_cast<int>(v)); }, 2, 2},
    {"StrongWallExtra", "StrongWallExtra", Stored::Float, 0, [] { return GlobalValue::StrongWallExtra(); },
     [](double v) { GlobalValue::SetStrongWallExtra(static_cast<float>(v)); }, 0.25, 0.25},
    // Inverted on disk: false is stored as 1.
    {"IsNewGame", "isNewGame", Stored::Int, 1, [] { return GlobalValue::IsNewGame() ? 1 : 0; },
     [](double v) { GlobalValue::SetIsNewGame(v != 0); }, 0, 1},
    {"LastDayShowNativeAd1", "lastDayShowNativeAd1", Stored::Int, 0,
     [] { return GlobalValue::LastDayShowNativeAd1(); },
     [](double v) { GlobalValue::SetLastDayShowNativeAd1(static_cast<int>(v)); }, 5, 5},
    {"LastDayShowNativeAd2", "lastDayShowNativeAd2", Stored::Int, 0,
     [] { return GlobalValue::LastDayShowNativeAd2(); },
     [](double v) { GlobalValue::SetLastDayShowNativeAd2(static_cast<int>(v)); }, 6, 6},
    {"LastDayShowNativeAd3", "lastDayShowNativeAd3", Stored::Int, 0,
     [] { return GlobalValue::LastDayShowNativeAd3(); },
     [](double v) { GlobalValue::SetLastDayShowNativeAd3(static_cast<int>(v)); }, 7, 7},
    {"DontShowAgain", "DontShowAgain", Stored::Int, 0, [] { return GlobalValue::DontShowAgain(); },
     [](double v) { GlobalValue::SetDontShowAgain(static_cast<int>(v)); }, 1, 1},
    {"IncreaseGameSpeedDontShowAgain", "IncreaseGameSpeedDontShowAgain", Stored::Int, 0,
     [] { return GlobalValue::IncreaseGameSpeedDontShowAgain(); },
     [](double v) { GlobalValue::SetIncreaseGameSpeedDontShowAgain(static_cast<int>(v)); }, 1, 1},
    {"UpgradeHealthCurrent", "unique IDupgradeHealthCurrent", Stored::Int, 0,
     [] { return GlobalValue::UpgradeHealthCurrent("unique ID"); },
     [](double v) { GlobalValue::SetUpgradeHealthCurrent("unique ID", static_cast<int>(v)); }, 2, 2},
    {"UpgradeRangeDamage", "ArcherUpgradeRangeDamage", Stored::Int, 0,
     [] { return GlobalValue::UpgradeRangeDamage("Archer"); },
     [](double v) { GlobalValue::SetUpgradeRangeDamage("Archer", static_cast<int>(v)); }, 15, 15},
    // The default is the archer type's own base chance.
    {"UpgradeCriticalDamage", "ArcherUpgradeCriticalDamage", Stored::Float, 10,
     [] { return GlobalValue::UpgradeCriticalDamage("Archer", 10.0f); },
     [](double v) { GlobalValue::SetUpgradeCriticalDamage("Archer", static_cast<float>(v)); }, 12.5, 12.5},
};

class GlobalValueKey : public testing::TestWithParam<KeyCase> {
  protected:
    // GoogleTest builds a new fixture for each test, so no row sees values written by another.
    testing_support::FreshStore fresh;

    // Goes past the facade to the stored value. The fallback -999 is held by no row, so a missing
    // key cannot be mistaken for the right value.
    double ReadRaw(const KeyCase& c) const {
        return c.type == Stored::Int ? fresh.Store().GetInt(c.key, -999)
                                     : fresh.Store().GetFloat(c.key, -999.0f);
    }
    // Places a value without the facade's conversions, as if an earlier run had saved it. The
    // casts lose nothing, since the table's values are exact in int or float.
    void WriteRaw(const KeyCase& c, double value) const {
        if (c.type == Stored::Int)
            fresh.Store().SetInt(c.key, static_cast<int>(value));
        else
            fresh.Store().SetFloat(c.key, static_cast<float>(value));
    }
};

}  // namespace

TEST_P(GlobalValueKey, FreshInstallReadsTheDefaultWithoutWritingIt) {
    const KeyCase& c = GetParam();
    // The read has to come before the key check: a getter that saved its default would make HasKey
    // true.
    EXPECT_EQ(c.read(), c.freshValue);
    EXPECT_FALSE(fresh.Store().HasKey(c.key));
}

TEST_P(GlobalValueKey, WritesUnderItsKeyAndTypeAndReadsBackWhatTheFileHolds) {
    const KeyCase& c = GetParam();
    // Captures the log from here on, so neither the write nor the reads of valid values may warn.
    LogCapture log;
    c.write(c.written);
    EXPECT_EQ(ReadRaw(c), c.stored) << "the file holds the value under \"" << c.key << "\"";
    EXPECT_EQ(c.read(), c.written);

    // And the other way: a value placed in the file is what the facade reads.
    WriteRaw(c, c.stored + 1);
    // The raw value is now one higher: 1234567 coins read as 1234568. The two flags go from 1 to 2
    // instead, and both read 2 as false, because only 1 means ads removed and only 0 means a new
    // game.
    const double expected = c.key == "RemoveAds" || c.key == "isNewGame" ? 0 : c.written + 1;
    EXPECT_EQ(c.read(), expected);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(SaveFormat, GlobalValueKey, testing::ValuesIn(keyCases),
                         [](const testing::TestParamInfo<KeyCase>& row) {
                             // Gives results readable names such as the row name after the test
                             // name, in place of a running index.
                             return std::string(row.param.name);
                         });

TEST(GlobalValue, FlagsMapToIntsExactlyAsStored) {
    testing_support::FreshStore fresh;
    // Each flag is true for exactly one stored number: 1 for removed ads, 0 for a new game. So 2
    // and -1 are false for both, and 0 and 1 make them opposites.
    const struct {
        int stored;
        bool removeAds;
        bool isNewGame;
    } cases[] = {{0, false, true}, {1, true, false}, {2, false, false}, {-1, false, false}};
    for (const auto& c : cases) {
        fresh.Store().SetInt("RemoveAds", c.stored);
        fresh.Store().SetInt("isNewGame", c.stored);
        EXPECT_EQ(GlobalValue::RemoveAds(), c.removeAds) << c.stored;
        EXPECT_EQ(GlobalValue::IsNewGame(), c.isNewGame) << c.stored;
    }
    // The other direction: both calls must store 0, the second because a new game is inverted on
    // disk. The fallback -1 would reveal a value that was not written.
    GlobalValue::SetRemoveAds(false);
    GlobalValue::SetIsNewGame(true);
    EXPECT_EQ(fresh.Store().GetInt("RemoveAds", -1), 0);
    EXPECT_EQ(fresh.Store().GetInt("isNewGame", -1), 0);
}

TEST(GlobalValue, AddCoinsStopsAtTheIntLimits) {
    testing_support::FreshStore fresh;
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    // The balance stays between 0 and the largest int. 200 - 500 would be -300 and becomes 0; max
    // - 5 + 10 would pass the limit and becomes max; max + min is -1 and becomes 0. A plain int
    // sum would overflow in the cases that end at max.
    const struct {
        int balance;
        int amount;
        int expected;
    } cases[] = {
        {200, 999999, 1000199}, {200, -200, 0}, {200, -500, 0}, {max - 5, 10, max},
        {max, max, max},        {5, min, 0},    {max, min, 0},  {0, -1, 0},
    };
    for (const auto& c : cases) {
        GlobalValue::SetSavedCoins(c.balance);
        GlobalValue::AddCoins(c.amount);
        EXPECT_EQ(GlobalValue::SavedCoins(), c.expected) << c.balance << " + " << c.amount;
    }
    // The helper gives the exact sum while it fits. From max - 999, adding 1000 would land one
    // past the limit, so the result is max.
    EXPECT_EQ(GlobalValue::SaturatingAdd(999999, 1000), 1000999);
    EXPECT_EQ(GlobalValue::SaturatingAdd(max - 999, 1000), max);
}

TEST(GlobalValue, ValuesUsedAsIndicesOrFractionsAreCheckedOnTheWayOut) {
    testing_support::FreshStore fresh;
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Bad values are brought into range and reported. Negative numbers, NaN and infinity read as
    // 0, while 7 stars become 3 and a critical chance of 250 becomes 100. The default 10 passed
    // for the critical chance is not used for a bad value: NaN reads as 0 there too. The limits
    // themselves, such as 0 coins, raise no warning.
    const struct {
        const char* key;
        bool isFloat;
        // One float column serves both types. The whole numbers used here are far below 2^24, so
        // they survive the cast back to int unchanged.
        float stored;
        std::function<double()> read;
        // Compared exactly, so the row for 0.2 needs 0.2f here: the float read back and widened to
        // double is not equal to the double 0.2.
        double expected;
        bool warns;
    } cases[] = {
        {"StrongWallExtra", true, nan, [] { return GlobalValue::StrongWallExtra(); }, 0, true},
        {"StrongWallExtra", true, -1, [] { return GlobalValue::StrongWallExtra(); }, 0, true},
        {"StrongWallExtra", true, inf, [] { return GlobalValue::StrongWallExtra(); }, 0, true},
        {"StrongWallExtra", true, 0.2f, [] { return GlobalValue::StrongWallExtra(); }, 0.2f, false},
        {"UpgradeStrongWall", false, -3, [] { return GlobalValue::UpgradeStrongWall(); }, 0, true},
        {"UpgradeStrongWall", false, 4, [] { return GlobalValue::UpgradeStrongWall(); }, 4, false},
        {"LevelReached", false, -7, [] { return GlobalValue::LevelPass(); }, 0, true},
        {"ItemDoubleArrow", false, -1, [] { return GlobalValue::ItemDoubleArrow(); }, 0, true},
        {"ItemPoison", false, -2, [] { return GlobalValue::ItemPoison(); }, 0, true},
        {"ItemFreeze", false, -1, [] { return GlobalValue::ItemFreeze(); }, 0, true},
        {"ItemFreeze", false, 0, [] { return GlobalValue::ItemFreeze(); }, 0, false},
        {"ItemTripleArrow", false, -1, [] { return GlobalValue::ItemTripleArrow(); }, 0, true},
        {"ArcherupgradeHealthCurrent", false, -2, [] { return GlobalValue::UpgradeHealthCurrent("Archer"); },
         0, true},
        {"ArcherUpgradeCriticalDamage", true, nan,
         [] { return GlobalValue::UpgradeCriticalDamage("Archer", 10); }, 0, true},
        {"ArcherUpgradeCriticalDamage", true, -5,
         [] { return GlobalValue::UpgradeCriticalDamage("Archer", 10); }, 0, true},
        {"ArcherUpgradeCriticalDamage", true, 250,
         [] { return GlobalValue::UpgradeCriticalDamage("Archer", 10); }, 100, true},
        {"ArcherUpgradeRangeDamage", false, -1000000, [] { return GlobalValue::UpgradeRangeDamage("Archer"); },
         0, true},
        {"Coins", false, -5, [] { return GlobalValue::SavedCoins(); }, 0, true},
        {"Coins", false, 0, [] { return GlobalValue::SavedCoins(); }, 0, false},
        {"LevelStars4", false, 7, [] { return GlobalValue::LevelStar(4); }, 3, true},
        {"LevelStars4", false, -1, [] { return GlobalValue::LevelStar(4); }, 0, true},
    };
    for (const auto& c : cases) {
        // A new capture for each row, because several rows reuse a key and a warning from an
        // earlier row must not count for this one.
        LogCapture log;
        if (c.isFloat)
            fresh.Store().SetFloat(c.key, c.stored);
        else
            fresh.Store().SetInt(c.key, static_cast<int>(c.stored));
        EXPECT_EQ(c.read(), c.expected) << c.key << " stored as " << c.stored;
        // The warning must name the key as stored, for example "Stored LevelReached" and not the
        // facade's LevelPass, and must be absent when the value is in range.
        EXPECT_EQ(log.Contains(std::string("Stored ") + c.key, LogLevel::Warning), c.warns)
            << c.key << " stored as " << c.stored;
    }
    // Reading never repairs the file behind the player's back.
    EXPECT_EQ(fresh.Store().GetInt("LevelReached", 0), -7);

    // The HUD reads the balance every frame: one warning per stored value, not one per frame.
    LogCapture log;
    // A value the table has not used for this key, so a warning remembered from its -5 row cannot
    // keep this one quiet. Sixty reads must then give one warning.
    fresh.Store().SetInt("Coins", -9);
    for (int frame = 0; frame < 60; ++frame) GlobalValue::SavedCoins();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(GlobalValue, AValueStoredWithTheWrongTypeReadsAsTheDefault) {
    testing_support::FreshStore fresh;
    LogCapture log;
    // The text is not parsed as a number: the balance reads as the default 200, not 500. Likewise
    // the int 1 below is not converted to float, so the extra reads as 0. Each of the two reads
    // warns once.
    fresh.Store().SetString("Coins", "500");
    fresh.Store().SetInt("StrongWallExtra", 1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 200);
    EXPECT_EQ(GlobalValue::StrongWallExtra(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(GlobalValue, ArcherTypesWithTheSameIdShareTheirValuesAndOthersDoNot) {
    testing_support::FreshStore fresh;
    // The ID is the first part of the key, so equal IDs reach the same stored value, while
    // "Archer2" has keys of its own. Nothing was stored for it, so its damage reads 0 and its
    // chance is the default of 15 passed in the call.
    GlobalValue::SetUpgradeRangeDamage("Archer", 20);
    GlobalValue::SetUpgradeCriticalDamage("Archer", 30.0f);
    EXPECT_EQ(GlobalValue::UpgradeRangeDamage("Archer"), 20);
    EXPECT_EQ(GlobalValue::UpgradeRangeDamage("Archer2"), 0);
    EXPECT_EQ(GlobalValue::UpgradeCriticalDamage("Archer", 10.0f), 30.0f);
    EXPECT_EQ(GlobalValue::UpgradeCriticalDamage("Archer2", 15.0f), 15.0f);
    // The suffix follows the ID with no separator; an empty ID gives the bare suffix.
    GlobalValue::SetUpgradeHealthCurrent("", 1);
    EXPECT_EQ(fresh.Store().GetInt("upgradeHealthCurrent", 0), 1);
}

TEST(GlobalValue, DeleteAllBringsBackAFreshInstall) {
    testing_support::FreshStore fresh;
    // Each value set here differs from its fresh-install default, so one that outlived DeleteAll
    // would show. Freeze items matter most: they are set to 0 and must read 3 again, which proves
    // the keys were removed and not just zeroed.
    GlobalValue::SetSavedCoins(5);
    GlobalValue::SetLevelPass(9);
    GlobalValue::LevelStar(3, 2);
    GlobalValue::SetRemoveAds(true);
    GlobalValue::SetItemFreeze(0);
    GlobalValue::SetUpgradeStrongWall(2);
    GlobalValue::SetStrongWallExtra(0.4f);
    GlobalValue::SetIsNewGame(false);
    GlobalValue::DeleteAll();
    EXPECT_EQ(GlobalValue::SavedCoins(), 200);
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_EQ(GlobalValue::LevelStar(3), 0);
    EXPECT_FALSE(GlobalValue::RemoveAds());
    EXPECT_EQ(GlobalValue::ItemFreeze(), 3);
    EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 0);
    EXPECT_EQ(GlobalValue::StrongWallExtra(), 0.0f);
    EXPECT_TRUE(GlobalValue::IsNewGame());
}

TEST(GlobalValue, ARelaunchKeepsTheProgressButTurnsSoundAndMusicBackOn) {
    // Declared before fresh and therefore destroyed after it, because the store opened on the file
    // in this folder is still the current one when the test ends.
    testing_support::TempFolder folder;
    testing_support::FreshStore fresh;
    const auto file = folder / "progress.db";

    // Replaces the store behind the facade with one on a real file, which can be opened a second
    // time.
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::Open(file));
    GlobalValue::isSound = false;
    GlobalValue::isMusic = false;
    GlobalValue::levelPlaying = 7;
    GlobalValue::isFirstOpenMainMenu = false;
    // The new file holds no balance, so the 50 are added to the default 200 and the relaunch must
    // read 250.
    GlobalValue::AddCoins(50);
    GlobalValue::SetLevelPass(6);
    GlobalValue::LevelStar(6, 3);

    // The next launch: a new process opens the same file with launch values in memory.
    engine::KeyValueStore::SetCurrent(nullptr);
    // Static members keep their values within one process, so the launch values have to be
    // restored by hand. This happens between closing and reopening the file, and must leave the
    // saved progress as it was.
    GlobalValue::ResetRunValues();
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::Open(file));
    EXPECT_TRUE(GlobalValue::isSound);
    EXPECT_TRUE(GlobalValue::isMusic);
    EXPECT_TRUE(GlobalValue::isFirstOpenMainMenu);
    // The level being played lives only in memory: the 7 set before the relaunch is gone, while
    // the level reached, 6, comes back from the file.
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    EXPECT_EQ(GlobalValue::worldPlaying, 1);
    EXPECT_EQ(GlobalValue::WorldReached, "WorldReached");
    EXPECT_EQ(GlobalValue::SavedCoins(), 250);
    EXPECT_EQ(GlobalValue::LevelPass(), 6);
    EXPECT_EQ(GlobalValue::LevelStar(6), 3);
}
