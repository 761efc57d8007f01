/*
 * Checks the full-screen fade: Show colours the image and raises the group's alpha to 1, Hide
 * lowers it to 0, each over the time given. The fixture puts the image below the group and runs
 * one frame, because the instance the tests call is set only then.
 */
#include "game/level/BlackScreenUI.h"

#include "engine/ui/UiBuilder.h"
#include "game/GameFixture.h"

using namespace engine;
using game::BlackScreenUI;

namespace {
class BlackScreenUITest : public testutil::EngineTest {
  protected:
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    void SetUp() override {
        SceneObject& canvas = UiBuilder::CreateCanvas(scene(), "canvas").Object();
        SceneObject& g = UiBuilder::CreateStretched(canvas, "group").Object();
        group = &g.AddComponent<CanvasGroup>();
        group->alpha = 0;
        SceneObject& black = UiBuilder::CreateStretched(g, "black").Object();
        image = &black.AddComponent<Image>();
        black.AddComponent<BlackScreenUI>();
        EXPECT_EQ(BlackScreenUI::Instance(), nullptr) << "set before its first frame, not at creation";
        Frames(1);
    }
};
}  // namespace

TEST_F(BlackScreenUITest, ShowFadesInFromClearInTheColourAndHideFadesOutFromOpaque) {
    ASSERT_NE(BlackScreenUI::Instance(), nullptr);
    BlackScreenUI::Instance()->Show(0.5f, Rgba{1, 0, 0, 1});
    EXPECT_EQ(image->color, (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(group->alpha, 0.0f);
    // Half of 0.5 s: the smooth step 3t² - 2t³ at t = 0.5 is 0.5. The next 0.27 s bring the total
    // to 0.52, past the end, so alpha must be exactly 1.
    engine.RunFor(0.25f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.06f) << "half way along the smooth step";
    engine.RunFor(0.27f);
    EXPECT_EQ(group->alpha, 1.0f);

    BlackScreenUI::Instance()->Hide(0.4f);
    EXPECT_EQ(group->alpha, 1.0f);
    Time::timeScale = 0;
    engine.RunFor(1);
    EXPECT_EQ(group->alpha, 1.0f) << "scaled time: a pause holds the fade";
    Time::timeScale = 1;
    engine.RunFor(0.42f);
    EXPECT_EQ(group->alpha, 0.0f);

    // Without a colour argument the screen turns black, replacing the red of the first Show.
    BlackScreenUI::Instance()->Show(0);
    EXPECT_EQ(image->color, (Rgba{0, 0, 0, 1}));
    EXPECT_EQ(group->alpha, 1.0f) << "no time: at once";
    Destroy(image->Object());
    Frames(1);
    EXPECT_EQ(BlackScreenUI::Instance(), nullptr);
}
