/*
 * Checks the level's HUD and menu panels as they are built: their layout on several screens, the
 * wiring of their buttons and the references held by the menu. Layout is tested by comparing
 * screen rectangles of widgets found by name, first against the frame that should contain them and
 * then against each other. The wiring test walks the whole scene instead, so it also covers
 * buttons that no name list mentions.
 */
#include "content/level/LevelHud.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelMenuFixture.h"

using namespace engine;

namespace {

class LevelHudTest : public testutil::LevelMenuTest {
  protected:
    // The screen size is static and outlives the test, so it is put back for whichever test runs
    // next.
    void TearDown() override {
        Screen::width = 1280;
        Screen::height = 720;
    }
    Rect At(const char* name) { return Find(name).GetComponent<RectTransform>()->ScreenRect(); }
    static bool Inside(const Rect& inner, const Rect& outer) {
        // Half a pixel of slack keeps rounding in the layout from counting as a cut-off edge.
        const float e = 0.5f;
        return inner.XMin() >= outer.XMin() - e && inner.YMin() >= outer.YMin() - e &&
               inner.XMax() <= outer.XMax() + e && inner.YMax() <= outer.YMax() + e;
    }
    /// The named widgets all lie inside `frame` and none overlaps another.
    void ExpectLaidOut(const std::vector<const char*>& names, const Rect& frame, const std::string& where) {
        for (size_t i = 0; i < names.size(); ++i) {
            Rect a = At(names[i]);
            // An empty rectangle could lie inside the frame and overlap nothing, so a widget that
            // was never laid out would pass the checks below.
            EXPECT_GT(a.width * a.height, 0) << where << ": " << names[i] << " is laid out";
            EXPECT_TRUE(Inside(a, frame)) << where << ": " << names[i] << " is cut off";
            // Starting after i compares each pair once, so five names give ten comparisons.
            for (size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(a.Overlaps(At(names[j])))
                    << where << ": " << names[i] << " overlaps " << names[j];
        }
    }
};

}  // namespace

TEST_F(LevelHudTest, EveryPanelFitsLandscapeAndPortraitScreensWithoutOverlaps) {
    for (Vec2 size : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        // No frame runs between the change of size and the checks, so the rectangles must follow
        // the new screen as soon as they are read.
        Screen::width = static_cast<int>(size.x);
        Screen::height = static_cast<int>(size.y);
        const std::string where = std::to_string(Screen::width) + "x" + std::to_string(Screen::height);
        const Rect screen{0, 0, size.x, size.y};
        ExpectLaidOut({"Status Panel", "Level Title", "Counters", "Pause Button", "Help Button"}, screen,
                      where);
        // The parts are held to their own panel here, which is stricter than merely being on the
        // screen.
        ExpectLaidOut({"Health Bar", "Wave Bar", "Wall Icon"}, At("Status Panel"), where + " status");
        ExpectLaidOut({"Coin Icon", "Coin Text", "Exp Icon", "Exp Text"}, At("Counters"),
                      where + " counters");
        ExpectLaidOut({"Start Banner"}, screen, where);
        struct Panel {
            const char* root;
            std::vector<const char*> parts;
        };
        const Panel panels[] = {
            {"Pause Panel",
             {"Resume Button", "Pause Restart Button", "Pause Menu Button", "Sound Button", "Music Button"}},
            {"Victory Panel",
             {"Star Slot 1", "Star Slot 2", "Star Slot 3", "Victory Menu Button", "Victory Restart Button",
              "Next Button"}},
            {"Failure Panel", {"Failure Menu Button", "Failure Restart Button"}},
            {"Help Panel", {"Close Help Button"}},
        };
        for (const Panel& p : panels) {
            // Each root has a child called Panel, and the buttons must fit inside that child, not
            // just inside the root.
            Rect panel = Find(p.root)
                             .GetTransform()
                             .Find("Panel")
                             ->Object()
                             .GetComponent<RectTransform>()
                             ->ScreenRect();
            EXPECT_TRUE(Inside(panel, screen)) << where << ": " << p.root;
            ExpectLaidOut(p.parts, panel, where + " " + p.root);
        }
        ExpectLaidOut({"Loading Bar", "Loading Text"}, screen, where);

        // Room for what later builders add: the speed button left of pause, and the bottom strip for
        // the powers, the archer buttons and the boosts.
        Rect pause = At("Pause Button");
        // The pause button is 56 units tall, so its height in pixels reveals the canvas scale: 28
        // pixels would mean 0.5 per unit.
        float unit = pause.height / 56;  // screen pixels per canvas unit
        // Starting 162 units left of pause with a width of 150 leaves a gap of 12 units between
        // the two buttons.
        Rect speed{pause.XMin() - 162 * unit, pause.YMin(), 150 * unit, pause.height};
        Rect bottom{0, 0, size.x, 130 * unit};
        for (const char* hud : {"Status Panel", "Level Title", "Counters", "Help Button"}) {
            EXPECT_FALSE(At(hud).Overlaps(speed))
                << where << ": " << hud << " takes the speed button's place";
            EXPECT_FALSE(At(hud).Overlaps(bottom)) << where << ": " << hud << " takes the bottom strip";
        }
    }
}

TEST_F(LevelHudTest, EveryButtonCallsAMenuOperationThatExists) {
    int buttons = 0;
    // The walk uses its own stack and does not ask whether an object is active, so buttons on
    // hidden panels are checked too.
    std::vector<SceneObject*> stack;
    for (const auto& r : scene().Roots()) stack.push_back(r.get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->Children()) stack.push_back(c.get());
        auto* b = o->GetComponent<Button>();
        if (!b) continue;
        ++buttons;
        // An ASSERT is needed here because the first call is read straight afterwards, and the one
        // on the target protects the lookup in the same way.
        ASSERT_EQ(b->onClick.persistentCalls.size(), 1u) << o->name;
        const auto& call = b->onClick.persistentCalls[0];
        ASSERT_TRUE(call.target) << o->name;
        // Buttons refer to their operation by name, so a misspelt one would otherwise compile and
        // only show when pressed.
        EXPECT_TRUE(call.target->HasOperation(call.operation)) << o->name << " calls " << call.operation;
    }
    // The exact count also proves that the walk found the buttons at all. Adding or removing one
    // means changing this number.
    EXPECT_EQ(buttons, 16);  // the HUD's and panels' 14, the speed button and the drag hint's dismissal
}

TEST_F(LevelHudTest, TheMenusFindEveryPanelAndTheHudBelowThem) {
    auto& m = Menu();
    // The list holds addresses, so the menu's own references are tested and not copies of them.
    for (const auto* panel :
         {&m.StartUI, &m.UI, &m.VictotyUI, &m.FailUI, &m.PauseUI, &m.LoadingUI, &m.HelperUI, &m.FaultUI})
        EXPECT_TRUE(*panel);
    EXPECT_TRUE(m.slider && m.progressText && m.soundImage && m.musicImage);
    EXPECT_TRUE(m.soundImageOn && m.soundImageOff && m.musicImageOn && m.musicImageOff);
    // Stops the test if the menu has no HUD, since the next checks read through this pointer.
    ASSERT_NE(m.Hud(), nullptr);
    EXPECT_TRUE(m.Hud()->healthSlider && m.Hud()->health && m.Hud()->enemyWavePercentSlider &&
                m.Hud()->coinTxt && m.Hud()->expTxt && m.Hud()->levelName);
    EXPECT_NE(m.Object().GetComponent<Canvas>(), nullptr) << "floating texts are shown on this canvas";
}
