/*
 * Checks the SQLite store from outside: what survives reopening, how odd types, damaged files and
 * foreign files are treated, and what batches, failing writes and killed processes leave behind. A
 * typical test opens a store in a temporary folder, writes, lets it close and then looks at the
 * file with RawQuery or a second store. The closing matters, since a store holds its file
 * exclusively while it lives. The crash tests fork a writer that reports each finished write
 * through a pipe, kill it, and compare the reports with the file.
 */
#include "engine/store/sqlite/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/store/FailingFileLayer.h"
#include "tests/engine/store/TempFolder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SqliteKeyValueStore;
using testing_support::FailingFileLayer;
using testing_support::TempFolder;

namespace {

// Runs SQL on the file through a plain connection of our own, as a tool outside the game would.
// Returns the first column of the first row, or "error: ..." when the statement fails.
std::string RawQuery(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string answer;
    // Without the create flag a missing file is an error here, not a new empty database that would
    // hide the mistake.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        answer = std::string("error: ") + sqlite3_errmsg(db);
        // SQLite hands out a connection even when opening fails, so it is closed here too, after
        // its message has been copied.
        sqlite3_close_v2(db);
        return answer;
    }
    sqlite3_stmt* statement = nullptr;
    // Only the first statement of the text is compiled, so a caller needs one call for each
    // statement.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        answer = std::string("error: ") + sqlite3_errmsg(db);
    } else {
        // A single step is enough: an INSERT, UPDATE or CREATE runs to its end and leaves the
        // answer empty, which is why callers compare with "" for success. A NULL in the first
        // column gives "" as well.
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            answer = std::string("error: ") + sqlite3_errmsg(db);
    }
    // The column text belongs to the statement, so it was copied into the answer before this.
    // Finalizing a null statement, as after a failed prepare, does nothing.
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return answer;
}

std::vector<std::filesystem::path> FilesMatching(const TempFolder& folder, const std::string& part) {
    std::vector<std::filesystem::path> found;
    // Looks at the folder's own entries, not into subfolders, and in no fixed order, so callers
    // must not rely on which match comes first.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
    return found;
}

// A real store file holding enough keys to span several pages, closed cleanly.
void WriteHealthyStore(const std::filesystem::path& file, int keys) {
    // The store closes when this function returns, so the caller may damage the file right away.
    // With 600 keys the values alone take 24000 bytes, more than five pages of 4096.
    auto store = SqliteKeyValueStore::OpenFile(file);
    for (int i = 0; i < keys; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'x'));
}

}  // namespace

TEST(SqliteKeyValueStore, ValuesRoundTripExactlyAndSurviveReopening) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    const float floats[] = {0.0f,
                            -0.0f,
                            0.2f,
                            -1.5f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const int ints[] = {0, 1, -1, 200, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // The explicit length of 10 keeps the zero byte and the text after it; built from the plain
    // literal the string would end at "nul".
    const std::string strings[] = {"", "LANGUAGE", "Grüße, 城堡", std::string("nul\0inside", 10),
                                   std::string(5000, 'z')};
    // Keys are data, never SQL: quotes and statements in a key must be stored like any other text.
    const std::string oddKey = "x'); DROP TABLE prefs; --";

    // The same writes and checks run on the file store, on the reopened file and on a store in
    // memory, so the kinds cannot drift apart. The lambdas take the store through its base
    // interface.
    auto writeAll = [&](engine::KeyValueStore& store) {
        for (size_t i = 0; i < std::size(floats); ++i)
            ASSERT_TRUE(store.SetFloat("f" + std::to_string(i), floats[i]));
        for (size_t i = 0; i < std::size(ints); ++i)
            ASSERT_TRUE(store.SetInt("i" + std::to_string(i), ints[i]));
        for (size_t i = 0; i < std::size(strings); ++i)
            ASSERT_TRUE(store.SetString("s" + std::to_string(i), strings[i]));
        ASSERT_TRUE(store.SetInt(oddKey, 7));
        ASSERT_TRUE(store.SetInt("", 8));
        // SQLite turns a bound NaN into NULL, so this value needs care to come back as a number at
        // all. It is checked with isnan below because NaN does not equal itself.
        ASSERT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    };
    auto checkAll = [&](engine::KeyValueStore& store) {
        for (size_t i = 0; i < std::size(floats); ++i) {
            // The default 99 is not among the values written, so a lost key cannot pass for a
            // stored one. The integer check uses it in the same way.
            const float read = store.GetFloat("f" + std::to_string(i), 99.0f);
            EXPECT_EQ(read, floats[i]) << i;
            // -0.0f equals 0.0f, so the comparison above would not notice a lost sign.
            EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
        }
        for (size_t i = 0; i < std::size(ints); ++i)
            EXPECT_EQ(store.GetInt("i" + std::to_string(i), 99), ints[i]);
        for (size_t i = 0; i < std::size(strings); ++i)
            EXPECT_EQ(store.GetString("s" + std::to_string(i), "default"), strings[i]) << i;
        EXPECT_EQ(store.GetInt(oddKey, 0), 7);
        EXPECT_EQ(store.GetInt("", 0), 8);
        EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0.0f)));
    };

    {
        // This store has to close before the next one opens the same file, or the second would
        // find it in use and run in memory.
        auto store = SqliteKeyValueStore::OpenFile(file);
        ASSERT_EQ(store->Location(), file);
        writeAll(*store);
        checkAll(*store);
    }
    auto reopened = SqliteKeyValueStore::OpenFile(file);
    checkAll(*reopened);
    EXPECT_EQ(reopened->GetInt("i0", 0), 0);
    auto memory = SqliteKeyValueStore::OpenMemory();
    writeAll(*memory);
    checkAll(*memory);
}

