/*
 * Drives the boost panel in quarter-second frames and checks what it shows, spends and offers to
 * archers. MakePanel builds the widget rows, wires them to the panel and runs its first frame; a
 * test then calls the activation methods directly, steps the frames and reads the widgets back by
 * Boost value. Item counts live in GlobalValue, outside the panel, so a test that needs other
 * counts sets them before MakePanel. Sounds go to a null audio device, whose plays are compared by
 * clip name.
 */
#include "game/archers/BoostItemUI.h"

#include "game/level/GlobalValue.h"
#include "tests/game/enemies/ShotFixture.h"

using namespace engine;
using game::BoostItemUI;
using game::GlobalValue;
using game::NumberArrow;
using game::WEAPON_EFFECT;
using Boost = game::BoostItemUI::Boost;

namespace {

class BoostItemUITest : public testutil::GameTest {
  protected:
    static constexpr float dt = 0.25f;  // exact in binary, so counters land on whole numbers
    NullAudioDevice& device = Audio::UseNull();

    // Borrowed pointers to widgets that live in the scene. MakePanel fills a Row by position, and
    // remain and timer have the same type, so swapping those two would still compile.
    struct Row {
        Text* remain;
        Button* button;
        SceneObject* icon;
        Text* timer;
    };
    BoostItemUI* panel = nullptr;
    Row rows[3] = {};
    SceneObject* activeIcons = nullptr;

    ~BoostItemUITest() override { Audio::Close(); }

    void SetUp() override {
        auto& sound = scene().CreateObject("SoundManager").AddComponent<game::SoundManager>();
        sound.BTsoundOpen = testutil::TestClip("PanelOpen");
        sound.BTsoundHide = testutil::TestClip("PanelHide");
        sound.BTsoundUseBoost = testutil::TestClip("BoostWhoosh");
    }
    /// The panel as a scene holds it: a row of widgets per item. Counts are set before it starts.
    BoostItemUI& MakePanel() {
        SceneObject& root = scene().CreateObject("BoostPanel");
        panel = &root.AddComponent<BoostItemUI>();
        activeIcons = &root.CreateChild("ActiveIcons");
        // The order must match the values of Boost, because RowOf uses the enum value as the
        // index: DoubleArrow reads row 0, PoisonArrow row 1, FreezeArrow row 2.
        const char* names[3] = {"DA", "PA", "FA"};
        for (int i = 0; i < 3; ++i) {
            SceneObject& row = root.CreateChild(names[i]);
            rows[i] = {&row.CreateChild("Remain").AddComponent<Text>(),
                       &row.CreateChild("Button").AddComponent<Button>(),
                       &activeIcons->CreateChild(std::string(names[i]) + " Icon"),
                       &row.CreateChild("Timer").AddComponent<Text>()};
        }
        panel->DA_remainTxt = rows[0].remain;
        panel->DA_Button = rows[0].button;
        panel->DA_Icon = rows[0].icon;
        panel->DA_timerTxt = rows[0].timer;
        panel->PA_remainTxt = rows[1].remain;
        panel->PA_Button = rows[1].button;
        panel->PA_Icon = rows[1].icon;
        panel->PA_timerTxt = rows[1].timer;
        panel->FA_remainTxt = rows[2].remain;
        panel->FA_Button = rows[2].button;
        panel->FA_Icon = rows[2].icon;
        panel->FA_timerTxt = rows[2].timer;
        panel->activeIcons = activeIcons;
        // Runs after the wiring, so that the panel starts with its widgets in place and can write
        // the stored counts into them.
        Step(1);
        return *panel;
    }
    void Step(int n) { Frames(n, dt); }
    // The added 0.5 makes the cast round to the nearest frame: 2.75 s gives 11.5, cut to 11
    // frames. These seconds are unscaled; at timeScale 2 each frame moves the game 0.5 s.
    void Seconds(float s) { Step(static_cast<int>(s / dt + 0.5f)); }
    const Row& RowOf(Boost b) const { return rows[static_cast<int>(b)]; }
    bool Usable(Boost b) const { return RowOf(b).button->interactable; }
    bool IconShown(Boost b) const { return RowOf(b).icon->ActiveSelf(); }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : device.Plays()) out.push_back(p.clip);
        return out;
    }
};

