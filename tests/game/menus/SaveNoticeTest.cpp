/*
 * Checks the on-screen line that warns the player when progress cannot be saved. A case opens a
 * store, loads the scene, may break the disk during play, and then looks for the line among the
 * DebugText items. What SaveNotice remembers about having warned outlives a scene load, so SetUp,
 * TearDown and each case clear it with ResetRun.
 */
#include "game/menus/SaveNotice.h"

#include <functional>

#include "engine/store/KeyValueStore.h"
#include "engine/ui/DebugText.h"
#include "game/GameFixture.h"
#include "game/level/GlobalValue.h"
#include "tests/engine/store/FailingFileLayer.h"
#include "tests/engine/store/TempFolder.h"

using namespace engine;
using game::SaveNotice;
using testing_support::FailingFileLayer;
using testing_support::TempFolder;

namespace {

class SaveNoticeTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        SaveNotice::ResetRun();
        engine.RegisterScene("Menu", [](Scene& s) { s.CreateObject("Notice").AddComponent<SaveNotice>(); });
    }
    void TearDown() override { SaveNotice::ResetRun(); }
    void Load() {
        engine.LoadScene("Menu", false);
        engine.Frame(0);
    }
    // rfind with position 0 can match only at the start of the text, which makes this a test for
    // the prefix. An empty result means that the line is not on screen.
    static std::string Shown() {
        for (const auto& item : DebugText::Items())
            if (item.text.rfind("Progress is not being saved", 0) == 0) return item.text;
        return {};
    }
};

}  // namespace

TEST_F(SaveNoticeTest, TellsThePlayerOncePerRunWhyProgressIsNotSaved) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> openStore;  // before the scene
        std::function<void()> duringPlay;                  // what goes wrong after it started
        const char* reason;
    };
    // Declared before the table because the second case breaks it through a reference.
    FailingFileLayer disk;
    const Case cases[] = {
        {"a folder where the file should be",
         [](const TempFolder& folder) {
             // A directory takes the name of the save file, so the store finds no file it could
             // open there.
             std::filesystem::create_directory(folder / "progress.db");
             KeyValueStore::SetCurrent(KeyValueStore::Open(folder / "progress.db"));
         },
         [] {}, "it is a folder"},
        {"a disk that fills up during play",
         [](const TempFolder& folder) { KeyValueStore::SetCurrent(KeyValueStore::Open(folder / "progress.db")); },
         [&] {
             disk.Fail();
             game::GlobalValue::AddCoins(5);  // a kill's reward
         },
         "cannot be saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveNotice::ResetRun();
        // A disk broken by one case must work again before the next one opens its store.
        disk.Heal();
        TempFolder folder;
        LogCapture quiet;
        c.openStore(folder);
        Load();
        c.duringPlay();
        Frames(2);
        EXPECT_NE(Shown().find(c.reason), std::string::npos) << Shown();

        // 6 * 60 + 30 = 390 frames, about six and a half seconds at 60 frames a second.
        Frames(6 * 60 + 30);
        EXPECT_TRUE(Shown().empty()) << "the line goes after a few seconds";
        // Loads without ResetRun, so this still counts as the same run. The cause is still there,
        // yet the line must stay away.
        Load();  // a level reload, or going back to the menu
        Frames(2);
        EXPECT_TRUE(Shown().empty()) << "once per run";
        // The temporary folder goes away at the end of this round, so the current store must no
        // longer be the one inside it.
        KeyValueStore::SetCurrent(KeyValueStore::OpenInMemory());
    }
}

TEST_F(SaveNoticeTest, SaysNothingWhileSavesWork) {
    TempFolder folder;
    KeyValueStore::SetCurrent(KeyValueStore::Open(folder / "progress.db"));
    Load();
    // Causes a real write. Without it the test would show only that an idle game stays silent.
    game::GlobalValue::AddCoins(5);
    Frames(2);
    EXPECT_TRUE(Shown().empty());
    KeyValueStore::SetCurrent(KeyValueStore::OpenInMemory());
}