TEST(SqliteKeyValueStore, MissingKeysGiveTheCallersDefault) {
    auto store = SqliteKeyValueStore::OpenMemory();
    EXPECT_EQ(store->GetInt("Coins", 200), 200);
    EXPECT_EQ(store->GetFloat("StrongWallExtra", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("Name", "none"), "none");
    EXPECT_FALSE(store->HasKey("Coins"));
    // The default is not written back: a later read with another default gets that one.
    EXPECT_EQ(store->GetInt("Coins", 7), 7);
    EXPECT_TRUE(store->Location().empty());
}

TEST(SqliteKeyValueStore, ReadingAsAnotherTypeGivesTheDefaultAndWarnsOncePerKey) {
    LogCapture log;
    auto store = SqliteKeyValueStore::OpenMemory();
    store->SetInt("Coins", 500);
    store->SetFloat("StrongWallExtra", 0.2f);
    // Digits in a string do not make it a number: reading this key as an int gives the caller's
    // default, not 12.
    store->SetString("Name", "12");

    // Three frames with three mismatched reads each make nine reads but three warnings, one for
    // each key. A game that reads a setting every frame would otherwise flood the log.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(store->GetFloat("Coins", 1.0f), 1.0f);
        EXPECT_EQ(store->GetInt("StrongWallExtra", 3), 3);
        EXPECT_EQ(store->GetInt("Name", 4), 4);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("\"Coins\" holds an int, not a float", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"Name\" holds a string, not an int", LogLevel::Warning));
    // The stored value itself is untouched and still reads under its own type.
    EXPECT_EQ(store->GetInt("Coins", 0), 500);

    // A write with the other type replaces the key's type; a later mismatch warns afresh.
    store->SetFloat("Coins", 2.5f);
    EXPECT_EQ(store->GetFloat("Coins", 0.0f), 2.5f);
    // The earlier warning for this key was about an int read as a float. Since the write replaced
    // the type, this mismatch is a new one and brings the count from 3 to 4.
    EXPECT_EQ(store->GetInt("Coins", -1), -1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST(SqliteKeyValueStore, RowsWrittenByHandThatDoNotFitTheirTypeReadAsDefaults) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    // Opening and closing a store once creates the prefs table, so that the rows can be inserted
    // by hand.
    SqliteKeyValueStore::OpenFile(file).reset();
    // Each row has a type column that its value does not fit, except 'fine'. 1099511627776 is 2 to
    // the power of 40, far beyond an int; 2.5 cannot become an int without loss, while 1000.0 and
    // 3 convert exactly.
    ASSERT_EQ(
        RawQuery(
            file,
            "INSERT INTO prefs(key, type, value) VALUES ('text', 'int', 'abc'), ('blob', 'float', x'00'),"
            " ('bool', 'bool', 1), ('huge', 'int', 1099511627776), ('five', 'string', 5),"
            " ('fine', 'int', 42), ('half', 'int', 2.5), ('whole', 'int', 1000.0), ('three', 'float', 3)"),
        "");
    LogCapture log;
    auto store = SqliteKeyValueStore::OpenFile(file);
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetFloat("blob", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("bool", -1), -1);
    EXPECT_EQ(store->GetInt("huge", -1), -1);
    EXPECT_EQ(store->GetString("five", "d"), "d");
    EXPECT_EQ(store->GetInt("fine", -1), 42);
    EXPECT_EQ(store->GetInt("half", -1), -1);
    // A number of the other kind that loses nothing is that number, not the default to be saved over it.
    EXPECT_EQ(store->GetInt("whole", -1), 1000);
    EXPECT_EQ(store->GetFloat("three", -1.0f), 3.0f);
    EXPECT_TRUE(log.Contains("\"whole\" holds the int 1000 written as a float", LogLevel::Warning));
    // Nine keys are read and all but "fine" warn, which makes 8. "whole" and "three" are among
    // them: their values are used, but the mismatch is still told.
    EXPECT_EQ(log.Count(LogLevel::Warning), 8);
    EXPECT_TRUE(log.Contains("\"huge\" holds an int out of range (1099511627776)", LogLevel::Warning));
    // HasKey goes by the row being there, so a key can exist and yet read as the default.
    EXPECT_TRUE(store->HasKey("bool"));
}

TEST(SqliteKeyValueStore, DeletingOneKeyOrAllKeysReachesTheFile) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    {
        auto store = SqliteKeyValueStore::OpenFile(file);
        store->SetInt("Coins", 5);
        store->SetInt("LevelReached", 3);
        store->SetInt("RemoveAds", 1);
        EXPECT_TRUE(store->DeleteKey("LevelReached"));
        EXPECT_FALSE(store->HasKey("LevelReached"));
        EXPECT_EQ(store->GetInt("LevelReached", 0), 0);
    }
    {
        // A new store starts without the earlier one's copy in memory, so these reads show what
        // reached the file.
        auto store = SqliteKeyValueStore::OpenFile(file);
        EXPECT_EQ(store->GetInt("Coins", 200), 5);
        EXPECT_FALSE(store->HasKey("LevelReached"));
        EXPECT_TRUE(store->DeleteAll());
        EXPECT_EQ(store->GetInt("Coins", 200), 200);
        EXPECT_TRUE(store->SetInt("RemoveAds", 1));  // the wipe keeps the store usable
    }
    auto store = SqliteKeyValueStore::OpenFile(file);
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("RemoveAds", 0), 1);
}

