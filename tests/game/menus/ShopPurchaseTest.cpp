/*
 * Checks that a purchase reaches a real SQLite progress file whole or not at all, with the coins
 * and the upgrade changing together. One test forks a buyer process, kills it at a random moment
 * and compares the file with the purchases the buyer had reported through a pipe. The other makes
 * the database refuse one write of a purchase and expects the rest to be undone. Both put the
 * starting coins in the file first, swap the store away before someone else opens the file, and
 * reopen it to read the result.
 */
#include "game/menus/ShopPurchase.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/sqlite/SqliteKeyValueStore.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/level/GlobalValue.h"
#include "game/menus/ShopCharacterUpgrade.h"
#include "game/menus/ShopItemUpgrade.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/game/menus/ShopFixture.h"

using namespace engine;
using game::GlobalValue;

namespace {

// Works on a connection of its own beside the game's store. A failed open returns from this helper
// alone, and the calling test runs on with the failure recorded. The error text belongs to
// SQLite's allocator and is freed here; freeing null is allowed.
void Exec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

/// The shop on a real progress file.
class ShopPurchaseTest : public testutil::ShopTest {
  protected:
    testing_support::TempFolder folder;
    std::filesystem::path file = folder / "progress.db";

    void UseFile() { KeyValueStore::SetCurrent(SqliteKeyValueStore::OpenFile(file)); }
    // An in-memory store takes the place of the file's, so later reads and writes of the current
    // store no longer reach the file.
    void CloseFile() { KeyValueStore::SetCurrent(KeyValueStore::OpenInMemory()); }
};

// The coins would pay for 333,333 steps at this price, more than the 100,000 the archer row has,
// so money never stops the buyer.
constexpr int kStepPrice = 3;
constexpr int kStartCoins = 1000000;

// The buyer of the crash test: taps an archer row's buy button over and over on the file, reporting
// each purchase the row shows as made.
[[noreturn]] void RunBuyer(game::ShopCharacterUpgrade& row, const std::filesystem::path& file, int reportFd) {
    // Ends the child by a signal after 30 seconds, should the parent never get to kill it.
    alarm(30);
    Log::SetSink([](LogLevel, std::string_view) {});
    KeyValueStore::SetCurrent(SqliteKeyValueStore::OpenFile(file));
    // Purchases must land in this very file, or the parent would check the wrong data. The exit
    // codes 2, 3 and 4 tell the parent's failure message which step went wrong, and _exit skips
    // the exit handlers inherited from the test process.
    if (KeyValueStore::Current().Location() != file) _exit(2);
    for (;;) {
        if (!row.Buy()) _exit(3);
        const int bought = GlobalValue::UpgradeHealthCurrent("Scout");
        // A pipe write this small is atomic, so a kill cannot leave half a number for the parent
        // to read.
        if (write(reportFd, &bought, sizeof bought) != static_cast<ssize_t>(sizeof bought)) _exit(4);
    }
}

}  // namespace

TEST_F(ShopPurchaseTest, AKilledGameKeepsEveryShownPurchaseWholeAndNeverHalfOfOne) {
    SceneObject& card = scene().CreateObject("Archer Row");
    auto& record = card.AddComponent<game::UpgradedCharacterParameter>();
    record.ID = "Scout";
    // Each step adds 1, so the saved range damage must equal the number of steps bought.
    record.UpgradeSteps.assign(100000, game::UpgradeStep{kStepPrice, 1, 0});
    auto& row = card.AddComponent<game::ShopCharacterUpgrade>();
    row.characterID = &record;
    UseFile();
    GlobalValue::SetSavedCoins(kStartCoins);
    // Closed before the fork, because an open SQLite connection must not be carried into a child
    // process.
    CloseFile();

    // The fixed seed repeats the same delays on each run, though where in a purchase the kill
    // lands still varies.
    std::mt19937 moments(20261225);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int acknowledged = 0;
    constexpr int rounds = 12;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunBuyer(row, file, fds[1]);
        }
        // The parent has to drop its own write end, or the draining loop below would wait forever
        // for an end of file.
        close(fds[1]);
        // Kill at a random moment once the buyer is buying, however slowly the machine starts it.
        int first = 0;
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        acknowledged = first;
        usleep(static_cast<useconds_t>(delayUs(moments)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the buyer stopped on its own with status " << WEXITSTATUS(status);
        // Reports still buffered in the pipe outlive the child; the last one read is the newest
        // purchase it showed.
        int bought = 0;
        while (read(fds[0], &bought, sizeof bought) == static_cast<ssize_t>(sizeof bought)) acknowledged = bought;
        close(fds[0]);

        UseFile();
        const int steps = GlobalValue::UpgradeHealthCurrent("Scout");
        EXPECT_GE(steps, acknowledged) << "a purchase the row showed was lost";
        // The kill may fall between saving and reporting, which puts the file one purchase ahead.
        // After a last report of 40 it may hold 41 steps, and then exactly 1,000,000 - 123 =
        // 999,877 coins.
        EXPECT_LE(steps, acknowledged + 1);
        acknowledged = steps;
        EXPECT_EQ(GlobalValue::SavedCoins(), kStartCoins - kStepPrice * steps) << "coins and steps disagree";
        EXPECT_EQ(GlobalValue::UpgradeRangeDamage("Scout"), steps);
        CloseFile();
    }
    RecordProperty("purchasesAtTheEnd", acknowledged);
}

TEST_F(ShopPurchaseTest, APurchaseTheFileRefusesTakesNoCoinsAndGivesNothing) {
    UseFile();
    GlobalValue::SetSavedCoins(1500);
    CloseFile();
    // As a full disk would refuse the second write of the purchase.
    Exec(file, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'StrongWallExtra' "
               "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    UseFile();
    SceneObject& card = scene().CreateObject("Wall Row");
    auto& row = card.AddComponent<game::ShopItemUpgrade>();
    // The 1500 coins cover the price, so the refused write is what stops the purchase; half a
    // purchase would leave 500.
    row.coinPrice = 1000;
    Frames(1);
    LogCapture log;
    EXPECT_FALSE(row.Buy());
    EXPECT_TRUE(log.Contains("could not be saved", LogLevel::Error));
    EXPECT_EQ(Played("Upgrade"), 0) << "no purchase sound for a purchase that did not happen";
    EXPECT_EQ(GlobalValue::SavedCoins(), 1500);
    EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 0);
    // Reopening reads the values from the file again, so a rollback made in memory alone would not
    // pass.
    CloseFile();
    UseFile();
    EXPECT_EQ(GlobalValue::SavedCoins(), 1500) << "in the file too";
    EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 0);
    CloseFile();
}
