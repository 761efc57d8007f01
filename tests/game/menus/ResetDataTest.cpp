/*
 * Checks the two resets of the settings screen. Reset clears the level progress and leaves the
 * scene alone, while ResetGame wipes the saved values and reloads the scene. SetUp saves values
 * that a reset must either change or keep, and the scene callback counts its own runs, so a reload
 * shows up as a higher count.
 */
#include "game/menus/ResetData.h"

#include "content/level/SoundService.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/GameFixture.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GlobalValue;
using game::ResetData;

namespace {

class ResetDataTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        testutil::RegisterSoundsOnce();
        device = &Audio::UseNull();
        engine.RegisterScene("Settings", [this](Scene& s) {
            ++builds;
            content::AddSoundService(s.CreateObject("SoundManager"), "MenuTheme");
            // A reload builds a new component, and this line points reset at it. The loop over the
            // ResetGame cases relies on that for its second and third round.
            reset = &s.CreateObject("Reset Buttons").AddComponent<ResetData>();
        });
        engine.LoadScene("Settings", false);
        Frames(2);
        // Drops what loading the scene has played, so the tests start from an empty record.
        device->ClearPlays();
        GlobalValue::SetSavedCoins(4321);
        GlobalValue::SetLevelPass(12);
        GlobalValue::SetItemPoison(9);
        GlobalValue::SetIsNewGame(true);
    }
    bool Clicked() const {
        for (const auto& p : device->Plays())
            if (p.clip == "Click") return true;
        return false;
    }
    NullAudioDevice* device = nullptr;
    ResetData* reset = nullptr;
    int builds = 0;
};

}  // namespace

TEST_F(ResetDataTest, ResetLocksTheLevelsAndKeepsTheRest) {
    reset->Reset();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_FALSE(GlobalValue::IsNewGame());
    EXPECT_EQ(GlobalValue::SavedCoins(), 4321);
    EXPECT_EQ(GlobalValue::ItemPoison(), 9);
    Frames(3);
    EXPECT_EQ(builds, 1) << "no reload";
}

TEST_F(ResetDataTest, ResetGameWipesKeepingABoughtNoAdsUnlessToldOtherwise) {
    struct Case {
        bool stored, resetRemoveAd, after;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored ") + (c.stored ? "1" : "0") + ", ResetRemoveAd " +
                     (c.resetRemoveAd ? "true" : "false"));
        GlobalValue::SetSavedCoins(4321);
        GlobalValue::SetRemoveAds(c.stored);
        // The count keeps growing over the cases, so each one compares with its own starting
        // value: 1, 2, then 3.
        int before = builds;
        reset->ResetRemoveAd = c.resetRemoveAd;
        reset->ResetGame();
        EXPECT_TRUE(Clicked());
        EXPECT_EQ(GlobalValue::RemoveAds(), c.after);
        EXPECT_EQ(GlobalValue::SavedCoins(), 200) << "the fresh-install balance";
        Frames(3);
        EXPECT_EQ(builds, before + 1) << "the scene reloads";
        // Without this, the click of one case would satisfy the check of the next.
        device->ClearPlays();
    }
}

TEST_F(ResetDataTest, WorksWithoutASoundService) {
    Destroy(*FindObject("SoundManager"));
    Frames(1);
    // A new component, made after the service is gone, cannot hold a reference to it from earlier.
    // The saved level still has to drop from 12 to 0, just without a click.
    auto& bare = scene().CreateObject("Bare").AddComponent<ResetData>();
    Frames(1);
    bare.Reset();
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_FALSE(Clicked());
}