TEST(SqliteKeyValueStore, EveryReadGivesWhatTheFileHolds) {
    // The copy in memory is filled only by this store; with the file held exclusively nothing else can
    // change it, and after the store closes an outside change is what the next store reads.
    TempFolder folder;
    const auto file = folder / "progress.db";
    {
        auto store = SqliteKeyValueStore::OpenFile(file);
        store->SetInt("Coins", 10);
        EXPECT_EQ(store->GetInt("Coins", 0), 10);
        EXPECT_EQ(store->GetInt("LevelReached", 0), 0);  // an absent key is remembered as absent
        // Finding "error" at position 0 means that the answer starts with it, whatever SQLite's
        // message says after that.
        EXPECT_EQ(RawQuery(file, "SELECT value FROM prefs WHERE key = 'Coins'").rfind("error", 0), 0u)
            << "another connection must not get at the file while the store holds it";
    }
    EXPECT_EQ(RawQuery(file, "SELECT value FROM prefs WHERE key = 'Coins'"), "10");
    ASSERT_EQ(RawQuery(file, "UPDATE prefs SET value = 11 WHERE key = 'Coins'"), "");
    ASSERT_EQ(RawQuery(file, "INSERT INTO prefs VALUES ('LevelReached', 'int', 4)"), "");
    auto store = SqliteKeyValueStore::OpenFile(file);
    // Both keys were read through the first store, one as 10 and one as absent. Getting 11 and 4
    // shows that neither answer outlived that store.
    EXPECT_EQ(store->GetInt("Coins", 0), 11);
    EXPECT_EQ(store->GetInt("LevelReached", 0), 4);
}

TEST(SqliteKeyValueStore, FlushLeavesTheMainFileSelfContained) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    auto store = SqliteKeyValueStore::OpenFile(file);
    // The write goes to the write-ahead log first, so at this point a copy of the main file alone
    // would lack it.
    store->SetInt("LANGUAGE", 2);
    const auto wal = folder / "progress.db-wal";
    ASSERT_TRUE(std::filesystem::exists(wal));
    EXPECT_GT(std::filesystem::file_size(wal), 0u);
    // Flush moves the log's content into the main file and cuts the log to zero length, while the
    // store stays open.
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    // A copy of the main file alone, as a player backing up their save would make, has the value.
    std::filesystem::copy_file(file, folder / "copy.db");
    // The query runs on the copy because the store still holds the original. No log lies beside
    // the copy, so the value must come from the main file.
    EXPECT_EQ(RawQuery(folder / "copy.db", "SELECT value FROM prefs WHERE key = 'LANGUAGE'"), "2");
}

TEST(SqliteKeyValueStore, WritesTogetherLandTogetherInFileAndMemoryStores) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    {
        auto store = SqliteKeyValueStore::OpenFile(file);
        auto memory = SqliteKeyValueStore::OpenMemory();
        // Both kinds of store go through the same batch, as the game must not notice which one it
        // runs on.
        for (SqliteKeyValueStore* s : {store.get(), memory.get()}) {
            s->SetInt("Coins", 1000);
            const bool landed = s->WriteTogether([s] {
                // Reads inside a batch see its own earlier state: 1000 - 1000 leaves 0. The checks
                // below use -1 as the default so that a stored 0 differs from a missing key.
                s->SetInt("Coins", s->GetInt("Coins", 0) - 1000);
                // A batch inside a batch joins it rather than committing on its own.
                EXPECT_TRUE(s->WriteTogether([s] { s->SetInt("UpgradeStrongWall", 1); }));
                s->SetFloat("StrongWallExtra", 0.2f);
                // "Old" was never stored; deleting a key that is absent must not make the batch
                // fail.
                s->DeleteKey("Old");
            });
            EXPECT_TRUE(landed);
            EXPECT_EQ(s->GetInt("Coins", -1), 0);
            EXPECT_EQ(s->GetInt("UpgradeStrongWall", -1), 1);
            EXPECT_FLOAT_EQ(s->GetFloat("StrongWallExtra", -1), 0.2f);
        }
    }
    // Read after the store has closed. The float 0.2f is stored as a double, and its nearest value
    // shows as 0.200000002980232 in fifteen digits.
    EXPECT_EQ(RawQuery(file, "SELECT group_concat(key || '=' || value, ' ') FROM "
                             "(SELECT * FROM prefs ORDER BY key)"),
              "Coins=0 StrongWallExtra=0.200000002980232 UpgradeStrongWall=1");
}

TEST(SqliteKeyValueStore, AFailedWriteTogetherKeepsNoneOfItsWritesInFileOrMemory) {
    // The file refuses one key through a trigger, as a full disk or an I/O error would refuse a write
    // in the middle of a batch. ABORT undoes only the failed statement; ROLLBACK ends the whole
    // transaction, after which a later write of the batch must not land on its own.
    struct Case {
        const char* raise;
    };
    // FAIL is the third way: it stops the statement without undoing what that statement already
    // changed, and leaves the transaction open.
    for (Case c : {Case{"ABORT"}, Case{"ROLLBACK"}, Case{"FAIL"}}) {
        SCOPED_TRACE(c.raise);
        TempFolder folder;
        const auto file = folder / "progress.db";
        {
            auto store = SqliteKeyValueStore::OpenFile(file);
            store->SetInt("Coins", 1000);
            store->SetInt("Steps", 2);
        }
        // The first store has closed, so the file is free and the prefs table exists. The trigger
        // is saved in the file and so applies to the next store as well; it refuses just the one
        // key.
        ASSERT_EQ(RawQuery(file, std::string("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = "
                                             "'Refused' BEGIN SELECT RAISE(") +
                                     c.raise + ", 'refused'); END"),
                  "");
        LogCapture log;
        {
            auto store = SqliteKeyValueStore::OpenFile(file);
            // The first write is accepted, the second refused, and from then on the batch takes
            // nothing more. Deleting Coins is refused too, so its old value can come back.
            const bool landed = store->WriteTogether([&] {
                EXPECT_TRUE(store->SetInt("Coins", 0));
                EXPECT_FALSE(store->SetInt("Refused", 1));
                EXPECT_FALSE(store->SetInt("Steps", 3)) << "refused after the batch failed";
                EXPECT_FALSE(store->DeleteKey("Coins"));
            });
            EXPECT_FALSE(landed);
            EXPECT_TRUE(log.Contains("rolled back"));
            // Inside the batch Coins had already become 0. The failed batch must undo that in the
            // store's copy in memory as well, or the game would show a price paid for nothing.
            EXPECT_EQ(store->GetInt("Coins", -1), 1000) << "memory agrees with the file";
            EXPECT_EQ(store->GetInt("Steps", -1), 2);
            EXPECT_FALSE(store->HasKey("Refused"));
            // The store goes on working after a failed batch.
            EXPECT_TRUE(store->WriteTogether([&] { store->SetInt("Steps", 4); }));
            EXPECT_TRUE(store->SetInt("Coins", 7));
        }
        // The 7 and the 4 come from the writes made after the failed batch, which shows that no
        // half-open transaction swallowed them.
        EXPECT_EQ(RawQuery(file, "SELECT value FROM prefs WHERE key = 'Coins'"), "7");
        EXPECT_EQ(RawQuery(file, "SELECT value FROM prefs WHERE key = 'Steps'"), "4");
        EXPECT_EQ(RawQuery(file, "SELECT count(*) FROM prefs WHERE key = 'Refused'"), "0");
    }
}

