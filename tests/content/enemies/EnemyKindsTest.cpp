/*
 * Checks how enemy kinds are read from JSON, first the shipped folder and then small files written
 * to a temporary one. Reading is all or nothing: a refused file leaves the caller's tuning as it
 * was, a refused folder yields no kinds, and the error text tells where the trouble lies.
 */
#include "content/enemies/EnemyKinds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "tests/engine/store/TempFolder.h"

using content::EnemyKinds;
using content::EnemyTuning;

namespace {

// GoogleTest builds a new fixture for each test, so no test sees the files of another.
class EnemyKindsTest : public ::testing::Test {
  protected:
    testing_support::TempFolder folder;
    // Writing to a name already used replaces that file. The unnamed stream closes at the end of
    // its statement, so the text is on disk before the path is returned.
    std::string Write(const std::string& name, const std::string& json) {
        std::string path = (folder / name).string();
        std::ofstream(path) << json;
        return path;
    }
};

// Valid on its own; written under two file names it becomes the case of an ID used twice.
const char* kSwordsman = R"({"ID": "S", "figure": "SwordFighter", "health": 50, "attackType": 1,
                           "melee": {"radiusCheck": 0.4, "dealDamage": 10}})";

}  // namespace

TEST_F(EnemyKindsTest, TheShippedKindsAreTheEightOfTheGameAndTheSummonersMinion) {
    std::vector<EnemyTuning> kinds;
    std::string error;
    ASSERT_TRUE(EnemyKinds::ReadFolder(EnemyKinds::Folder(), kinds, error)) << error;
    // A set makes the comparison independent of the order in which the files are read.
    std::set<std::string> ids;
    for (const auto& k : kinds) ids.insert(k.ID);
    EXPECT_EQ(ids, (std::set<std::string>{"Bomber", "Brute", "Burrower", "Flyer", "Grenadier", "Gunner",
                                          "Minion", "Summoner", "SwordFighter"}));
    // Find's result is dereferenced unchecked, which relies on the IDs compared above. The checks
    // that follow compare kinds with each other, so the numbers can be tuned as long as the
    // relations hold.
    const EnemyTuning& brute = *EnemyKinds::Find(kinds, "Brute");
    const EnemyTuning& sword = *EnemyKinds::Find(kinds, "SwordFighter");
    EXPECT_GT(brute.health, 3 * sword.health) << "the brute takes much more killing";
    EXPECT_LT(brute.walkSpeed, sword.walkSpeed);
    EXPECT_GT(brute.melee.dealDamage, 2 * sword.melee.dealDamage);
    EXPECT_EQ(EnemyKinds::Find(kinds, "Gunner")->range.multiShoot, 3);
    EXPECT_TRUE(EnemyKinds::Find(kinds, "Summoner")->callMinions);
}

TEST_F(EnemyKindsTest, AFileIsRefusedWholeWithTheFieldAndTheReason) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each entry pairs a file with text its error must contain. Where a section is at fault,
    // attackType selects that section, as with 0 for range and 2 for throw; otherwise it would not
    // be checked. The last two cover a value of the wrong type and a field name the reader does
    // not know.
    const Case cases[] = {
        {R"({"ID": "", "figure": "SwordFighter"})", "ID"},
        {R"({"ID": "A", "figure": "Archer"})", "figure"},
        {R"({"ID": "A", "figure": "Brute", "health": 0})", "health"},
        {R"({"ID": "A", "figure": "Brute", "walkSpeed": -1})", "walkSpeed"},
        {R"({"ID": "A", "figure": "Brute", "walkSpeed": 1e30})", "walkSpeed: must be at most 100"},
        {R"({"ID": "A", "figure": "Brute", "attackType": 7})", "attackType"},
        {R"({"ID": "A", "figure": "Brute", "coinGiveMin": 9, "coinGiveMax": 3})", "coinGiveMin"},
        {R"({"ID": "A", "figure": "Brute", "melee": {"criticalPercent": 140}})", "melee.criticalPercent"},
        {R"({"ID": "A", "figure": "Brute", "melee": {"maxTargetPerHit": 0}})", "melee.maxTargetPerHit"},
        {R"({"ID": "A", "figure": "Gunner", "attackType": 0, "range": {"multiShoot": 0}})",
         "range.multiShoot"},
        {R"({"ID": "A", "figure": "Grenadier", "attackType": 2, "throw": {"throwForceMin": 400}})",
         "throw.throwForceMin"},
        {R"({"ID": "A", "figure": "Summoner", "attackType": 3, "callMinions": true, "summon": {"minion": ""}})",
         "summon.minion"},
        {R"({"ID": "A", "figure": "Brute", "health": "lots"})", "health"},
        {R"({"ID": "A", "figure": "Brute", "speed": 3})", "speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string path = Write("kind.json", c.json);
        EnemyTuning kind;
        // A marker that would be overwritten if the reader filled in the tuning before it had
        // finished checking.
        kind.ID = "untouched";
        std::string error;
        EXPECT_FALSE(EnemyKinds::Read(path, kind, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_EQ(kind.ID, "untouched") << "nothing of a refused file is taken";
    }
}

TEST_F(EnemyKindsTest, OnlyTheKindsOwnAttackIsChecked) {
    // A swordsman's range section is never used, so nonsense in it is no fault.
    std::string path = Write("s.json", R"({"ID": "S", "figure": "SwordFighter", "attackType": 1,
                                          "range": {"multiShoot": 0}})");
    EnemyTuning kind;
    std::string error;
    EXPECT_TRUE(EnemyKinds::Read(path, kind, error)) << error;
}

// The steps build on one folder: empty, then two files with the same ID, then a bad second file,
// then two good ones.
TEST_F(EnemyKindsTest, AFolderIsRefusedWholeForABadFileATwiceUsedIdOrNoKindsAtAll) {
    std::vector<EnemyTuning> kinds;
    std::string error;
    EXPECT_FALSE(EnemyKinds::ReadFolder(folder.Path().string(), kinds, error));
    EXPECT_NE(error.find("no enemy kinds"), std::string::npos) << error;

    Write("a.json", kSwordsman);
    Write("b.json", kSwordsman);
    EXPECT_FALSE(EnemyKinds::ReadFolder(folder.Path().string(), kinds, error));
    // The error names the second file to use the ID, so a.json has to be read before b.json.
    EXPECT_NE(error.find("b.json"), std::string::npos) << error;
    EXPECT_TRUE(kinds.empty());

    Write("b.json", R"({"ID": "T", "figure": "Bomber", "health": -5})");
    EXPECT_FALSE(EnemyKinds::ReadFolder(folder.Path().string(), kinds, error));
    // a.json is still valid here, yet its kind is not handed over either.
    EXPECT_TRUE(kinds.empty());

    // Leaving out health is accepted where -5 was not, so a missing field falls back to a usable
    // default.
    Write("b.json", R"({"ID": "T", "figure": "Bomber"})");
    ASSERT_TRUE(EnemyKinds::ReadFolder(folder.Path().string(), kinds, error)) << error;
    EXPECT_EQ(kinds.size(), 2u);
}
