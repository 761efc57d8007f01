/*
 * Follows floating texts from request to screen: a pooled copy under the menu canvas is placed
 * over a world point, stays there as the camera moves, rises and fades by its clip, and is
 * switched off for reuse. Tests ask through the manager's instance and look for the result among
 * the menu object's active children. A text lives about a second, so tests that ask in rounds
 * first run the clock past that, or an earlier copy would be measured instead. The rest covers
 * faults in the set-up, the screen's edges and texts that would overlap.
 */
#include "game/enemies/FloatingTextManager.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/enemies/FloatingText.h"
#include "game/level/LevelMenuFixture.h"

using namespace engine;
using game::FloatingText;
using game::FloatingTextManager;

namespace {

class FloatingTextManagerTest : public testutil::LevelMenuTest {
  protected:
    void SetUp() override {
        LevelMenuTest::SetUp();
        Frames(1);  // the pool makes its copies before the level's first frame
    }
    FloatingTextManager& Texts() { return *FloatingTextManager::Instance(); }
    /// The copies that are on screen now.
    std::vector<FloatingText*> Shown() {
        // Copies are listed in child order, which lets a test take [0] as the first shown and [1]
        // as the second while the pool is on its first round.
        std::vector<FloatingText*> out;
        for (const auto& child : Menu().Object().Children())
            if (child->ActiveSelf())
                if (auto* t = child->GetComponent<FloatingText>()) out.push_back(t);
        return out;
    }
    // Measures the root's rect and not the label's: the clip moves the label, while the root stays
    // on the world point.
    static Vec2 ScreenCentre(const FloatingText& t) {
        return t.GetComponent<RectTransform>()->ScreenRect().Center();
    }
    static Vec2 ScreenOf(Vec2 world) {
        Vec3 s = Camera::main->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
};

// Allows half a pixel on either axis for rounding in the projection.
void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.5f) << what;
    EXPECT_NEAR(a.y, b.y, 0.5f) << what;
}

}  // namespace