TEST(SqliteKeyValueStore, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const Case cases[] = {
        {"garbage",
         [](const std::filesystem::path& file) {
             // The fixed seed gives the same garbage on every run, so a failure can be repeated.
             std::mt19937 bytes(5);
             std::string garbage(8192, '\0');
             for (char& c : garbage) c = static_cast<char>(bytes());
             TempFolder::WriteAll(file, garbage);
         }},
        {"text", [](const std::filesystem::path& file) { TempFolder::WriteAll(file, "Coins=200\n"); }},
        {"truncated",
         [](const std::filesystem::path& file) {
             WriteHealthyStore(file, 600);
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
        {"header only",
         [](const std::filesystem::path& file) {
             WriteHealthyStore(file, 600);
             // 100 bytes is exactly the length of SQLite's file header: the file still announces
             // itself as a database but has no complete page.
             std::filesystem::resize_file(file, 100);
         }},
        {"corrupt page",
         [](const std::filesystem::path& file) {
             WriteHealthyStore(file, 600);
             std::string bytes = TempFolder::ReadAll(file);
             // With pages of 4096 bytes this spoils 192 bytes of the second page, from its ninth
             // byte on. The header in the first page stays good, so the damage does not show from
             // the start of the file alone.
             for (size_t i = 4096 + 8; i < 4096 + 200; ++i) bytes[i] = '\x5a';
             TempFolder::WriteAll(file, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder / "progress.db";
        c.damage(file);
        // Taken after the damage and before any store opens the file, to compare with what is
        // moved aside.
        const std::string original = TempFolder::ReadAll(file);

        LogCapture log;
        {
            auto store = SqliteKeyValueStore::OpenFile(file);
            ASSERT_EQ(store->Location(), file);
            EXPECT_EQ(store->GetInt("Coins", 200), 200);
            // 321 differs from the default of 200, so the reopening below can tell that the fresh
            // store really lives in the file.
            EXPECT_TRUE(store->SetInt("Coins", 321));
        }
        const auto aside = FilesMatching(folder, "progress.db.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(TempFolder::ReadAll(aside[0]) == original) << "the old file is kept as it was";
        EXPECT_TRUE(log.Contains("moved it to " + aside[0].string(), LogLevel::Error));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);

        auto reopened = SqliteKeyValueStore::OpenFile(file);
        EXPECT_EQ(reopened->GetInt("Coins", 200), 321);
        EXPECT_EQ(RawQuery(file, "PRAGMA integrity_check").rfind("error", 0), 0u);  // held by `reopened`
        // The file must be free before the outside check can run. The check just above, made while
        // it was held, expects an error.
        reopened.reset();
        EXPECT_EQ(RawQuery(file, "PRAGMA integrity_check"), "ok");
        // Still one file aside: opening the fresh store a second time must not find damage again.
        EXPECT_EQ(FilesMatching(folder, "damaged").size(), 1u);
    }
}

TEST(SqliteKeyValueStore, AnEmptyFileIsAFreshStoreNotDamage) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    TempFolder::WriteAll(file, "");
    LogCapture log;
    auto store = SqliteKeyValueStore::OpenFile(file);
    EXPECT_EQ(store->Location(), file);
    EXPECT_TRUE(store->SetInt("Coins", 1));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A file of zero bytes holds nothing worth keeping, so it is used in place rather than moved
    // aside.
    EXPECT_TRUE(FilesMatching(folder, "damaged").empty());
}

TEST(SqliteKeyValueStore, TheLogOfADamagedFileGoesAsideWithIt) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    const auto wal = folder / "progress.db-wal";
    {
        // A healthy file whose last write still sits in the write-ahead log, as a crash leaves it.
        auto store = SqliteKeyValueStore::OpenFile(file);
        for (int i = 0; i < 600; ++i) store->SetString("old" + std::to_string(i), std::string(40, 'x'));
        // This moves the 600 keys into the main file and empties the log, so afterwards the log
        // holds just the write of "late".
        store->Flush();
        store->SetInt("late", 1);
        // The log is copied while the store is open, because SQLite folds it into the main file
        // and removes it when the last connection closes.
        std::filesystem::copy_file(wal, folder / "saved-wal");
    }
    // Then a page of the main file goes bad, one that the log does not cover.
    std::string bytes = TempFolder::ReadAll(file);
    // The file must be longer than six pages, so that the page spoiled next lies wholly inside it.
    ASSERT_GT(bytes.size(), 6u * 4096);
    // This overwrites the sixth page, bytes 20480 to 24575. Had the log held a newer copy of that
    // page, SQLite would read the copy and never meet the damage.
    for (size_t i = 5 * 4096; i < 6 * 4096; ++i) bytes[i] = '\x13';
    TempFolder::WriteAll(file, bytes);
    // Back beside the main file under the name SQLite looks for, the log is found again when the
    // store opens.
    std::filesystem::copy_file(folder / "saved-wal", wal);

    LogCapture log;
    {
        auto store = SqliteKeyValueStore::OpenFile(file);
        ASSERT_EQ(store->Location(), file);
        EXPECT_TRUE(log.Contains("is damaged", LogLevel::Error));
        EXPECT_FALSE(store->HasKey("late"));
        EXPECT_FALSE(store->HasKey("old0"));
        EXPECT_TRUE(store->SetInt("Coins", 5));
    }
    const auto aside = FilesMatching(folder, ".damaged-");
    // Two files went aside, the database and its log. Left behind, the old log would lie next to
    // the fresh database and could be taken for its own.
    ASSERT_EQ(aside.size(), 2u);
    // The folder lists its entries in no fixed order, so the name tells which of the two is the
    // log.
    const auto asideFile = aside[0].string().ends_with("-wal") ? aside[1] : aside[0];
    // The log's new name is the database's new name plus "-wal", so the two still belong together
    // for anyone who tries to rescue the data.
    std::filesystem::path asideWal = asideFile;
    asideWal += "-wal";
    EXPECT_TRUE(TempFolder::ReadAll(asideWal) == TempFolder::ReadAll(folder / "saved-wal"));
    EXPECT_EQ(RawQuery(file, "PRAGMA integrity_check"), "ok");
    // The single row is Coins: nothing of the old file or its log found its way into the fresh
    // store.
    EXPECT_EQ(RawQuery(file, "SELECT count(*) FROM prefs"), "1");
}

TEST(SqliteKeyValueStore, AFileInUseIsLeftAloneAndTheSecondStoreRunsInMemory) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    auto first = SqliteKeyValueStore::OpenFile(file);
    first->SetInt("Coins", 77);

    LogCapture log;
    auto second = SqliteKeyValueStore::OpenFile(file);
    // An empty location means that the store is in memory. A lock held by someone else is no
    // damage, so nothing may be moved aside: the first store is still writing to that file.
    EXPECT_TRUE(second->Location().empty());
    EXPECT_TRUE(log.Contains("is in use by another process", LogLevel::Error));
    EXPECT_TRUE(FilesMatching(folder, "damaged").empty());
    second->SetInt("Coins", 1);  // goes nowhere near the file

    EXPECT_EQ(first->GetInt("Coins", 0), 77);
    // Closing the first store frees the file, so the next opening gets it and finds 77, not the 1
    // written to the second store.
    first.reset();
    EXPECT_EQ(SqliteKeyValueStore::OpenFile(file)->GetInt("Coins", 0), 77);
}

TEST(SqliteKeyValueStore, AnUnusableFolderFallsBackToMemoryWithoutCrashing) {
    TempFolder folder;
    // A plain file stands where a folder is needed, so creating the folder fails for root too,
    // which missing permissions would not ensure.
    TempFolder::WriteAll(folder / "plain-file", "x");
    LogCapture log;
    auto store = SqliteKeyValueStore::OpenFile(folder / "plain-file" / "fortress" / "progress.db");
    EXPECT_TRUE(store->Location().empty());
    EXPECT_TRUE(log.Contains("will not be saved", LogLevel::Error));
    EXPECT_NE(store->SaveProblem().find("cannot create the folder"), std::string::npos);
    // In memory a write counts as successful, so game code need not treat this case apart; the
    // lasting trouble is told through SaveProblem.
    EXPECT_TRUE(store->SetInt("Coins", 3));
    EXPECT_EQ(store->GetInt("Coins", 0), 3);
}

TEST(SqliteKeyValueStore, OpensItsFolderWhenMissing) {
    TempFolder folder;
    // Two levels are missing, so creating just the last folder would not be enough.
    const auto file = folder / "share" / "fortress" / "progress.db";
    {
        auto store = SqliteKeyValueStore::OpenFile(file);
        EXPECT_EQ(store->Location(), file);
        store->SetInt("Coins", 9);
    }
    EXPECT_EQ(RawQuery(file, "SELECT value FROM prefs WHERE key = 'Coins'"), "9");
}

TEST(SqliteKeyValueStore, WhatIsNoStoreOfOursIsLeftUntouchedAndProgressIsKeptInMemory) {
    struct Case {
        const char* name;
        std::function<std::filesystem::path(const TempFolder&)> make;
        const char* problem;  // part of what the player is told
    };
    // Makes a database without the store's help. sqlite3_exec runs every statement in the text, so
    // one string can create and fill several tables.
    const auto database = [](const TempFolder& folder, const char* sql) {
        const auto file = folder / "progress.db";
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    };
    std::vector<Case> cases = {
        {"folder",
         [](const TempFolder& folder) {
             std::filesystem::create_directory(folder / "progress.db");
             return folder / "progress.db";
         },
         "it is a folder"},
        {"pipe",
         [](const TempFolder& folder) {
             // Opening a pipe can wait for someone at its other end, so this case would hang
             // rather than fail if the pipe were opened like an ordinary file.
             mkfifo((folder / "progress.db").c_str(), 0600);
             return folder / "progress.db";
         },
         "it is a pipe"},
        {"device", [](const TempFolder&) { return std::filesystem::path("/dev/null"); }, "it is a device"},
        {"another program's tables",
         [&](const TempFolder& folder) {
             return database(folder, "CREATE TABLE scores(name, score); INSERT INTO scores VALUES ('a', 1)");
         },
         "tables of another program"},
        {"our table among others",
         [&](const TempFolder& folder) {
             // The prefs table is shaped like ours, but the second table shows that the database
             // belongs to someone else.
             return database(folder,
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                             "WITHOUT ROWID; CREATE TABLE notes(text)");
         },
         "tables of another program"},
        {"a prefs table of other columns",
         [&](const TempFolder& folder) {
             // Here the name of the table matches and its columns do not, so the name alone is no
             // proof of ownership.
             return database(folder, "CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES ('a', 1)");
         },
         "prefs table is another program's"},
    };
    if (geteuid() != 0)  // root may read anything, so only another user sees this one
        cases.push_back({"no permission",
                         [](const TempFolder& folder) {
                             WriteHealthyStore(folder / "progress.db", 3);
                             std::filesystem::permissions(folder / "progress.db", std::filesystem::perms::none);
                             return folder / "progress.db";
                         },
                         "no permission"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = c.make(folder);
        const auto typeBefore = std::filesystem::status(path).type();
        // Content is read just from regular files that may be read; reading a pipe could block.
        // For the others the empty string skips the comparison further down. Comparing the name
        // with a std::string compares the text rather than two pointers.
        const std::string bytesBefore =
            typeBefore == std::filesystem::file_type::regular && c.name != std::string("no permission")
                ? TempFolder::ReadAll(path)
                : "";
        LogCapture log;
        {
            auto store = SqliteKeyValueStore::OpenFile(path);
            EXPECT_TRUE(store->Location().empty());
            EXPECT_NE(store->SaveProblem().find(c.problem), std::string::npos) << store->SaveProblem();
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains("kept in memory", LogLevel::Error));
            // The game plays on: what it writes reads back for the rest of the run.
            EXPECT_TRUE(store->SetInt("Coins", 321));
            EXPECT_EQ(store->GetInt("Coins", 200), 321);
        }
        // The folder, pipe or device must still be one, not replaced by a fresh database at the
        // same path.
        EXPECT_EQ(std::filesystem::status(path).type(), typeBefore);
        if (!bytesBefore.empty()) {
            EXPECT_TRUE(TempFolder::ReadAll(path) == bytesBefore);
        }
        EXPECT_TRUE(FilesMatching(folder, "damaged").empty());
        // Not even a log may appear next to a foreign file, as would happen if it were opened for
        // writing in the store's usual way.
        EXPECT_FALSE(std::filesystem::exists(path.string() + "-wal"));
    }
}

TEST(SqliteKeyValueStore, APrefsTableWithoutItsKeyIsRebuiltKeepingTheNewestValueOfEachKey) {
    // Without the key every write adds a row and every read finds the first one: progress seems lost.
    TempFolder folder;
    const auto file = folder / "progress.db";
    TempFolder::WriteAll(file, "");  // an empty file is an empty database
    ASSERT_EQ(RawQuery(file, "CREATE TABLE prefs(key TEXT, type TEXT, value)"), "");
    // Coins appears three times, as a table without a unique key allows. The row inserted last,
    // 480, is the newest and the one to keep.
    ASSERT_EQ(RawQuery(file,
                       "INSERT INTO prefs VALUES ('Coins', 'int', 200), ('LevelReached', 'int', 1), "
                       "('Coins', 'int', 350), ('Coins', 'int', 480), ('LANGUAGE', 'int', 2)"),
              "");
    LogCapture log;
    {
        auto store = SqliteKeyValueStore::OpenFile(file);
        EXPECT_EQ(store->Location(), file);
        EXPECT_TRUE(store->SaveProblem().empty());
        EXPECT_TRUE(log.Contains("had no unique key", LogLevel::Warning));
        EXPECT_EQ(store->GetInt("Coins", 0), 480);
        EXPECT_EQ(store->GetInt("LevelReached", 0), 1);
        EXPECT_EQ(store->GetInt("LANGUAGE", 0), 2);
        // With the key rebuilt this write replaces the row. The count below therefore stays at 3,
        // one for each key of the five rows inserted, and the outside query finds 500.
        EXPECT_TRUE(store->SetInt("Coins", 500));
    }
    EXPECT_EQ(RawQuery(file, "SELECT count(*) FROM prefs"), "3");
    EXPECT_EQ(RawQuery(file, "SELECT value FROM prefs WHERE key = 'Coins'"), "500");
    EXPECT_TRUE(FilesMatching(folder, "damaged").empty());
}

TEST(SqliteKeyValueStore, AFailedWriteIsKeptReportedOnceAndSavedWhenTheDiskRecovers) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    // Created before the store, since SQLite picks the file layer when a file is opened, and
    // declared outside the block so that it outlives the store.
    FailingFileLayer disk;
    LogCapture log;
    {
        auto store = SqliteKeyValueStore::OpenFile(file);
        ASSERT_EQ(store->Location(), file);
        ASSERT_TRUE(store->SetInt("Coins", 200));
        ASSERT_TRUE(store->SetInt("LANGUAGE", 1));

        disk.Fail(SQLITE_FULL);
        for (int coins = 210; coins <= 300; coins += 10) EXPECT_FALSE(store->SetInt("Coins", coins));
        EXPECT_FALSE(store->SetInt("LevelReached", 2));
        EXPECT_FALSE(store->DeleteKey("LANGUAGE"));
        // The loop from 210 to 300 in steps of 10 makes ten failed writes; LevelReached and the
        // deletion bring them to 12.
        EXPECT_EQ(store->FailedWrites(), 12);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a full disk is told once, not at every kill";
        EXPECT_NE(store->SaveProblem().find("cannot be saved"), std::string::npos);
        // Reads give the newest values: nothing the player earned is lost for this run.
        EXPECT_EQ(store->GetInt("Coins", 0), 300);
        EXPECT_EQ(store->GetInt("LevelReached", 0), 2);
        // Sync reports failure as long as changes are still waiting for the disk, so a caller
        // cannot take them for saved.
        EXPECT_FALSE(store->Sync());

        disk.Fail(SQLITE_IOERR_WRITE);
        EXPECT_FALSE(store->SetInt("Coins", 310));
        EXPECT_EQ(log.Count(LogLevel::Error), 2) << "another kind of failure is told once more";

        disk.Heal();
        // No key is written again after the disk recovers: Sync alone has to save what was
        // waiting. That includes the 310 refused under the second kind of failure, and it clears
        // the reported problem.
        EXPECT_TRUE(store->Sync());
        EXPECT_TRUE(store->SaveProblem().empty());
    }
    disk.Heal();
    auto reopened = SqliteKeyValueStore::OpenFile(file);
    EXPECT_EQ(reopened->GetInt("Coins", 0), 310);
    EXPECT_EQ(reopened->GetInt("LevelReached", 0), 2);
}

TEST(SqliteKeyValueStore, AWriteTogetherOnAFullDiskKeepsNothingOfIt) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    FailingFileLayer disk;
    LogCapture log;
    auto store = SqliteKeyValueStore::OpenFile(file);
    store->SetInt("Coins", 1000);
    disk.Fail(SQLITE_FULL);
    // A plain write that fails keeps its new value in memory for a later try. A batch that fails
    // gives up its values, so Coins goes back to 1000 instead of staying at 400.
    const bool landed = store->WriteTogether([&] {
        store->SetInt("Coins", 400);
        store->SetInt("UpgradeStrongWall", 1);
    });
    EXPECT_FALSE(landed) << "a purchase that cannot be saved is no purchase";
    EXPECT_TRUE(log.Contains("rolled back", LogLevel::Error));
    EXPECT_EQ(store->GetInt("Coins", 0), 1000);
    EXPECT_FALSE(store->HasKey("UpgradeStrongWall"));
    disk.Heal();
    // The sync after the recovery must not bring the refused batch back. The reopened file would
    // show it as Coins at 400 or as an upgrade that is there.
    EXPECT_TRUE(store->Sync());
    store.reset();
    auto reopened = SqliteKeyValueStore::OpenFile(file);
    EXPECT_EQ(reopened->GetInt("Coins", 0), 1000);
    EXPECT_FALSE(reopened->HasKey("UpgradeStrongWall"));
}

