/*
 * Reads archer type records from JSON files and checks what comes out. The shipped folder is read
 * first for its three types. One of those types is then attached to a scene object and upgraded
 * once, so the result can be followed into the saved store. The remaining tests write small files
 * into a temporary folder and expect a refusal to name the file and the reason and to leave the
 * caller's data as it was.
 */
#include "content/archers/ArcherUpgrades.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/GameFixture.h"
#include "tests/engine/store/TempFolder.h"

using content::ArcherUpgrades;
using game::NumberArrow;
using game::UpgradedCharacterData;
using game::WEAPON_EFFECT;

namespace {
class ArcherUpgradesTest : public testutil::GameTest {
  protected:
    testing_support::TempFolder folder;
    std::string Write(const std::string& name, const std::string& json) {
        // The stream is a temporary that closes at the end of its statement, so the text is on
        // disk before the path goes back to the caller. Writing the same name again replaces the
        // earlier content.
        std::string path = (folder / name).string();
        std::ofstream(path) << json;
        return path;
    }
    std::string Dir() const { return folder.Path().string(); }
};

bool StepPricesRise(const UpgradedCharacterData& t) {
    // Starts at the second step because each price is compared with the one before it: 10, 20, 20
    // fails at index 2. A list of no steps or one step passes, so the caller checks for emptiness
    // separately.
    for (size_t i = 1; i < t.UpgradeSteps.size(); ++i)
        if (t.UpgradeSteps[i].price <= t.UpgradeSteps[i - 1].price) return false;
    return true;
}
}  // namespace

TEST_F(ArcherUpgradesTest, TheShippedTypesArePlainDoubleArrowAndPoisonWithRisingPrices) {
    std::vector<UpgradedCharacterData> types;
    std::string error;
    ASSERT_TRUE(ArcherUpgrades::ReadFolder(ArcherUpgrades::Folder(), types, error)) << error;
    ASSERT_EQ(types.size(), 3u);

    const UpgradedCharacterData* plain = ArcherUpgrades::Find(types, "Archer");
    const UpgradedCharacterData* twin = ArcherUpgrades::Find(types, "DoubleArcher");
    const UpgradedCharacterData* poison = ArcherUpgrades::Find(types, "PoisonArcher");
    ASSERT_TRUE(plain && twin && poison);
    EXPECT_EQ(ArcherUpgrades::Find(types, "archer"), nullptr) << "IDs are store keys: case counts";

    EXPECT_EQ(plain->numberOfArrow, NumberArrow::Single);
    EXPECT_EQ(plain->weaponEffect.effectType, WEAPON_EFFECT::NONE);
    EXPECT_EQ(twin->numberOfArrow, NumberArrow::Double);
    EXPECT_EQ(poison->weaponEffect.effectType, WEAPON_EFFECT::POISON);
    // The effect type alone is not enough: with a chance of 0 the record would still say POISON.
    EXPECT_GT(poison->weaponEffect.poisonChance, 0);
    // Stronger types cost more experience, and each step costs more coins than the one before.
    EXPECT_LT(plain->price, twin->price);
    EXPECT_LT(plain->price, poison->price);
    for (const auto& t : types) {
        SCOPED_TRACE(t.ID);
        EXPECT_FALSE(t.UpgradeSteps.empty());
        EXPECT_TRUE(StepPricesRise(t));
    }
}

TEST_F(ArcherUpgradesTest, AttachingGivesARecordThatBuysThroughTheStore) {
    std::vector<UpgradedCharacterData> types;
    std::string error;
    ASSERT_TRUE(ArcherUpgrades::ReadFolder(ArcherUpgrades::Folder(), types, error)) << error;
    const UpgradedCharacterData& plain = *ArcherUpgrades::Find(types, "Archer");
    auto& record = ArcherUpgrades::Attach(scene().CreateObject("shop row"), plain);
    EXPECT_EQ(record.ID, "Archer");
    EXPECT_EQ(record.UpgradeSteps.size(), plain.UpgradeSteps.size());
    // One purchase takes the first step, so the range damage gained must equal that of step 0.
    record.UpgradeCharacter();
    EXPECT_EQ(record.UpgradeRangeDamage(), plain.UpgradeSteps[0].rangeDamageStep);
    // The key begins with the record's ID, which ties saved progress to the exact spelling of the
    // ID. The default is 0, so reading 1 proves that the purchase reached the store.
    EXPECT_EQ(store.Store().GetInt("ArcherupgradeHealthCurrent", 0), 1);
}