TEST_F(BoostItemUITest, WithoutAPanelArchersShootOneArrowWithNoForcedEffect) {
    EXPECT_EQ(BoostItemUI::Instance(), nullptr);
    EXPECT_EQ(BoostItemUI::CurrentEffect(), WEAPON_EFFECT::NONE);
    EXPECT_EQ(BoostItemUI::CurrentNumberOfArrows(), NumberArrow::Single);

    BoostItemUI& p = MakePanel();
    p.ActiveDoubleArror();
    p.ActivePoisonArrow();
    EXPECT_EQ(BoostItemUI::CurrentNumberOfArrows(), NumberArrow::Double);
    EXPECT_EQ(BoostItemUI::CurrentEffect(), WEAPON_EFFECT::POISON);
    // Destroy takes effect at the end of the frame, hence the step before the readers are asked
    // again. Both boosts were still running, so the defaults show that their state went with the
    // panel.
    Destroy(p.Object());
    Step(1);
    EXPECT_EQ(BoostItemUI::Instance(), nullptr);
    EXPECT_EQ(BoostItemUI::CurrentEffect(), WEAPON_EFFECT::NONE);
    EXPECT_EQ(BoostItemUI::CurrentNumberOfArrows(), NumberArrow::Single);
}

TEST_F(BoostItemUITest, StartsShowingTheStoredCountsWithEveryItemWithChargesUsable) {
    // Only freeze is changed; the other two keep the starting count of 3. This gives a button that
    // is off with no boost running.
    GlobalValue::SetItemFreeze(0);
    MakePanel();
    EXPECT_EQ(RowOf(Boost::DoubleArrow).remain->text, "x3") << "a fresh install has three of each";
    EXPECT_EQ(RowOf(Boost::PoisonArrow).remain->text, "x3");
    EXPECT_EQ(RowOf(Boost::FreezeArrow).remain->text, "x0");
    EXPECT_TRUE(Usable(Boost::DoubleArrow));
    EXPECT_TRUE(Usable(Boost::PoisonArrow));
    EXPECT_FALSE(Usable(Boost::FreezeArrow));
    for (Boost b : {Boost::DoubleArrow, Boost::PoisonArrow, Boost::FreezeArrow}) EXPECT_FALSE(IconShown(b));
    EXPECT_FALSE(activeIcons->ActiveSelf());
}

TEST_F(BoostItemUITest, ADoubleArrowPeriodRunsItsTwentyFiveSecondsCountingDown) {
    BoostItemUI& p = MakePanel();
    p.ActiveDoubleArror();
    EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 2);
    EXPECT_EQ(RowOf(Boost::DoubleArrow).remain->text, "x2");
    EXPECT_FALSE(Usable(Boost::DoubleArrow));
    EXPECT_TRUE(Usable(Boost::PoisonArrow)) << "the elemental items are not affected";
    EXPECT_EQ(p.currentNumberOfArrows, NumberArrow::Double);
    EXPECT_TRUE(IconShown(Boost::DoubleArrow));
    EXPECT_EQ(Played(), std::vector<std::string>{"BoostWhoosh"});
    Step(1);
    EXPECT_TRUE(activeIcons->ActiveSelf());

    // The activation counts its own frame: 24.75 s left, then 0.25 s less each frame.
    EXPECT_EQ(RowOf(Boost::DoubleArrow).timer->text, "24");
    // One frame has already run since the call, leaving 24.5 s; 56 frames take off 14 s. The label
    // drops the fraction, so 10.5 reads 10 and 0.25 reads 0.
    Step(56);  // 10.5 s left
    EXPECT_FLOAT_EQ(p.DA_TimeCounter, 10.5f);
    EXPECT_EQ(RowOf(Boost::DoubleArrow).timer->text, "10");
    Step(41);  // 0.25 s left: the last frame of the period
    EXPECT_EQ(RowOf(Boost::DoubleArrow).timer->text, "0");
    EXPECT_EQ(p.currentNumberOfArrows, NumberArrow::Double);
    Step(1);  // counter at 0
    EXPECT_EQ(RowOf(Boost::DoubleArrow).timer->text, "0");
    // The end is checked one frame after the counter reaches 0, which makes 1 + 56 + 41 + 1 + 1 =
    // 100 frames, or 25 s, since the call.
    Step(1);
    EXPECT_EQ(p.currentNumberOfArrows, NumberArrow::Single);
    EXPECT_FALSE(IconShown(Boost::DoubleArrow));
    EXPECT_TRUE(Usable(Boost::DoubleArrow));
    Step(1);
    EXPECT_FALSE(activeIcons->ActiveSelf());
}