TEST(SqliteKeyValueStore, PlainWritesNeverWaitForTheDiskButSyncsAndWritesTogetherDo) {
    // Coins are written at every kill: those writes must not wait for the disk on the frame. What
    // waits are the moments the game chooses: a purchase (WriteTogether), a level's end and quitting
    // (Sync). Counting the file layer's syncs shows which settings each write runs under.
    TempFolder folder;
    FailingFileLayer disk;
    auto store = SqliteKeyValueStore::OpenFile(folder / "progress.db");
    ASSERT_EQ(store->Location(), folder / "progress.db");
    // Opening a store writes and syncs on its own account, so the counts start from zero after it.
    disk.ResetCounts();
    for (int kill = 1; kill <= 10; ++kill) ASSERT_TRUE(store->SetInt("Coins", 200 + kill));
    EXPECT_GT(disk.Writes(), 0) << "each write reaches the operating system before it returns";
    EXPECT_EQ(disk.Syncs(), 0);

    disk.ResetCounts();
    ASSERT_TRUE(store->WriteTogether([&] { store->SetInt("Coins", 100); }));
    // At least one, as how many syncs a commit takes is SQLite's affair.
    EXPECT_GE(disk.Syncs(), 1);

    // Gives the sync something to push to the disk, written before the counts are cleared.
    store->SetInt("LevelReached", 1);
    disk.ResetCounts();
    ASSERT_TRUE(store->Sync());
    EXPECT_GE(disk.Syncs(), 1);

    disk.ResetCounts();
    // Guards against a Sync or a batch that leaves the stricter setting switched on, which would
    // make every later coin wait for the disk.
    ASSERT_TRUE(store->SetInt("Coins", 101));
    EXPECT_EQ(disk.Syncs(), 0) << "a sync leaves the next plain write as cheap as before";

    // A store in memory has no disk to wait for and says so by succeeding.
    auto memory = SqliteKeyValueStore::OpenMemory();
    memory->SetInt("Coins", 1);
    EXPECT_TRUE(memory->Sync());
    EXPECT_TRUE(memory->SaveProblem().empty());
}

