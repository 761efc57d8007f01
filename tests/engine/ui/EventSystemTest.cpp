/*
 * Drives the pointer over buttons and checks which of them is clicked. Presses, moves and releases
 * go in through the fixture, the event system finds the topmost widget that catches the pointer,
 * and each click adds the button's name to a list. The tests compare that list, so they see both
 * wrong clicks and missing ones. Positions are screen pixels from the bottom left.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using engine::UiAnchor;
using Strings = std::vector<std::string>;

class EventSystemTest : public testutil::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas().Object();
    }
    engine::SceneObject* canvas = nullptr;
};

TEST_F(EventSystemTest, APressAndReleaseOverAButtonClickIt) {
    // The button covers x 100 to 200 and y 100 to 150. The press and the release differ by 10
    // pixels, which still counts as one click because both lie on the same button.
    MakeButton(*canvas, "A", UiAnchor::BottomLeft, {100, 100}, {100, 50});
    Press(150, 120);
    EXPECT_TRUE(clicks.empty());  // not on the press
    Release(160, 130);
    EXPECT_EQ(clicks, Strings{"A"});
    Tap(120, 110);  // press and release in one frame
    EXPECT_EQ(clicks, (Strings{"A", "A"}));
    Tap(90, 110);  // beside it
    EXPECT_EQ(clicks.size(), 2u);
}

// A click needs the press and the release on the same widget. What the pointer passes over in
// between does not matter.
TEST_F(EventSystemTest, AReleaseAwayFromThePressedButtonIsNoClickEvenOverAnother) {
    MakeButton(*canvas, "A", UiAnchor::BottomLeft, {100, 100}, {100, 50});
    MakeButton(*canvas, "B", UiAnchor::BottomLeft, {300, 100}, {100, 50});
    Press(150, 120);
    Move(350, 120);
    Release(350, 120);
    EXPECT_TRUE(clicks.empty());
    Press(150, 120);  // sliding off and back on before letting go still clicks
    Move(350, 120);
    Move(150, 120);
    Release(150, 120);
    EXPECT_EQ(clicks, Strings{"A"});
}

TEST_F(EventSystemTest, TheTopMostWidgetTakesThePressWithinACanvasAndAcrossCanvases) {
    // Under covers 100 to 300 both ways and Over 150 to 250, so (200, 200) lies in both and (120,
    // 120) only in Under.
    MakeButton(*canvas, "Under", UiAnchor::BottomLeft, {100, 100}, {200, 200});
    MakeButton(*canvas, "Over", UiAnchor::BottomLeft, {150, 150}, {100, 100});  // later sibling: drawn on top
    Tap(200, 200);
    EXPECT_EQ(clicks, Strings{"Over"});
    Tap(120, 120);
    EXPECT_EQ(clicks, (Strings{"Over", "Under"}));

    auto& front = MakeCanvas("Front", 3);
    auto& back = MakeCanvas("Back", -3);  // created later, but sorted below
    // All three buttons share one rectangle, and Front's is not the last one made. Only the
    // sorting order of the canvases can put it on top.
    MakeButton(back.Object(), "Back", UiAnchor::BottomLeft, {600, 100}, {100, 100});
    MakeButton(front.Object(), "Front", UiAnchor::BottomLeft, {600, 100}, {100, 100});
    MakeButton(*canvas, "Middle", UiAnchor::BottomLeft, {600, 100}, {100, 100});
    Tap(650, 150);
    EXPECT_EQ(clicks.back(), "Front");
}

TEST_F(EventSystemTest, ANonInteractableButtonOnTopBlocksWithoutClicking) {
    MakeButton(*canvas, "Under", UiAnchor::BottomLeft, {100, 100}, {200, 200});
    auto& over = MakeButton(*canvas, "Over", UiAnchor::BottomLeft, {150, 150}, {100, 100});
    over.interactable = false;
    Tap(200, 200);
    EXPECT_TRUE(clicks.empty());
    // Shows that the tap was caught by the disabled button and did not simply miss: a hit that
    // cannot click still counts as being over the UI.
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, LabelsAndIconsOnAButtonPassThePressToIt) {
    auto& b = MakeButton(*canvas, "A", UiAnchor::BottomLeft, {100, 100}, {200, 100});
    engine::UiBuilder::AddLabel(b.Object(), "Buy", 24);  // texts do not catch the pointer
    auto& icon = engine::UiBuilder::CreateImage(b.Object(), "Icon", UiAnchor::Center, {0, 0}, {40, 40},
                                                nullptr, {1, 1, 1, 1});
    Tap(200, 150);  // over the icon, which does catch it: the button above it takes the press
    EXPECT_EQ(clicks, Strings{"A"});
    // The hit now lands on the button itself instead of climbing up from the icon. Both routes
    // must end in the same click.
    icon.raycastTarget = false;
    Tap(200, 150);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, CanvasGroupsGateTheirBranch) {
    // Under and Inner cover the same square, so the recorded name tells which branch took the tap.
    MakeButton(*canvas, "Under", UiAnchor::BottomLeft, {100, 100}, {100, 100});
    auto& panel = engine::UiBuilder::CreateStretched(*canvas, "Panel").Object();  // later: on top
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& inner = engine::UiBuilder::CreateStretched(panel, "Inner").Object();
    MakeButton(inner, "Inner", UiAnchor::BottomLeft, {100, 100}, {100, 100});

    Tap(150, 150);
    EXPECT_EQ(clicks, Strings{"Inner"});

    group.interactable = false;  // inherited: still blocks, no click
    Tap(150, 150);
    // Still one click: Inner may not react, and Under must not receive the tap in its place.
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());

    group.interactable = true;
    group.blocksRaycasts = false;  // the branch lets the pointer through to what lies below
    Tap(150, 150);
    EXPECT_EQ(clicks.back(), "Under");

    group.blocksRaycasts = true;
    auto& innerGroup = inner.AddComponent<engine::CanvasGroup>();
    // The outer group is switched off again, so Inner can click only because its own group cuts
    // the inheritance.
    group.interactable = false;
    innerGroup.ignoreParentGroups = true;  // a group that ignores its parents is interactable on its own
    Tap(150, 150);
    EXPECT_EQ(clicks.back(), "Inner");
}

TEST_F(EventSystemTest, AFadedOutOverlayNeverSwallowsClicks) {
    MakeButton(*canvas, "Play", UiAnchor::Center, {0, 0}, {200, 100});
    auto& overlayCanvas = MakeCanvas("Overlay", 10);
    auto& black = engine::UiBuilder::CreateStretched(overlayCanvas.Object(), "Black").Object();
    black.AddComponent<engine::Image>().color = {0, 0, 0, 1};
    auto& group = black.AddComponent<engine::CanvasGroup>();
    Tap(640, 360);
    EXPECT_TRUE(clicks.empty());  // the opaque overlay is in the way
    // Alpha alone opens the way here: the image keeps its opaque colour and the group's
    // blocksRaycasts is not touched.
    group.alpha = 0;
    Tap(640, 360);
    EXPECT_EQ(clicks, Strings{"Play"});
}

TEST_F(EventSystemTest, IsPointerOverUiFollowsThePointer) {
    MakeButton(*canvas, "A", UiAnchor::BottomLeft, {0, 0}, {100, 100});
    Frames(1);
    // The button covers the origin, so a pointer assumed to rest at (0, 0) before any input would
    // wrongly be over it.
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI());  // no pointer seen yet
    Move(50, 50);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
    Move(500, 500);
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, AHandlerMayDestroyOrHideTheWidgetsItSits) {
    auto& a = MakeButton(*canvas, "A", UiAnchor::BottomLeft, {0, 0}, {100, 100});
    // The listener holds a reference to the button it destroys, so neither it nor the test may use
    // that button once it is gone. The second tap adding no name shows that the listener is not
    // run again.
    a.onClick.AddListener([&a] { engine::Destroy(a.Object()); });
    auto& b = MakeButton(*canvas, "B", UiAnchor::BottomLeft, {200, 0}, {100, 100});
    // Here the button itself stays active and only its ancestor is hidden, which must take it out
    // of hit testing just the same.
    b.onClick.AddListener([this] { canvas->SetActive(false); });
    Tap(50, 50);
    Tap(50, 50);  // gone
    Tap(250, 50);
    Tap(250, 50);  // hidden with its canvas
    EXPECT_EQ(clicks, (Strings{"A", "B"}));
}

TEST_F(EventSystemTest, AButtonMadeNonInteractableDuringThePressDoesNotClick) {
    auto& a = MakeButton(*canvas, "A", UiAnchor::BottomLeft, {0, 0}, {100, 100});
    Press(50, 50);
    EXPECT_EQ(engine::EventSystem::Current()->Pressed(), &a);
    a.interactable = false;
    // Whether the button may click is looked at again on the release, not only on the press. The
    // remembered press is dropped even without a click, so it cannot leak into the next one.
    Release(50, 50);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(engine::EventSystem::Current()->Pressed(), nullptr);
}

TEST_F(EventSystemTest, HitTestingScalesWithTheCanvas) {
    Screen(720, 1280);
    MakeButton(*canvas, "Corner", UiAnchor::TopRight, {-16, -16}, {100, 60});
    // At k = 0.5625 the button's right edge is 16 units in from the screen's and its left edge 116
    // units in. The first tap, 20 units in, is inside by 4 units; the second, 120 units in, is
    // outside by 4.
    float k = 720.0f / 1280.0f;
    Tap(720 - 20 * k, 1280 - 20 * k);
    EXPECT_EQ(clicks, Strings{"Corner"});
    Tap(720 - 120 * k, 1280 - 20 * k);  // just beyond its left edge
    EXPECT_EQ(clicks.size(), 1u);
}