TEST_F(BoostItemUITest, PoisonAndFreezeExcludeEachOther) {
    BoostItemUI& p = MakePanel();
    p.ActivePoisonArrow();
    EXPECT_EQ(p.currentEffect, WEAPON_EFFECT::POISON);
    EXPECT_FALSE(Usable(Boost::PoisonArrow));
    EXPECT_FALSE(Usable(Boost::FreezeArrow));
    EXPECT_TRUE(Usable(Boost::DoubleArrow));

    p.ActiveFrezzeArrow();  // only reachable by name: the button is off
    EXPECT_EQ(p.currentEffect, WEAPON_EFFECT::POISON);
    EXPECT_EQ(GlobalValue::ItemFreeze(), 3);
    EXPECT_FALSE(IconShown(Boost::FreezeArrow));

    // Poison lasts 30 s and the call counts one frame, so after these 118 frames 0.25 s is left.
    // The following second covers the frame that reaches 0 and the one that ends the effect.
    Seconds(29.5f);
    EXPECT_EQ(p.currentEffect, WEAPON_EFFECT::POISON);
    Seconds(1);
    EXPECT_EQ(p.currentEffect, WEAPON_EFFECT::NONE);
    EXPECT_TRUE(Usable(Boost::PoisonArrow));
    EXPECT_TRUE(Usable(Boost::FreezeArrow));

    p.ActiveFrezzeArrow();
    EXPECT_EQ(p.currentEffect, WEAPON_EFFECT::FREEZE);
    EXPECT_FALSE(Usable(Boost::PoisonArrow));
    EXPECT_EQ(RowOf(Boost::FreezeArrow).remain->text, "x2");
}

TEST_F(BoostItemUITest, DoubleArrowCombinesWithEitherAndEachEndsOnItsOwnClock) {
    BoostItemUI& p = MakePanel();
    p.ActiveFrezzeArrow();
    Seconds(2);
    p.ActiveDoubleArror();
    EXPECT_EQ(BoostItemUI::CurrentEffect(), WEAPON_EFFECT::FREEZE);
    EXPECT_EQ(BoostItemUI::CurrentNumberOfArrows(), NumberArrow::Double) << "two freeze arrows a shot";
    // The double arrow's 25 s are over, while the freeze, started 2 s earlier but lasting 30 s,
    // has 0.25 s left. Neither clock resets or shortens the other.
    Seconds(27.5f);  // 29.5 s into the freeze, 27.5 s into the double arrow
    EXPECT_EQ(BoostItemUI::CurrentNumberOfArrows(), NumberArrow::Single);
    EXPECT_EQ(BoostItemUI::CurrentEffect(), WEAPON_EFFECT::FREEZE);
    EXPECT_TRUE(activeIcons->ActiveSelf()) << "the freeze icon is still up";
    Seconds(1);
    EXPECT_EQ(BoostItemUI::CurrentEffect(), WEAPON_EFFECT::NONE);
    Step(1);
    EXPECT_FALSE(activeIcons->ActiveSelf());
}