TEST_F(FloatingTextManagerTest, AShownTextSitsOnTheMenuCanvasOverItsWorldPointInItsColour) {
    // The offset is added to the point: {2, -1} plus {0, 1.5} gives {2, 0.5}. The final -1 asks
    // for the default font size, 18 here.
    Texts().ShowText("12", {0, 1.5f}, Rgba{1, 0, 0, 1}, {2, -1}, -1);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    FloatingText& t = *shown[0];
    EXPECT_TRUE(t.Object().isPooled);
    EXPECT_EQ(t.Object().Parent(), &Menu().Object());
    EXPECT_EQ(t.floatingText->text, "12");
    EXPECT_EQ(t.floatingText->color, (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(t.floatingText->fontSize, 18);
    EXPECT_EQ(t.CurrentPos(), (Vec2{2, 0.5f}));
    ExpectNear(ScreenCentre(t), ScreenOf({2, 0.5f}), "placed at once");

    // Just the size is set, so the checks below read the parameter's own defaults for words,
    // colour and offset; the offset is one unit up, taking {-3, 0} to {-3, 1}.
    game::FloatingTextParameter para;
    para.fontSize = 30;
    Texts().ShowText(para, {-3, 0});
    ASSERT_EQ(Shown().size(), 2u);
    FloatingText& p = *Shown()[1];
    EXPECT_EQ(p.floatingText->text, "MESSAGE");
    EXPECT_EQ(p.floatingText->fontSize, 30);
    EXPECT_EQ(p.floatingText->color, (Rgba{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(p.CurrentPos(), (Vec2{-3, 1}));
}

TEST_F(FloatingTextManagerTest, TheTextStaysOverItsWorldPointWhileTheCameraScrolls) {
    Texts().ShowText("7", {0, 1}, Rgba{1, 0, 0, 1}, {1, 0}, -1);
    FloatingText& t = *Shown()[0];
    // With the camera at x = 2.5, the text's point at x = 1 lies 1.5 units left of the view's
    // centre.
    Camera::main->GetTransform().SetPosition({2.5f, 0, -10});
    Frames(1);
    ExpectNear(ScreenCentre(t), ScreenOf({1, 1}), "after the camera moved");
    EXPECT_LT(ScreenCentre(t).x, 640) << "the point is now left of the screen's middle";
}

TEST_F(FloatingTextManagerTest, ItsClipRaisesAndFadesItThenSwitchesItOffForThePool) {
    Texts().ShowText("30", {0, 1}, Rgba{1, 0, 0, 1}, {0, 0}, -1);
    FloatingText& t = *Shown()[0];
    // The clip works on two things: the label's anchored position for the rise and the group's
    // alpha for the fade.
    auto* label = t.floatingText->GetComponent<RectTransform>();
    auto* group = t.GetComponent<CanvasGroup>();
    Vec2 anchor = ScreenCentre(t);
    engine.RunFor(0.5f);
    EXPECT_GT(label->anchoredPosition.y, 30) << "risen";
    EXPECT_EQ(group->alpha, 1.0f);
    ExpectNear(ScreenCentre(t), anchor, "the text's anchor does not move; its label does");
    // The clip is sampled at 0.5 s (risen, still opaque), 0.8 s (partly faded) and 1.05 s (ended,
    // object switched off).
    engine.RunFor(0.3f);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    engine.RunFor(0.25f);
    EXPECT_FALSE(t.Object().ActiveSelf());
    EXPECT_TRUE(Shown().empty());

    // Handed out again, it starts over.
    for (int i = 0; i < 8; ++i) Texts().ShowText("again", {0, 1}, Rgba{1, 1, 1, 1}, {0, 0}, -1);
    // Eight requests go once round the pool of eight, so this same copy is among them. The frame
    // lets the restarted clip write its opening values.
    Frames(1);
    EXPECT_TRUE(t.Object().ActiveSelf());
    EXPECT_EQ(group->alpha, 1.0f);
    // Not exactly zero, because a frame of the rise has already played.
    EXPECT_LT(label->anchoredPosition.y, 5);
}

TEST_F(FloatingTextManagerTest, ARotationThatComesRoundToATextStillShownStartsItOver) {
    for (int i = 0; i < 8; ++i) Texts().ShowText(std::to_string(i), {0, 1}, Rgba{1, 0, 0, 1}, {0, 0}, -1);
    engine.RunFor(0.6f);
    // At 0.6 s the first copy is still on screen, so this request takes over a text in the middle
    // of its clip.
    Texts().ShowText("ninth", {0, 1}, Rgba{1, 0, 0, 1}, {0, 0}, -1);  // the pool holds eight
    engine.RunFor(0.6f);
    // At 1.2 s the first eight are past their second, while the ninth is 0.6 s old. Had it carried
    // on with the old clip, it would have ended with them.
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << "the first eight have ended";
    EXPECT_EQ(shown[0]->floatingText->text, "ninth")
        << "it lives its own second, not the rest of the first's";
}

TEST_F(FloatingTextManagerTest, SetUpFaultsAreErrorLinesAndTheCallerCarriesOn) {
    {
        LogCapture log;
        // The template is kept and put back afterwards, so the next block starts from a working
        // manager and meets its own fault alone.
        Ref<SceneObject> keep = Texts().FloatingText;
        Texts().FloatingText = nullptr;
        Texts().ShowText("1", {0, 1}, Rgba{}, {0, 0}, -1);
        EXPECT_TRUE(log.Contains("Need place FloatingText to GameManage object", LogLevel::Error));
        Texts().FloatingText = keep;
    }
    {
        LogCapture log;
        Ref<SceneObject> keep = Texts().FloatingText;
        Texts().FloatingText = &scene().CreateObject("not pooled");
        Texts().ShowText("1", {0, 1}, Rgba{}, {0, 0}, -1);
        EXPECT_TRUE(log.Contains("hasn't been preloaded", LogLevel::Error));
        Texts().FloatingText = keep;
    }
    {
        LogCapture log;
        Destroy(Menu().Object());
        // Destruction is completed by the frame, so the canvas is really gone when the text is
        // asked for.
        Frames(1);
        Texts().ShowText("1", {0, 1}, Rgba{}, {0, 0}, -1);
        EXPECT_TRUE(log.Contains("there is no MenuManager canvas", LogLevel::Error));
    }
}

// A text over a unit at either edge of the screen moves in far enough to be read whole, and no further.
TEST_F(FloatingTextManagerTest, ATextAtTheScreensEdgeMovesInToBeReadWhole) {
    const Vec3 camera = Camera::main->GetTransform().Position();
    // orthographicSize is half the view's height in world units; times the aspect ratio it gives
    // half the width.
    const float halfWidth = Camera::main->orthographicSize * Camera::main->Aspect();
    const float screenWidth = static_cast<float>(Screen::width);
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        // Lets the text of the previous pass end, so that Shown()[0] is the one asked for next.
        engine.RunFor(1.2f);
        // With no offset, the point lies exactly on the left or right edge of the view, where half
        // of a centred text would be cut off.
        Texts().ShowText("CRITICAL!", {0, 0}, Rgba{1, 1, 0, 1}, {camera.x + side * halfWidth, 0}, 30);
        FloatingText& t = *Shown()[0];
        const float x = ScreenCentre(t).x;
        // Measured from the edge under test, so one pair of bounds serves both sides.
        const float inFromEdge = side > 0 ? screenWidth - x : x;
        // Half of nine glyphs is 4.5; at size 30 that is 135, so the centre must sit between 81
        // and 121.5 pixels in.
        EXPECT_GT(inFromEdge, 4.5f * 30 * 0.6f) << "half of nine bold glyphs";
        EXPECT_LT(inFromEdge, 4.5f * 30 * 0.9f) << "no further in than it needs";
        engine.RunFor(1.2f);
        // Twice the half width puts the point half a screen beyond the edge. Pulling this text in
        // would show a number for a unit nobody can see.
        Texts().ShowText("CRITICAL!", {0, 0}, Rgba{1, 1, 0, 1}, {camera.x + side * 2 * halfWidth, 0}, 30);
        const float off = ScreenCentre(*Shown()[0]).x;
        EXPECT_TRUE(off < 0 || off > screenWidth) << "over a unit off the screen it stays off it: " << off;
    }
}

// Damage numbers landing together are spread a line apart so none hides another; one far enough
// sideways, or asked for once the earlier ones have had their moment, keeps its own point.
TEST_F(FloatingTextManagerTest, TextsLandingTogetherAreSpreadALineApart) {
    const float line = Texts().spreadLine;
    // With the offset added, the four points are {2, 1}, {2.1, 1}, {2, 1.1} and {5, 1}: the first
    // three crowd each other and the last is three units aside.
    Texts().ShowText("12", {0, 1}, Rgba{1, 0, 0, 1}, {2, 0}, -1);
    Texts().ShowText("30", {0, 1}, Rgba{1, 0, 0, 1}, {2.1f, 0}, -1);
    Texts().ShowText("7", {0, 1}, Rgba{1, 0, 0, 1}, {2, 0.1f}, -1);
    Texts().ShowText("9", {0, 1}, Rgba{1, 0, 0, 1}, {5, 0}, -1);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0]->CurrentPos(), (Vec2{2, 1}));
    EXPECT_NEAR(shown[1]->CurrentPos().y, 1 + line, 1e-4f) << "one line up";
    // The lift is two whole lines on top of the text's own height of 1.1, not a place measured
    // from its neighbours.
    EXPECT_NEAR(shown[2]->CurrentPos().y, 1.1f + 2 * line, 1e-4f) << "past both";
    EXPECT_EQ(shown[3]->CurrentPos(), (Vec2{5, 1})) << "clear sideways";
    engine.RunFor(Texts().spreadSeconds + 0.1f);
    Texts().ShowText("4", {0, 1}, Rgba{1, 0, 0, 1}, {2, 0}, -1);
    FloatingText* latest = nullptr;
    // Looked up by its words, since earlier texts may still be showing and a reused copy keeps its
    // old place among the children.
    for (FloatingText* t : Shown())
        if (t->floatingText->text == "4") latest = t;
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(latest->CurrentPos(), (Vec2{2, 1})) << "the earlier ones have moved on";
}

// A number landing where an earlier one was a moment ago goes above where that one has risen to, and
// stays clear of it for as long as both are shown: every text rises alike.
TEST_F(FloatingTextManagerTest, ALaterTextClearsWhereAnEarlierOneHasRisenTo) {
    // The view is 2 * orthographicSize units high, so this turns the spread from world units into
    // pixels, the unit of the label rects.
    const float pixelsPerUnit = static_cast<float>(Screen::height) / (2 * Camera::main->orthographicSize);
    // One percent is taken off so that rounding does not fail a gap of exactly one line.
    const float linePixels = Texts().spreadLine * pixelsPerUnit * 0.99f;
    // Uses the label's rect, because the rise is in the label; the roots would show no movement.
    auto labelCentre = [](FloatingText& t) {
        return t.floatingText->GetComponent<RectTransform>()->ScreenRect().Center();
    };
    // The second text arrives at three stages of the first one's rise, all while the first is
    // still shown.
    for (float later : {0.1f, 0.3f, 0.5f}) {
        SCOPED_TRACE(later);
        engine.RunFor(1.2f);  // the earlier round has ended
        Texts().ShowText("12", {0, 1}, Rgba{1, 0, 0, 1}, {2, 0}, -1);
        FloatingText& first = *Shown()[0];
        engine.RunFor(later);
        Texts().ShowText("30", {0, 1}, Rgba{1, 0, 0, 1}, {2, 0}, -1);
        FloatingText* second = nullptr;
        for (FloatingText* t : Shown())
            if (t != &first) second = t;
        ASSERT_NE(second, nullptr);
        // The gap is checked frame by frame, not just at the start, because the two labels are at
        // different points of their clips. The loop ends when the first switches off, with 60
        // frames as a cap.
        for (int frame = 0; frame < 60 && first.Object().ActiveSelf(); ++frame) {
            // The earlier one is fading out by its last quarter; until then they must not touch.
            if (first.GetComponent<CanvasGroup>()->alpha < 0.5f) break;
            EXPECT_GE(std::fabs(labelCentre(*second).y - labelCentre(first).y), linePixels) << "frame " << frame;
            Frames(1);
        }
    }
}
