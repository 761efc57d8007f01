/*
 * Checks a slider's value from three sides: set by code, shown by the fill, and dragged by the
 * pointer. One bar of known position is shared by the tests, and a listener records every value it
 * is told about, which makes silent changes visible as missing entries.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

using engine::Slider;
using engine::UiAnchor;

class SliderTest : public testutil::UiTest {
  protected:
    Slider& Make() {
        auto& canvas = MakeCanvas();
        // Bar from x = 100 to 500, fill inset 0, so the value maps onto x directly.
        Slider& s =
            engine::UiBuilder::CreateSlider(canvas.Object(), "Bar", UiAnchor::BottomLeft, {100, 100},
                                            {400, 40}, nullptr, {0, 0, 0, 1}, nullptr, {1, 1, 1, 1}, 0);
        s.onValueChanged.AddListener([this, &s] { seen.push_back(s.Value()); });
        return s;
    }
    std::vector<float> seen;
};

TEST_F(SliderTest, ValuesAreClampedRoundedForWholeNumbersAndNotifiedOnlyOnAChange) {
    Slider& s = Make();
    s.maxValue = 10;
    s.SetValue(4.4f);
    s.SetValue(4.4f);
    s.SetValue(99);
    s.SetValue(-1);
    s.SetValue(std::nanf(""));
    // Five calls give three notices: the repeated 4.4 is no change, 99 stops at 10, -1 stops at 0,
    // and NaN is ignored.
    EXPECT_EQ(seen, (std::vector<float>{4.4f, 10, 0}));
    s.wholeNumbers = true;
    s.SetValue(6.6f);
    EXPECT_EQ(s.Value(), 7);
    s.SetValueWithoutNotify(2);
    // Rounding 6.6 to 7 gave the fourth notice; the silent change to 2 adds none.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.2f);
}

TEST_F(SliderTest, TheFillStretchesToTheValueInItsDirection) {
    Slider& s = Make();
    s.SetValue(0.25f);
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.25f);
    EXPECT_NEAR(s.fillRect->ScreenRect().width, 100, 0.01f);
    s.direction = Slider::Direction::RightToLeft;
    // Setting the direction field does not move the fill by itself. Filled from the right, 0.25
    // spans anchors 0.75 to 1, so it starts at 100 + 300 = 400.
    s.UpdateVisuals();
    EXPECT_FLOAT_EQ(s.fillRect->anchorMin.x, 0.75f);
    EXPECT_NEAR(s.fillRect->ScreenRect().x, 400, 0.01f);
    s.minValue = s.maxValue = 3;  // an empty range reads as empty, never as NaN
    EXPECT_EQ(s.NormalizedValue(), 0);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointerUpToWhereItIsLetGo) {
    Slider& s = Make();
    Press(200, 120);
    // (200 - 100) / 400 = 0.25, and x = 400 gives 0.75 in the same way.
    EXPECT_NEAR(s.Value(), 0.25f, 1e-4);
    Move(400, 120);
    EXPECT_NEAR(s.Value(), 0.75f, 1e-4);
    engine::Input::QueuePointerMove({700, 120});  // beyond the end, and let go in the same frame
    Release(700, 120);
    EXPECT_FLOAT_EQ(s.Value(), 1);
    s.interactable = false;
    // On a working slider this tap would set 0.125.
    Tap(150, 120);
    EXPECT_FLOAT_EQ(s.Value(), 1);
}
