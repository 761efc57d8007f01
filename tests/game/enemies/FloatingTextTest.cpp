/*
 * Tests one floating text without its manager: SetText passes words, colour, position and size on
 * in a single call, and an asked size of zero or below falls back to defaultFontSize.
 */
#include "game/enemies/FloatingText.h"

#include "game/GameFixture.h"

using namespace engine;
using game::FloatingText;

TEST(FloatingText, SetTextWritesTheLabelAndMinusOneMeansTheDefaultSize) {
    Engine engine;
    SceneObject& o = engine.ActiveScene().CreateObject("text");
    auto& label = o.CreateChild("label").AddComponent<Text>();
    auto& t = o.AddComponent<FloatingText>();
    t.floatingText = &label;
    struct Case {
        int defaultSize, asked, shown;
    };
    for (const Case& c :
         {Case{18, -1, 18}, Case{18, 30, 30}, Case{24, -1, 24}, Case{18, 0, 18}, Case{18, -7, 18}}) {
        t.defaultFontSize = c.defaultSize;
        t.SetText("CRIT!", Rgba{1, 0, 0, 1}, {3, 4}, c.asked);
        EXPECT_EQ(label.fontSize, c.shown) << c.asked;
    }
    EXPECT_EQ(label.text, "CRIT!");
    EXPECT_EQ(label.color, (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(t.CurrentPos(), (Vec2{3, 4}));
    // The clip's event reaches Disable by its name, so the operation must stay callable under that
    // string.
    EXPECT_TRUE(t.CallOperation("Disable"));
    EXPECT_FALSE(o.ActiveSelf()) << "the animation's last event switches the text off";
}
