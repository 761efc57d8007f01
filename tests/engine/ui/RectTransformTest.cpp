/*
 * Checks how anchors, offsets, size, pivot, scale and rotation become a rectangle on the screen,
 * and how a point is tested against it. Rectangles are asked for straight after a field is
 * changed, with no frame in between, so they must be worked out from the current values. Most
 * expected numbers can be followed by hand from the parent's rectangle.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

using engine::Rect;
using engine::UiAnchor;
using engine::UiBuilder;

class RectTransformTest : public testutil::UiTest {};

namespace {
// The label names the failing case, since the checks run in a loop and a bare number would not
// tell which screen it came from.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}
}  // namespace

TEST_F(RectTransformTest, WidgetsPinnedToCornersStayInThemOnEveryScreen) {
    auto& canvas = MakeCanvas();
    auto& tl = UiBuilder::CreateWidget(canvas.Object(), "TL", UiAnchor::TopLeft, {16, -16}, {200, 80});
    auto& tr = UiBuilder::CreateWidget(canvas.Object(), "TR", UiAnchor::TopRight, {-16, -16}, {200, 80});
    auto& bl = UiBuilder::CreateWidget(canvas.Object(), "BL", UiAnchor::BottomLeft, {16, 16}, {200, 80});
    auto& br = UiBuilder::CreateWidget(canvas.Object(), "BR", UiAnchor::BottomRight, {-16, 16}, {200, 80});
    auto& mid = UiBuilder::CreateWidget(canvas.Object(), "C", UiAnchor::Center, {0, 0}, {200, 80});
    struct Case {
        int w, h;
    };
    for (Case c : {Case{1280, 720}, Case{720, 1280}, Case{1920, 1080}, Case{1024, 768}, Case{2560, 1080}}) {
        Screen(c.w, c.h);
        // Offsets and sizes scale by the smaller ratio, while corners follow the real screen. The
        // top left widget starts 16 + 80 = 96 units below the top, so at 720x1280, with k =
        // 0.5625, its lower edge is at 1280 - 54 = 1226. On the right side, 16 + 200 gives the
        // 216.
        float k = std::min(c.w / 1280.0f, c.h / 720.0f);
        float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
        std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        ExpectRect(tl.ScreenRect(), 16 * k, H - 96 * k, 200 * k, 80 * k, ("top left " + at).c_str());
        ExpectRect(tr.ScreenRect(), W - 216 * k, H - 96 * k, 200 * k, 80 * k, ("top right " + at).c_str());
        ExpectRect(bl.ScreenRect(), 16 * k, 16 * k, 200 * k, 80 * k, ("bottom left " + at).c_str());
        ExpectRect(br.ScreenRect(), W - 216 * k, 16 * k, 200 * k, 80 * k, ("bottom right " + at).c_str());
        ExpectRect(mid.ScreenRect(), W / 2 - 100 * k, H / 2 - 40 * k, 200 * k, 80 * k,
                   ("centre " + at).c_str());
    }
}

TEST_F(RectTransformTest, StretchedWidgetsFollowTheirParentWithTheirInset) {
    auto& canvas = MakeCanvas();
    auto& panel =
        UiBuilder::CreateWidget(canvas.Object(), "Panel", UiAnchor::BottomLeft, {100, 50}, {400, 200});
    auto& inner = UiBuilder::CreateStretched(panel.Object(), "Inner", 10);
    // The panel spans x 100 to 500 and y 50 to 250; an inset of 10 on each side leaves 380 by 180
    // from (110, 60).
    ExpectRect(inner.ScreenRect(), 110, 60, 380, 180, "inset");
    // Anchors spread over the right half, with an extra 20 units of width.
    auto& half = UiBuilder::CreateStretched(panel.Object(), "Half");
    // The right half starts at 100 + 200 = 300 and is 200 wide. The extra 20 units are split
    // evenly about the centre, which gives x 290 and width 220.
    half.anchorMin = {0.5f, 0};
    half.sizeDelta = {20, 0};
    ExpectRect(half.ScreenRect(), 290, 50, 220, 200, "right half");
    // A negative size collapses to nothing rather than turning inside out.
    inner.sizeDelta = {-1000, -1000};
    // 400 - 1000 would be -600; the width stops at 0.
    EXPECT_EQ(inner.ScreenRect().width, 0);
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivot) {
    auto& canvas = MakeCanvas();
    auto& w = UiBuilder::CreateWidget(canvas.Object(), "W", UiAnchor::BottomLeft, {100, 100}, {100, 20});
    w.pivot = {0, 0};
    w.GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(w.ScreenRect(), 100, 100, 200, 40, "scaled about its lower-left pivot");
    w.GetTransform().SetLocalScale({1, 1, 1});
    // A quarter turn counterclockwise about (100, 100) moves the bar from x 100 to 200, y 100 to
    // 120 onto x 80 to 100, y 100 to 200. The second point lay inside before the turn.
    w.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(w.ContainsScreenPoint({95, 150}));  // the bar now points up, to the left of the pivot
    EXPECT_FALSE(w.ContainsScreenPoint({150, 105}));
    w.GetTransform().SetLocalScale({0, 0, 1});
    // The point is the pivot itself, the one spot where a widget scaled to nothing would still be.
    EXPECT_FALSE(w.ContainsScreenPoint({100, 100}));  // a collapsed widget is never hit
}

TEST_F(RectTransformTest, SetScreenPositionPutsThePivotOnThatPoint) {
    // A scaled canvas and an offset parent make sure that both are undone when the screen point is
    // turned into the label's own position.
    Screen(720, 1280);
    auto& canvas = MakeCanvas();
    auto& panel =
        UiBuilder::CreateWidget(canvas.Object(), "Panel", UiAnchor::TopRight, {-40, -40}, {300, 300});
    auto& label = UiBuilder::CreateWidget(panel.Object(), "Label", UiAnchor::Center, {0, 0}, {50, 20});
    label.SetScreenPosition({200, 300});
    // The label's pivot is its middle, so the centre of its rectangle must be the requested point.
    engine::Vec2 centre = label.ScreenRect().Center();
    EXPECT_NEAR(centre.x, 200, 0.01f);
    EXPECT_NEAR(centre.y, 300, 0.01f);
}

TEST_F(RectTransformTest, AnObjectOutsideAnyCanvasHasNoRectangle) {
    auto& loose = scene().CreateObject("Loose").AddComponent<engine::RectTransform>();
    EXPECT_EQ(loose.ScreenRect(), Rect{});
    // The origin is the corner of an empty rectangle, so it is the point most likely to be taken
    // for a hit by mistake.
    EXPECT_FALSE(loose.ContainsScreenPoint({0, 0}));
}