namespace {

// The writer of the crash test: writes increasing values and reports each write that returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int reportFd) {
    alarm(30);  // never outlive a parent that failed to kill us
    // The child drops its log messages, so they do not mix with the output of the test process it
    // was forked from.
    engine::Log::SetSink([](LogLevel, std::string_view) {});
    auto store = SqliteKeyValueStore::OpenFile(file);
    // The exit codes tell the parent what went wrong: 2 for a store that is not on the file, 3 for
    // a refused write, 4 for a broken pipe. _exit skips the exit handlers and buffered output
    // inherited from the parent.
    if (store->Location() != file) _exit(2);
    for (int i = 1; i < 10000000; ++i) {
        // Round and value make each key unique: value 17 of round 3 is stored under "r3-17", so no
        // later write can hide a lost one.
        if (!store->SetInt("r" + std::to_string(round) + "-" + std::to_string(i), i)) _exit(3);
        // Reported just after the write returned. A kill between the two loses a report, but no
        // report can name a write that had not finished. An int is small enough for the pipe to
        // take it whole or not at all.
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
}

}  // namespace

// SIGKILL ends the process and not the system, so what was handed to the system before the write
// returned must still be there. Losing power is another matter, which this test does not cover.
TEST(SqliteKeyValueStoreCrash, EveryReturnedWriteSurvivesSigkillAndTheFileStaysIntact) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    // The seed fixes the delays, though where each kill lands still depends on how fast the
    // machine runs.
    std::mt19937 moments(20261223);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    // Grows over all rounds, so each round also checks again what earlier rounds wrote, after
    // every further crash and recovery.
    std::vector<std::pair<std::string, int>> acknowledged;
    int roundsKilledMidWriting = 0;
    LogCapture log;

    constexpr int rounds = 30;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, round, fds[1]);
        }
        // The parent must close its own writing end, or the read loop below would wait forever for
        // an end of the pipe that never comes.
        close(fds[1]);
        usleep(static_cast<useconds_t>(delayUs(moments)));  // sometimes lands while the child still opens
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure that the child is gone and its lock on the file with it, before the
        // parent opens the store.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped on its own with status " << WEXITSTATUS(status);

        int value = 0;
        int reported = 0;
        // What the child wrote to the pipe stays readable after its death. The loop ends when the
        // pipe is empty, as no writer is left.
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            acknowledged.emplace_back("r" + std::to_string(round) + "-" + std::to_string(value), value);
            ++reported;
        }
        close(fds[0]);
        roundsKilledMidWriting += reported > 0;
        // The child may be killed before it created the file. That is fine as long as no write was
        // ever reported; a file missing later would mean lost progress.
        if (!std::filesystem::exists(file)) {
            ASSERT_TRUE(acknowledged.empty());
            continue;
        }

        {
            // Opening after the kill is where SQLite recovers the log the child left behind. The
            // store closes with this block, which lets the integrity check below reach the file.
            auto store = SqliteKeyValueStore::OpenFile(file);
            ASSERT_EQ(store->Location(), file);
            for (const auto& [key, expected] : acknowledged)
                ASSERT_EQ(store->GetInt(key, -1), expected) << key;
        }
        ASSERT_EQ(RawQuery(file, "PRAGMA integrity_check"), "ok");
    }
    RecordProperty("acknowledgedWrites", static_cast<int>(acknowledged.size()));
    RecordProperty("roundsKilledMidWriting", roundsKilledMidWriting);
    EXPECT_FALSE(log.Contains("damaged"));
    EXPECT_TRUE(FilesMatching(folder, "damaged").empty());
    // At least 15 of the 30 rounds must have reported a write. Otherwise the test could pass with
    // nearly all kills landing before there was anything to lose.
    EXPECT_GE(roundsKilledMidWriting, rounds / 2) << "most kills should land among the writes";
}