TEST_F(BoostItemUITest, SpendingTheLastItemLeavesItsButtonOff) {
    GlobalValue::SetItemPoison(1);
    BoostItemUI& p = MakePanel();
    EXPECT_EQ(RowOf(Boost::PoisonArrow).remain->text, "x1");
    p.ActivePoisonArrow();
    EXPECT_EQ(RowOf(Boost::PoisonArrow).remain->text, "x0");
    // One second more than the poison period, so the button is off because the count is 0 and not
    // because a boost is running. The freeze button coming back confirms that.
    Seconds(31);
    EXPECT_FALSE(Usable(Boost::PoisonArrow));
    EXPECT_TRUE(Usable(Boost::FreezeArrow));

    // Called by name with none left it hands out nothing.
    LogCapture log;
    p.ActivePoisonArrow();
    EXPECT_EQ(p.currentEffect, WEAPON_EFFECT::NONE);
    EXPECT_EQ(GlobalValue::ItemPoison(), 0);
    EXPECT_TRUE(log.Contains("no poison arrow left to spend", LogLevel::Warning));
}

TEST_F(BoostItemUITest, TheToggleOpensAndClosesAndThePanelHidesItselfAfterUse) {
    BoostItemUI& p = MakePanel();
    p.BoostItem();
    EXPECT_TRUE(p.IsShown());
    EXPECT_EQ(Played(), std::vector<std::string>{"PanelOpen"});
    Seconds(2.75f);
    EXPECT_TRUE(p.IsShown());
    Seconds(0.5f);
    EXPECT_FALSE(p.IsShown()) << "hidden 3 s after opening";
    // The list needs its own parentheses: the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(Played(), (std::vector<std::string>{"PanelOpen", "PanelHide"}));

    // Using an item restarts the count.
    device.ClearPlays();
    p.BoostItem();
    Seconds(2);
    p.ActiveDoubleArror();
    // This is 4.5 s after opening, past the first hide time, but only 2.5 s after the use. One
    // second later the new 3 s have passed.
    Seconds(2.5f);
    EXPECT_TRUE(p.IsShown());
    Seconds(1);
    EXPECT_FALSE(p.IsShown());

    // Closed by hand, the pending hide still fires and sounds again.
    device.ClearPlays();
    p.BoostItem();
    Seconds(1);
    p.BoostItem();
    EXPECT_FALSE(p.IsShown());
    Seconds(2.5f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"PanelOpen", "PanelHide", "PanelHide"}));
}

TEST_F(BoostItemUITest, PeriodsFollowTheGameClockAndSurviveThePanelBeingHidden) {
    BoostItemUI& p = MakePanel();
    p.ActivePoisonArrow();
    Seconds(10);
    Time::timeScale = 0;  // paused
    Seconds(20);
    // The first 10 s took 40 frames: 30 - 0.25 - 10 = 19.75. The 20 s at scale 0 took nothing.
    EXPECT_FLOAT_EQ(p.PA_TimeCounter, 19.75f);
    // A pause hides the HUD and the panel with it.
    p.Object().SetActive(false);
    Seconds(5);
    Time::timeScale = 1;
    p.Object().SetActive(true);
    EXPECT_EQ(BoostItemUI::CurrentEffect(), WEAPON_EFFECT::POISON);
    Time::timeScale = 2;  // sped up
    // 38 frames at double speed use 19 s of the 19.75 left, so poison still has 0.75 s; the next
    // second takes 2 s more.
    Seconds(9.5f);
    EXPECT_EQ(BoostItemUI::CurrentEffect(), WEAPON_EFFECT::POISON);
    Seconds(1);
    EXPECT_EQ(BoostItemUI::CurrentEffect(), WEAPON_EFFECT::NONE);
    EXPECT_TRUE(Usable(Boost::FreezeArrow));
    Time::timeScale = 1;
}

}  // namespace
