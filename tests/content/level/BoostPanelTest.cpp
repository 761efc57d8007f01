/*
 * Builds the boost panel on a test canvas and works it by simulated taps. One test checks where it
 * sits on several screen shapes, the other follows a session of opening, spending items and
 * folding away. Taps go to screen positions read from the widgets' rectangles, so layout must have
 * run before they are taken.
 */
#include "content/level/BoostPanel.h"

#include "engine/audio/Audio.h"
#include "engine/ui/UiBuilder.h"
#include "game/archers/BoostItemUI.h"
#include "game/level/GlobalValue.h"
#include "game/level/StoreFixture.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using game::BoostItemUI;
using game::NumberArrow;
using game::WEAPON_EFFECT;

namespace {

// The fresh store gives known item counts, which the x3 label relies on. The null audio device is
// installed when the fixture is built and closed again in the destructor.
class BoostPanelTest : public testutil::UiTest {
  protected:
    testing_support::FreshStore store;
    NullAudioDevice& device = Audio::UseNull();
    ~BoostPanelTest() override { Audio::Close(); }

    BoostItemUI& Build() {
        Canvas& canvas = MakeCanvas("HUD Canvas");
        SceneObject& hud = UiBuilder::CreateStretched(canvas.Object(), "HUD").Object();
        BoostItemUI& ui = content::BuildBoostPanel(hud);
        Frames(1);
        return ui;
    }
    static Rect RectOf(const Component* c) { return c->Object().GetComponent<RectTransform>()->ScreenRect(); }
    static Vec2 CentreOf(const Component* c) { return RectOf(c).Center(); }
    // Folding is done by scaling the panel: 0 is folded away and 1 is fully open.
    float PanelScale(const BoostItemUI& ui) const {
        return ui.boostItemAnim->Object().GetTransform().LocalScale().x;
    }
};

TEST_F(BoostPanelTest, SitsInTheBottomRightCornerOnEveryScreenShape) {
    struct Case {
        int width, height;
    };
    for (Case c : {Case{1280, 720}, Case{1920, 1080}, Case{720, 1280}, Case{2400, 1080}}) {
        Screen(c.width, c.height);
        BoostItemUI& ui = Build();
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        Rect toggle = ui.boostButtonAnim->Object().GetComponent<RectTransform>()->ScreenRect();
        Rect panel = ui.boostItemAnim->Object().GetComponent<RectTransform>()->ScreenRect();
        // The margin is 16 canvas units, scaled by the tighter of the two ratios to 1280x720. That
        // makes 24 pixels at 1920x1080 and 9 at 720x1280.
        EXPECT_NEAR(toggle.XMax(), w - 16 * std::min(w / 1280, h / 720), 1) << c.width << "x" << c.height;
        EXPECT_GT(toggle.YMin(), 0);
        for (const Rect& r : {toggle, panel, RectOf(ui.DA_Button.Get()), RectOf(ui.FA_timerTxt.Get())}) {
            EXPECT_GE(r.XMin(), 0) << "nothing is cut off";
            EXPECT_LE(r.XMax(), w);
            EXPECT_GE(r.YMin(), 0);
            EXPECT_LE(r.YMax(), h);
            EXPECT_GT(r.Center().x, w / 2) << "right half";
            // Screen y grows upwards, so the bottom third has the small values.
            EXPECT_LT(r.Center().y, h / 3) << "bottom third";
        }
        EXPECT_LT(panel.XMax(), toggle.XMin()) << "the panel unfolds beside the toggle";
        Destroy(ui.Object());
        Frames(1);
    }
}

TEST_F(BoostPanelTest, TapsOpenThePanelSpendItemsAndItFoldsAwayByItself) {
    BoostItemUI& ui = Build();
    EXPECT_EQ(ui.DA_remainTxt->text, "x3");
    EXPECT_EQ(PanelScale(ui), 0) << "folded away at the start";
    EXPECT_FALSE(ui.activeIcons->ActiveSelf());

    Tap(CentreOf(ui.boostButtonAnim.Get()).x, CentreOf(ui.boostButtonAnim.Get()).y);
    EXPECT_TRUE(ui.IsShown());
    Frames(20);
    EXPECT_FLOAT_EQ(PanelScale(ui), 1) << "unfolded";

    Vec2 freeze = CentreOf(ui.FA_Button.Get());
    Tap(freeze.x, freeze.y);
    EXPECT_EQ(BoostItemUI::CurrentEffect(), WEAPON_EFFECT::FREEZE);
    Vec2 poison = CentreOf(ui.PA_Button.Get());
    Tap(poison.x, poison.y);
    EXPECT_EQ(BoostItemUI::CurrentEffect(), WEAPON_EFFECT::FREEZE) << "poison is off during a freeze";
    // A refused tap must not cost an item, so the poison count is still 3.
    EXPECT_EQ(game::GlobalValue::ItemPoison(), 3);
    Vec2 twin = CentreOf(ui.DA_Button.Get());
    Tap(twin.x, twin.y);
    EXPECT_EQ(BoostItemUI::CurrentNumberOfArrows(), NumberArrow::Double);
    EXPECT_EQ(ui.DA_remainTxt->text, "x2");
    Frames(1);
    EXPECT_TRUE(ui.activeIcons->ActiveSelf());
    Frames(1);
    // Freeze was used before the double arrows but must stand to their right, which shows that the
    // icons do not follow the order of use.
    EXPECT_GT(RectOf(ui.FA_Icon->GetComponent<RectTransform>()).XMin(),
              RectOf(ui.DA_Icon->GetComponent<RectTransform>()).XMax())
        << "running icons in the panel's order, packed to the right";

    // The extra 0.2 s leaves time for the folding animation after the 3 s wait.
    engine.RunFor(3.2f);
    EXPECT_FALSE(ui.IsShown()) << "folded 3 s after the last use";
    EXPECT_FLOAT_EQ(PanelScale(ui), 0);
    engine.RunFor(30);
    // Waiting 30 s lets the double arrows run out and their button become usable again. Otherwise
    // the refused tap below could be down to a disabled button and not to the folded panel.
    ASSERT_TRUE(ui.DA_Button->interactable);
    Tap(twin.x, twin.y);
    EXPECT_EQ(ui.DA_remainTxt->text, "x2") << "a folded panel takes no taps";
}

}  // namespace
