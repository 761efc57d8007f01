/*
 * Checks how a campaign file becomes the level setup that the game reads. Valid files are built
 * into the scene and queried through GameLevelSetup, which picks its answers by
 * GlobalValue::levelPlaying. Malformed ones go through ReadCampaign, which must refuse the whole
 * file with an error that points at the fault. The remaining tests cover duplicate level numbers
 * and building the data twice.
 */
#include "content/level/LevelData.h"

#include <fstream>

#include "game/GameFixture.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GameLevelSetup;
using game::GlobalValue;

namespace {
class LevelDataTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        // The campaign texts name TestUnit as their enemy, and a name that matches no resource is
        // refused, so an empty template is registered before each test.
        engine.RegisterResource("TestUnit", [](SceneObject&) {});
    }
    // The file is named after the running test, so a second call in the same test overwrites the
    // first and each file must be read before the next is written. The temporary stream closes at
    // the end of its statement, which puts the text on disk before the path is returned.
    std::string Write(const std::string& text) {
        std::string path = testing::TempDir() + "/campaign_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
        std::ofstream(path) << text;
        return path;
    }
    const std::string three = std::string(FORTRESS_TEST_DATA) + "/three_levels.json";
};
}  // namespace

TEST_F(LevelDataTest, BuildsOneEntryPerLevelAndLooksUpThePlayingLevel) {
    content::BuildLevelData(scene(), three);
    GameLevelSetup* setup = GameLevelSetup::Instance();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->getTotalLevels(), 3);
    struct Case {
        int playing;
        int exp;
        const char* background;
        size_t waves;
        bool final;
    };
    // Level 4 lies past the end of the three-level file and shows the fallbacks: 9999 experience,
    // no background, no waves and not final.
    for (Case c :
         {Case{1, 150, "meadow", 1, false}, Case{3, 250, "snow", 2, true}, Case{4, 9999, "", 0, false}}) {
        GlobalValue::levelPlaying = c.playing;
        EXPECT_EQ(setup->GetCurrentLevelExp(), c.exp) << c.playing;
        EXPECT_EQ(setup->GetBackground(), c.background);
        auto* waves = setup->GetLevelWave();
        EXPECT_EQ(waves ? waves->size() : 0u, c.waves);
        EXPECT_EQ(setup->isFinalLevel(), c.final);
    }
    GlobalValue::levelPlaying = 2;
    const auto& group = setup->GetLevelWave()->at(0).enemySpawns.at(0);
    EXPECT_EQ(group.customHealth, 500);
    EXPECT_EQ(group.wait, 3.0f) << "defaults where the file is silent";
    EXPECT_EQ(group.enemy.Get(), engine.LoadResource("TestUnit"));
}

TEST_F(LevelDataTest, TheFirstOfTwoEntriesWithOneNumberWins) {
    // The setup is put together by hand because the file reader refuses an entry whose number is
    // not its position. Both entries claim level 1, and the one added first must answer with 111.
    auto& root = scene().CreateObject("setup");
    auto& setup = root.AddComponent<GameLevelSetup>();
    for (int exp : {111, 222}) {
        auto& lw = root.CreateChild("L").AddComponent<game::LevelWave>();
        lw.level = 1;
        lw.defaultExp = exp;
        setup.levelWaves.emplace_back(&lw);
    }
    GlobalValue::levelPlaying = 1;
    EXPECT_EQ(setup.GetCurrentLevelExp(), 111);
}

