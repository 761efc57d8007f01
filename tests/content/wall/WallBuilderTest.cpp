/*
 * Checks the wall from its data to the finished object: the levels file, the pictures drawn for
 * each level and state, and the component that BuildWall or AttachWall sets up from them. The
 * tests cover both the shipped file and refused ones, where the wall falls back to levels of its
 * own. Picture tests read pixels straight from the art book, which must be registered and baked
 * first.
 */
#include "content/wall/WallBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "content/battlefield/BattlefieldArt.h"
#include "content/wall/WallArt.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ArtBook.h"
#include "game/GameFixture.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using content::WallArt;

namespace {

class WallBuilderTest : public testutil::GameTest {
  protected:
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = testing::TempDir() + "/wall_" + name + ".json";
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read as soon as Write returns.
        std::ofstream(path) << text;
        return path;
    }
};

/// Opaque pixels of a picture in a band of rows counted from its foot.
int Opaque(const Bitmap& b, int fromFoot, int toFoot) {
    int n = 0;
    // Row 0 is the top of the picture, so heights from the foot are turned round: in a picture 340
    // high, the band from 0 to 40 covers rows 300 to 339.
    for (int y = b.Height() - toFoot; y < b.Height() - fromFoot; ++y)
        for (int x = 0; x < b.Width(); ++x) n += b.At(x, y).a > 128;
    return n;
}

}  // namespace

TEST_F(WallBuilderTest, TheShippedLevelsGrowStrongerAndEachHasItsFourPictures) {
    content::WallLevelsData data;
    std::string error;
    ASSERT_TRUE(content::ReadWallLevels(content::WallLevelsPath(), data, error)) << error;
    ASSERT_EQ(data.levels.size(), static_cast<size_t>(WallArt::kLevels));
    for (size_t i = 1; i < data.levels.size(); ++i)
        EXPECT_GT(data.levels[i].maxHealth, data.levels[i - 1].maxHealth) << "level " << i;

    game::TheFortrest& wall = content::BuildWall(scene());
    // A set of pointers drops repeats, so a picture shared by two levels or states would leave
    // fewer than 6 * 4 = 24 entries.
    std::set<const Sprite*> all;
    for (const auto& level : wall.fortrestLevels) {
        ASSERT_EQ(level.stateFortrestSprites.size(), 4u);
        for (const SpriteRef& s : level.stateFortrestSprites) {
            ASSERT_TRUE(s);
            all.insert(s.Get());
        }
    }
    EXPECT_EQ(all.size(), 24u) << "six levels of four distinct pictures";
}

TEST_F(WallBuilderTest, APictureCrumblesFromIntactToRubbleAndLeavesTheArchersRoom) {
    // Register comes before Bake, and both come before any picture is looked up.
    WallArt::Register();
    ArtBook::Bake();
    // World units become pixels at 100 to the unit.
    const int walkway = static_cast<int>(content::WallPicture::kWalkwayHeight * 100);
    const Bitmap* previousIntact = nullptr;
    for (int level = 0; level < WallArt::kLevels; ++level) {
        const Bitmap* states[4];
        for (int s = 0; s < 4; ++s) {
            states[s] = ArtBook::Picture(WallArt::SpriteName(level, s));
            ASSERT_NE(states[s], nullptr);
            // The comparisons below walk 320 * 340 pixels of raw data, so the sizes have to be
            // certain first.
            ASSERT_EQ(states[s]->Width(), 320);
            ASSERT_EQ(states[s]->Height(), 340);
        }
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_FALSE(std::equal(states[a]->Data(), states[a]->Data() + 320 * 340, states[b]->Data()))
                    << "level " << level << ": states " << a << " and " << b << " look the same";
        // Null on the first level, which has none below it to compare with.
        if (previousIntact) {
            EXPECT_FALSE(
                std::equal(previousIntact->Data(), previousIntact->Data() + 320 * 340, states[0]->Data()))
                << "level " << level << " looks like the one below";
        }
        previousIntact = states[0];

        // Standing walls are solid up to the walkway; the rubble is a low heap.
        EXPECT_GT(Opaque(*states[0], 100, walkway), 300 * (walkway - 100) * 9 / 10) << level;
        // The top 140 rows, from 200 to 340 above the foot, must be empty of rubble.
        EXPECT_EQ(Opaque(*states[3], 200, 340), 0) << level;
        // More than 6000 of the 320 * 40 = 12800 pixels at the foot have to be opaque, so the heap
        // is really there.
        EXPECT_GT(Opaque(*states[3], 0, 40), 300 * 40 / 2) << level;
        // Above the walkway, the archers' three places stay clear of battlements.
        for (int s = 0; s < 3; ++s)
            for (int x : {71, 160, 249}) {
                // States 0 to 2 only, since the rubble of state 3 has no walkway to keep free. The
                // three columns lie 89 pixels apart around the middle at 160.
                const Bitmap& b = *states[s];
                EXPECT_LT(b.At(x, b.Height() - (walkway + 12)).a, 64)
                    << "level " << level << " state " << s << " at x " << x;
            }
    }
}