namespace {

constexpr int kCrashPrice = 7;
// Serves as the default for a file without Coins too, so the first round needs no setup. At 7 a
// step it lasts for more than 1.4 million batches.
constexpr int kCrashCoins = 10000000;

// The buyer of the batch crash test: takes coins and raises a count in one batch, over and over,
// and reports each batch that returned.
[[noreturn]] void RunBuyer(const std::filesystem::path& file, int reportFd) {
    alarm(30);
    engine::Log::SetSink([](LogLevel, std::string_view) {});
    auto store = SqliteKeyValueStore::OpenFile(file);
    if (store->Location() != file) _exit(2);
    for (;;) {
        // Both values come from the file the last round left, so the counting goes on over the
        // kills instead of starting again.
        const int coins = store->GetInt("Coins", kCrashCoins);
        const int steps = store->GetInt("Steps", 0);
        // Keeps the rule that the parent checks: coins are the starting amount less 7 for each
        // step. After 3 steps that is 10000000 - 21 = 9999979, and a batch torn in two would break
        // it.
        const bool landed = store->WriteTogether([&] {
            store->SetInt("Coins", coins - kCrashPrice);
            store->SetInt("Steps", steps + 1);
        });
        if (!landed) _exit(3);
        const int bought = steps + 1;
        if (write(reportFd, &bought, sizeof bought) != static_cast<ssize_t>(sizeof bought)) _exit(4);
    }
}

}  // namespace

