/*
 * Sets up four levels that each name a background, then adds UpdateBackground to an object with a
 * sprite and checks which picture it shows. The level comes from GlobalValue::levelPlaying, and
 * the level's name is looked up under "background/". A name or level that cannot be found leaves
 * the sprite as it was.
 */
#include "game/view/UpdateBackground.h"

#include "content/art/Art.h"
#include "engine/render/ArtBook.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameFixture.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GlobalValue;

namespace {
class UpdateBackgroundTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        content::RegisterArt();
        content::RegisterLandArt();
        auto& root = scene().CreateObject("setup");
        auto& setup = root.AddComponent<game::GameLevelSetup>();
        // Levels count from 1, so "meadow" is level 1; "nowhere", level 4, has no registered
        // picture.
        const char* lands[] = {"meadow", "desert", "snow", "nowhere"};
        for (int i = 0; i < 4; ++i) {
            auto& lw = root.CreateChild("Level").AddComponent<game::LevelWave>();
            lw.level = i + 1;
            lw.backgroundSprite = lands[i];
            setup.levelWaves.emplace_back(&lw);
        }
    }
    const Sprite* Shown(int level) {
        // The level and the starting sprite must be set before UpdateBackground is added, because
        // the result is read right after that without running a frame.
        GlobalValue::levelPlaying = level;
        auto& o = scene().CreateObject("background");
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = ArtBook::Find("background/meadow");
        o.AddComponent<game::UpdateBackground>();
        return r.sprite.Get();
    }
};
}  // namespace

TEST_F(UpdateBackgroundTest, EachLevelShowsItsOwnPicture) {
    EXPECT_EQ(Shown(2), ArtBook::Find("background/desert"));
    EXPECT_EQ(Shown(3), ArtBook::Find("background/snow"));
    // This picture is also the starting one, so levels 2 and 3 are what prove a change.
    EXPECT_EQ(Shown(1), ArtBook::Find("background/meadow"));
}

TEST_F(UpdateBackgroundTest, AnUnknownPictureOrLevelKeepsThePictureItHas) {
    LogCapture log;
    EXPECT_EQ(Shown(4), ArtBook::Find("background/meadow"));
    EXPECT_TRUE(log.Contains("no background picture named \"nowhere\"", LogLevel::Warning));
    EXPECT_EQ(Shown(9), ArtBook::Find("background/meadow")) << "no entry for the level";
}

TEST_F(UpdateBackgroundTest, ThePicturesDiffer) {
    ArtBook::Bake();
    const Bitmap* a = ArtBook::Picture("background/meadow");
    const Bitmap* b = ArtBook::Picture("background/desert");
    const Bitmap* c = ArtBook::Picture("background/snow");
    // Stops the test here if a picture is missing, before the pointers are used.
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a->At(10, 10), b->At(10, 10));
    EXPECT_NE(b->At(10, 10), c->At(10, 10));
}
