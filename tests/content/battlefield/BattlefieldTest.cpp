#include "content/battlefield/Battlefield.h"

#include "content/battlefield/BattlefieldArt.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameFixture.h"
#include "game/menus/GameMode.h"
#include "game/view/BackGroundControllerX.h"
#include "game/view/CameraController.h"
#include "game/view/FixedCamera.h"
#include "game/view/GetTouchListener.h"

using namespace engine;
using content::Battlefield;
using content::BattlefieldOptions;

namespace {

class BattlefieldTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        PhysicsWorld::Install(engine);
        engine.RegisterScene("Field", [this](Scene& s) {
            s.CreateObject("GameMode").AddComponent<game::GameMode>();
            field = content::BuildBattlefield(s, options);
        });
    }
    void Load() {
        engine.LoadScene("Field", false);
        Frames(3);
    }
    BattlefieldOptions options;
    Battlefield field;
};

}  // namespace

TEST_F(BattlefieldTest, BuildsTheCameraGroundWallAndSpawnArea) {
    options.groundY = -2;
    Load();
    ASSERT_NE(field.camera, nullptr);
    EXPECT_EQ(Camera::main.Get(), field.view);
    for (bool has : {field.camera->GetComponent<game::FixedCamera>() != nullptr,
                     field.camera->GetComponent<game::GetTouchListener>() != nullptr,
                     field.cameraController != nullptr, field.parallax != nullptr, field.clouds != nullptr})
        EXPECT_TRUE(has);
    EXPECT_FLOAT_EQ(field.cameraController->limitLeft, options.limitLeft);
    EXPECT_FLOAT_EQ(field.cameraController->limitRight, options.limitRight);

    // The ground line is where units walk, on its own layer, across the whole strip.
    EXPECT_EQ(Layers::LayerToName(field.ground->layer), "Ground");
    for (float x : {options.limitLeft, 0.0f, options.limitRight}) {
        RaycastHit2D hit =
            Physics2D::Raycast({x, 5}, {0, -1}, Physics2D::Infinity, LayerBits::Of({"Ground"}));
        ASSERT_TRUE(hit) << x;
        EXPECT_NEAR(hit.point.y, -2, 1e-4f);
        EXPECT_EQ(hit.Object(), field.ground);
    }

    // The wall stands on the ground at its place; archers stand on its walkway.
    Vec3 foot = field.wall->GetTransform().Position();
    EXPECT_NEAR(foot.x, options.wallX, 1e-5f);
    EXPECT_NEAR(foot.y, -2, 0.1f);
    for (const Vec3& slot : field.wallSlots) {
        EXPECT_NEAR(slot.y, foot.y + content::WallPicture::kWalkwayHeight, 1e-4f);
        EXPECT_LT(std::fabs(slot.x - options.wallX), content::WallPicture::kWidth * 0.5f);
    }
    EXPECT_LT(field.wallSlots[0].x, field.wallSlots[1].x);
    EXPECT_LT(field.wallSlots[1].x, field.wallSlots[2].x);
    EXPECT_FLOAT_EQ(field.spawnPoint.x, options.spawnX);
    EXPECT_LT(field.spawnPoint.x, options.limitRight);
    EXPECT_NE(field.wallPicture->sprite.Get(), nullptr);
}

TEST_F(BattlefieldTest, DraggingScrollsWithinTheLimitsAndTheHillsLagBehindTheGround) {
    Load();
    auto* controller = field.cameraController;
    const float startX = field.camera->GetTransform().Position().x;
    EXPECT_NEAR(startX, controller->MinCameraX(), 1e-4f) << "starts resting at the left end";

    // Drag the field far to the left, holding on while the camera catches up, until past the right limit.
    for (int i = 0; i < 3; ++i) {
        Input::QueuePointerButton(0, true, {1200, 300});
        Frames(1);
        Input::QueuePointerMove({0, 300});
        Frames(300);
        Input::QueuePointerButton(0, false, {0, 300});
        Frames(1);
    }
    Frames(300);
    const float x = field.camera->GetTransform().Position().x;
    EXPECT_NEAR(x, controller->MaxCameraX(), 1e-3f);
    EXPECT_NEAR(controller->MaxCameraX(), options.limitRight - 3.8f * 1280 / 720, 1e-3f);

    // Hanging in front of the camera, the hills travel with it and slide back by texture: far ones
    // least. Seen against the world, a row moves by (1 − speed × width) of the camera's travel.
    float travelled = x - startX;
    float seen[3];
    SpriteRenderer* rows[3] = {field.parallax->Background.Get(), field.parallax->Midground.Get(),
                               field.parallax->Forceground.Get()};
    float speeds[3] = {options.speedFar, options.speedMid, options.speedNear};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(rows[i], nullptr);
        EXPECT_NEAR(rows[i]->GetMaterial().mainTextureOffset.x, std::fmod(travelled * speeds[i], 1.0f),
                    1e-3f);
        seen[i] = speeds[i] * 5.12f;  // texture shift per unit of camera travel, in world units
    }
    EXPECT_LT(seen[0], seen[1]);
    EXPECT_LT(seen[1], seen[2]);
    EXPECT_LT(seen[2], 1) << "even the near hills move slower than the ground";
}

TEST_F(BattlefieldTest, TheGroundLayerIsNamedOnceAndAnExistingOneIsUsed) {
    Layers::ResetToDefaults();
    EXPECT_EQ(content::GroundLayer(), 8);
    EXPECT_EQ(content::GroundLayer(), 8);
    Layers::ResetToDefaults();
    Layers::SetName(8, "Enemy");
    Layers::SetName(12, "Ground");
    EXPECT_EQ(content::GroundLayer(), 12);
    Layers::ResetToDefaults();
    Layers::SetName(8, "Enemy");
    EXPECT_EQ(content::GroundLayer(), 9) << "the first free one";
    Layers::ResetToDefaults();
}