TEST_F(WallBuilderTest, ABadLevelsFileIsRefusedWholeAndTheWallStillStands) {
    struct Case {
        const char* name;
        const char* text;
        // Text the error must contain, so that whoever edits the file is led to the faulty entry
        // or field.
        const char* where;
    };
    const Case cases[] = {
        {"not json", "{levels: [", "wall_not json.json"},
        {"no levels", R"({"levels": []})", "levels"},
        {"zero", R"({"levels": [{"maxHealth": 1000}, {"maxHealth": 0}]})", "levels[1].maxHealth"},
        {"negative", R"({"levels": [{"maxHealth": -5}]})", "levels[0].maxHealth"},
        {"a word", R"({"levels": [{"maxHealth": "strong"}]})", "maxHealth"},
        {"unknown field", R"({"levels": [{"maxHealth": 1000, "height": 3}]})", "height"},
    };
    for (const Case& c : cases) {
        std::string path = Write(c.name, c.text);
        content::WallLevelsData data;
        std::string error;
        EXPECT_FALSE(content::ReadWallLevels(path, data, error)) << c.name;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.name << ": " << error;
        // In the case named zero the first level is valid, yet it must not be left behind in data.
        EXPECT_TRUE(data.levels.empty()) << c.name;

        // Capturing starts before the build, which is when the refusal is logged.
        LogCapture log;
        content::WallOptions options;
        options.levelsPath = path;
        game::TheFortrest& wall = content::BuildWall(scene(), options);
        EXPECT_TRUE(log.Contains("wall levels refused", LogLevel::Error)) << c.name;
        // The count is what proves the fallback: some refused files also begin with a level of
        // 1000 health, but none of them has six levels.
        ASSERT_EQ(wall.fortrestLevels.size(), 6u) << c.name;
        EXPECT_EQ(wall.fortrestLevels[0].maxHealth, 1000) << c.name;
        Destroy(wall.Object());
    }
}

TEST_F(WallBuilderTest, AttachingMakesAnyObjectTheWallAtTheLevelBought) {
    // The bought level is stored globally, and it has to be there before the wall starts and reads
    // it.
    game::GlobalValue::SetUpgradeStrongWall(3);
    // Attaching must leave the object's active state as it was, so both states are tried.
    for (bool active : {true, false}) {
        SceneObject& o = scene().CreateObject("Wall");
        o.SetActive(active);
        auto& picture = o.AddComponent<SpriteRenderer>();
        content::WallOptions options;
        options.layer = 9;
        game::TheFortrest& wall = content::AttachWall(o, picture, options);
        EXPECT_EQ(o.ActiveSelf(), active);
        EXPECT_EQ(o.layer, 9);
        // The inactive object has to be switched on before a frame can start its wall. For the
        // active one this changes nothing.
        o.SetActive(true);
        Frames(1);
        EXPECT_EQ(wall.Level(), 3);
        EXPECT_EQ(wall.maxHealth, 1800 * 1.0f);
        ASSERT_TRUE(picture.sprite);
        EXPECT_EQ(picture.sprite->name, WallArt::SpriteName(3, 0));
        auto* body = o.GetComponent<BoxCollider2D>();
        ASSERT_NE(body, nullptr);
        // The body ends at the walkway, not at the top of the picture.
        EXPECT_FLOAT_EQ(body->Size().y, content::WallPicture::kWalkwayHeight);
        Destroy(o);
        // A frame lets the destruction take effect before the next round creates another object of
        // the same name.
        Frames(1);
    }
}