TEST_F(LevelDataTest, AMalformedCampaignIsRefusedWholeNamingFileLevelFieldAndReason) {
    struct Case {
        std::string text;
        std::string mentions;
    };
    // A level of one wave whose groups are `groups`.
    const auto level = [](const std::string& groups, const std::string& wave = "") {
        // The wave text lands directly before the enemySpawns key, so it must bring its own
        // trailing comma, as in the case with a wait of -1.
        return R"({"levels": [{"level": 1, "Waves": [{)" + wave + R"("enemySpawns": [)" + groups + "]}]}]}";
    };
    std::string crowd;  // eleven full groups: more enemies than a level may have
    // Each group holds 10000, the most a single group may have, so only the total of 110000 breaks
    // a limit.
    for (int i = 0; i < 11; ++i) crowd += std::string(i ? ", " : "") + R"({"enemy": "TestUnit", "numberEnemy": 10000})";
    const std::string group = R"("enemy": "TestUnit")";
    // Left open on purpose: a case appends the field name, the closing bracket and the reason.
    // Positions in brackets count from 0, while level and entry numbers count from 1.
    const std::string at = "level 1 (levels[0].Waves[0].enemySpawns[0].";
    // The first case is used again after the loop, so it must stay first. Its fault sits in the
    // second level, which shows that the message gives the right level and that a good level
    // before it does not save the file.
    const Case cases[] = {
        {R"({"levels": [{"level": 1}, {"level": 2, "Waves": [{"enemySpawns": [{"enemy": "Ghost"}]}]}]})",
         "level 2 (levels[1].Waves[0].enemySpawns[0].enemy): nothing is called \"Ghost\""},
        {R"({"levels": [{"level": 1, "defaultExp": "lots"}]})", "level 1 (levels[0].defaultExp)"},
        {R"({"levels": [{"level": 1}, {"level": 3}]})", "entry 2 is numbered 3"},
        {R"({"levels": [{"level": 2}, {"level": 1}]})", "entry 1 is numbered 2"},
        {R"({"levels": [{"level": 1, "defaultExp": -10}]})", "level 1 (levels[0].defaultExp): must not be negative"},
        {level(""), "level 1 (levels[0].Waves[0].enemySpawns): a wave needs at least one group"},
        {level("{" + group + "}", R"("wait": -1, )"), "level 1 (levels[0].Waves[0].wait): must be 0 to 3600"},
        {level("{" + group + R"(, "wait": 1e9})"), at + "wait): must be 0 to 3600"},
        {level("{}"), at + "enemy): must name a unit template"},
        {level("{" + group + R"(, "numberEnemy": -3})"), at + "numberEnemy): must be 1 to 10000"},
        {level("{" + group + R"(, "numberEnemy": 0})"), at + "numberEnemy): must be 1 to 10000"},
        {level("{" + group + R"(, "rate": 0})"), at + "rate): must be above 0"},
        {level("{" + group + R"(, "rate": -0.5})"), at + "rate): must be above 0"},
        {level("{" + group + R"(, "customHealth": -1})"), at + "customHealth): must not be negative"},
        {level("{" + group + R"(, "customSpeed": 1e30})"), at + "customSpeed): must be 0 (no change) to 100"},
        {level("{" + group + R"(, "customAttackDmg": -5})"), at + "customAttackDmg): must be 0 (no change)"},
        {level(crowd), "level 1 (levels[0]): spawns 110000 enemies; at most 100000"},
    };
    for (const Case& c : cases) {
        content::CampaignData data;
        std::string error;
        std::string path = Write(c.text);
        EXPECT_FALSE(content::ReadCampaign(path, data, error)) << c.text;
        SCOPED_TRACE(c.text);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // Levels read before the fault was met must not remain in the output either.
        EXPECT_TRUE(data.levels.empty());
    }
    LogCapture log;
    // Building from a refused file still leaves a setup in place, but one with no levels, and the
    // reason goes to the log as an error.
    content::BuildLevelData(scene(), Write(cases[0].text));
    EXPECT_TRUE(log.Contains("level data refused", LogLevel::Error));
    EXPECT_EQ(GameLevelSetup::Instance()->getTotalLevels(), 0) << "a half-read campaign never starts";
}

TEST_F(LevelDataTest, ALaterCopyReplacesTheEarlierOne) {
    content::BuildLevelData(scene(), three);
    GameLevelSetup* first = GameLevelSetup::Instance();
    // The Ref turns false once its object is destroyed, while the plain pointer is only compared
    // and never followed.
    Ref<GameLevelSetup> firstRef(first);
    content::BuildLevelData(scene(), three);
    // Checked before a frame runs: the new copy must take over at once, even though the old one
    // may last until the next frame.
    EXPECT_NE(GameLevelSetup::Instance(), first);
    Frames(1);
    EXPECT_FALSE(firstRef) << "the earlier copy is destroyed, not left alive";
    EXPECT_EQ(FindObjectsOfType<GameLevelSetup>().size(), 1u);
}