TEST(SqliteKeyValueStoreCrash, ABatchKilledAnywhereLandsWholeOrNotAtAll) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    std::mt19937 moments(20261225);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int acknowledged = 0;

    constexpr int rounds = 20;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunBuyer(file, fds[1]);
        }
        close(fds[1]);
        // Kill at a random moment once the buyer is buying, however slowly a busy machine starts it.
        int first = 0;
        // Waits for the first finished batch. Should the buyer end before one, the pipe closes and
        // the read gives 0 bytes, which fails here instead of hanging.
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        acknowledged = first;
        usleep(static_cast<useconds_t>(delayUs(moments)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the buyer stopped on its own with status " << WEXITSTATUS(status);
        int bought = 0;
        while (read(fds[0], &bought, sizeof bought) == static_cast<ssize_t>(sizeof bought)) acknowledged = bought;
        close(fds[0]);

        // Opened anew in each round and closed at the end of it, so the next buyer can have the
        // file.
        auto store = SqliteKeyValueStore::OpenFile(file);
        ASSERT_EQ(store->Location(), file);
        const int steps = store->GetInt("Steps", 0);
        // Every reported batch is there, and at most the one in flight beyond it...
        ASSERT_GE(steps, acknowledged);
        // The one more is a batch that landed while the kill came before its report. The buyer
        // reports each batch before it starts the next, so there cannot be two.
        ASSERT_LE(steps, acknowledged + 1);
        acknowledged = steps;
        // ...and never the coins of one without its count, or the other way round.
        ASSERT_EQ(store->GetInt("Coins", kCrashCoins), kCrashCoins - kCrashPrice * steps);
    }
}
