#include "game/menus/Helper_Swipe.h"

#include "engine/render/Camera.h"
#include "game/GameFixture.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GlobalValue;
using game::Helper_Swipe;

namespace {

/// A main camera, a level playing, and the hint with its helper.
class Helper_SwipeTest : public testutil::GameTest {
  protected:
    SceneObject* camera = nullptr;
    SceneObject* hint = nullptr;
    game::GameManager* gm = nullptr;

    void SetUp() override {
        camera = &scene().CreateObject("Main Camera");
        Camera::main = &camera->AddComponent<Camera>();
        gm = &scene().CreateObject("GameManager").AddComponent<game::GameManager>();
        gm->State = game::GameState::Playing;
        hint = &scene().CreateObject("Swipe Hint");
    }
    /// Set up before it wakes, as a scene load does.
    Helper_Swipe* AddHelper() {
        SceneObject& holder = scene().CreateObject("Swipe Helper");
        holder.SetActive(false);
        auto& helper = holder.AddComponent<Helper_Swipe>();
        helper.helperObj = hint;
        holder.SetActive(true);
        return &helper;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    void Drag(float dx) {
        Vec3 p = camera->GetTransform().Position();
        camera->GetTransform().SetPosition({p.x + dx, p.y, p.z});
    }
};

}  // namespace

TEST_F(Helper_SwipeTest, AStillCameraShowsTheHintOnceAndADragHidesItForTheScene) {
    AddHelper();
    Frames(1);
    EXPECT_FALSE(hint->ActiveSelf());
    Seconds(5);
    EXPECT_FALSE(hint->ActiveSelf()) << "stillness has to last more than five seconds";
    Seconds(0.3f);
    EXPECT_TRUE(hint->ActiveSelf());

    Drag(1);
    Seconds(0.2f);
    EXPECT_FALSE(hint->ActiveSelf());
    Seconds(12);
    EXPECT_FALSE(hint->ActiveSelf()) << "shown once in this scene; it does not come back";
}

TEST_F(Helper_SwipeTest, ADraggedCameraKeepsTheHintAway) {
    AddHelper();
    for (int i = 0; i < 20; ++i) {
        Seconds(0.5f);
        Drag(0.1f);
    }
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(Helper_SwipeTest, LeavingPlayHidesTheHint) {
    AddHelper();
    Seconds(5.5f);
    ASSERT_TRUE(hint->ActiveSelf());
    gm->State = game::GameState::Pause;
    Seconds(0.2f);
    EXPECT_FALSE(hint->ActiveSelf());
    gm->State = game::GameState::Playing;
    Seconds(6);
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(Helper_SwipeTest, DismissedForGoodInEveryLaterScene) {
    Helper_Swipe* helper = AddHelper();
    Seconds(5.5f);
    helper->DontShowAgain();
    Frames(1);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(GlobalValue::DontShowAgain(), 1);
    EXPECT_EQ(FindObjectOfType<Helper_Swipe>(), nullptr);

    // The next level: the helper removes itself at creation and hides its hint.
    hint->SetActive(true);
    AddHelper();
    EXPECT_FALSE(hint->ActiveSelf());
    Frames(1);
    EXPECT_EQ(FindObjectOfType<Helper_Swipe>(), nullptr);
}
