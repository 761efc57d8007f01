#include "game/menus/FPSDisplay.h"

#include "engine/ui/DebugText.h"
#include "game/GameFixture.h"

using namespace engine;
using game::FPSDisplay;

namespace {

class FPSDisplayTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        engine.RegisterScene("Menu", [this](Scene& s) {
            ++builds;
            s.CreateObject("FPS").AddComponent<FPSDisplay>().setFPS = 45;
        });
        engine.LoadScene("Menu", false);
        engine.Frame(0);
    }
    int builds = 0;
};

}  // namespace

TEST_F(FPSDisplayTest, DrawsTheSameOverlayAsTheRunSettingsAndSetsTheFrameRate) {
    for (int i = 0; i < 20; ++i) engine.Frame(0.02f);
    EXPECT_EQ(Time::targetFrameRate, 45);
    const auto& items = DebugText::Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "20.0 ms (50 fps)");
    EXPECT_EQ(items[1].text, "1280x720");
    EXPECT_EQ(items[0].size, 14);
    FindObjectOfType<FPSDisplay>()->showInfor = false;
    Frames(1);
    EXPECT_TRUE(DebugText::Items().empty());
}

TEST_F(FPSDisplayTest, SurvivesLoadsWithoutStackingCopies) {
    FPSDisplay* first = FindObjectOfType<FPSDisplay>();
    for (int i = 0; i < 3; ++i) {
        engine.LoadScene("Menu", false);
        Frames(2);
    }
    EXPECT_EQ(builds, 4);
    auto all = FindObjectsOfType<FPSDisplay>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(&first->Object().GetScene(), &engine.PersistentScene());
    EXPECT_EQ(DebugText::Items().size(), 2u);
}