TEST_F(ArcherUpgradesTest, ABadFileIsRefusedWholeWithTheFileTheFieldAndTheReason) {
    // Has one step and a known ID, so any change that a refused read makes to the record shows up.
    const std::string good = R"({"ID": "Archer", "UpgradeSteps": [{"price": 10, "rangeDamageStep": 1}]})";
    struct Case {
        const char* json;
        const char* where;  // what the error must name after the file
    };
    // Each text is just the part of the message that must appear, so wording after it may change.
    // Step indexes count from zero: the price of -5 in the second step is reported as
    // UpgradeSteps[1]. The misspelt "prise" shows that an unknown name is an error and is not
    // skipped.
    const Case cases[] = {
        {R"({"ID": "Archer",)", "not valid JSON"},
        {R"({"ID": ""})", "ID: must not be empty"},
        {R"({"ID": "A", "price": -1})", "price: must not be negative"},
        {R"({"ID": "A", "criticalDamagePercent": 120})", "criticalDamagePercent: must be a percentage"},
        {R"({"ID": "A", "numberOfArrow": 2})", "numberOfArrow: expected 0 (single) or 1 (double)"},
        {R"({"ID": "A", "weaponEffect": {"freezeChance": 2}})",
         "weaponEffect.freezeChance: must be a chance"},
        {R"({"ID": "A", "weaponEffect": {"effectType": 9}})", "weaponEffect.effectType: expected 0"},
        {R"({"ID": "A", "UpgradeSteps": [{"price": 5}, {"price": -5}]})", "UpgradeSteps[1].price: must not"},
        {R"({"ID": "A", "UpgradeSteps": [{"criticalStep": -1}]})", "UpgradeSteps[0].criticalStep: must not"},
        {R"({"ID": "A", "UpgradeSteps": [{"prise": 5}]})", "UpgradeSteps[0].prise: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string path = Write("bad.json", c.json);
        UpgradedCharacterData type;
        std::string error;
        // Fills the record before the bad read, and leaves a readable file beside the bad one for
        // the folder check below.
        ASSERT_TRUE(ArcherUpgrades::Read(Write("good.json", good), type, error)) << error;
        EXPECT_FALSE(ArcherUpgrades::Read(path, type, error));
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_EQ(type.ID, "Archer") << "the refused file left nothing behind";
        EXPECT_EQ(type.UpgradeSteps.size(), 1u);

        std::vector<UpgradedCharacterData> types;
        EXPECT_FALSE(ArcherUpgrades::ReadFolder(Dir(), types, error)) << "one bad file spoils the folder";
        // The good file in the same folder must not be handed over either.
        EXPECT_TRUE(types.empty());
        std::filesystem::remove(path);
    }
}

TEST_F(ArcherUpgradesTest, AFolderIsRefusedForASharedIdOrWhenItHasNoTypes) {
    std::vector<UpgradedCharacterData> types;
    std::string error;
    // Nothing has been written yet, so the folder exists but is empty. That gives a different
    // message from the missing folder below.
    EXPECT_FALSE(ArcherUpgrades::ReadFolder(Dir(), types, error));
    EXPECT_NE(error.find("no archer types"), std::string::npos) << error;
    EXPECT_FALSE(ArcherUpgrades::ReadFolder(Dir() + "/missing", types, error));
    EXPECT_NE(error.find("cannot list"), std::string::npos) << error;

    Write("a.json", R"({"ID": "Archer"})");
    // The folder must still read as one type, so a file that is not JSON is passed over without an
    // error.
    Write("notes.txt", "not a type");
    ASSERT_TRUE(ArcherUpgrades::ReadFolder(Dir(), types, error)) << error;
    EXPECT_EQ(types.size(), 1u);

    std::string second = Write("b.json", R"({"ID": "Archer", "price": 90})");
    // Drops the Archer left by the successful read, so the final emptiness check speaks for the
    // refused read alone.
    types.clear();
    EXPECT_FALSE(ArcherUpgrades::ReadFolder(Dir(), types, error));
    // The blame falls on b.json, the later name, although its price differs from that of a.json:
    // the ID alone decides.
    EXPECT_EQ(error.rfind(second + ": ID: \"Archer\" is the ID of ", 0), 0u) << error;
    EXPECT_TRUE(types.empty());
}
