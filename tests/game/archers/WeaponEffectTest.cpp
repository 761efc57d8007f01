/*
 * Reads `WeaponEffect` records from JSON text and checks which are accepted, with what values, and
 * how a refusal is worded. A record passes two stages: `DataFile::Read` fills it from the text,
 * then `IsValid` judges the values it holds. Either stage can refuse, and both name the field and
 * give a reason, so the second test handles them alike.
 */
#include "game/archers/WeaponEffect.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/data/DataFile.h"

using engine::DataError;
using engine::DataFile;
using game::WEAPON_EFFECT;
using game::WeaponEffect;

TEST(WeaponEffect, RecordsReadFromDataKeepTheDefaultsOfFieldsTheyLeaveOut) {
    struct Case {
        const char* json;
        std::function<void(const WeaponEffect&)> check;
    };
    // The empty record pins down the defaults and shows that they are valid themselves. The last
    // one sets both damage bounds to 12, since an equal minimum and maximum are allowed.
    const Case cases[] = {
        {R"({})",
         [](const WeaponEffect& w) {
             EXPECT_EQ(w.effectType, WEAPON_EFFECT::NONE);
             EXPECT_EQ(w.normalDamageMin, 30);
             EXPECT_EQ(w.normalDamageMax, 50);
             EXPECT_FLOAT_EQ(w.poisonChance, 0.1f);
             EXPECT_FLOAT_EQ(w.poisonTime, 5);
             EXPECT_FLOAT_EQ(w.poisonDamagePerSec, 80);
             EXPECT_FLOAT_EQ(w.freezeChance, 0.1f);
             EXPECT_FLOAT_EQ(w.freezeTime, 5);
         }},
        {R"({"effectType": 2, "freezeChance": 0.5, "freezeTime": 3})",
         [](const WeaponEffect& w) {
             // The data holds the effect as its number, so 2 in the text must come back as
             // `FREEZE`.
             EXPECT_EQ(w.effectType, WEAPON_EFFECT::FREEZE);
             EXPECT_FLOAT_EQ(w.freezeChance, 0.5f);
             EXPECT_FLOAT_EQ(w.freezeTime, 3);
             EXPECT_FLOAT_EQ(w.poisonChance, 0.1f);
         }},
        {R"({"effectType": 1, "normalDamageMin": 12, "normalDamageMax": 12, "poisonDamagePerSec": 20})",
         [](const WeaponEffect& w) {
             EXPECT_EQ(w.effectType, WEAPON_EFFECT::POISON);
             EXPECT_EQ(w.normalDamageMin, 12);
             EXPECT_EQ(w.normalDamageMax, 12);
             EXPECT_FLOAT_EQ(w.poisonDamagePerSec, 20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new record for each case, so that values read for one case can't stand in for the
        // defaults the next one expects.
        WeaponEffect w;
        DataError error;
        // Stops the test on a failed read, as the checks below would otherwise judge a record that
        // was not properly filled.
        ASSERT_TRUE(DataFile::Read(c.json, "weapon.json", w, error)) << error.Message();
        c.check(w);
        std::string field, reason;
        EXPECT_TRUE(w.IsValid(field, reason)) << field << ": " << reason;
    }
}

TEST(WeaponEffect, ABadRecordIsRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* field;  // "" when the data file itself is refused
        const char* reason;
    };
    // With only `normalDamageMin` given as 60, the maximum keeps its default of 50. The pair is
    // then out of order, and the refusal names `normalDamageMax`, a field the text doesn't
    // mention.
    const Case cases[] = {
        {R"({"effectType": "poison"})", "effectType", "expected a whole number"},
        {R"({"poisonChanse": 0.2})", "poisonChanse", "unknown field"},
        {R"({"effectType": 4})", "effectType", "expected 0 (none), 1 (poison), 2 (freeze) or 3 (lightning)"},
        {R"({"effectType": -1})", "effectType", "expected 0"},
        {R"({"normalDamageMin": -1})", "normalDamageMin", "must not be negative"},
        {R"({"normalDamageMin": 60})", "normalDamageMax", "must not be below normalDamageMin"},
        {R"({"poisonChance": 1.5})", "poisonChance", "between 0 and 1"},
        {R"({"freezeChance": -0.1})", "freezeChance", "between 0 and 1"},
        {R"({"poisonTime": -1})", "poisonTime", "must not be negative"},
        {R"({"poisonDamagePerSec": -5})", "poisonDamagePerSec", "must not be negative"},
        {R"({"freezeTime": -2})", "freezeTime", "must not be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WeaponEffect w;
        DataError error;
        std::string field, reason;
        // A misspelt field or a word in place of a number is refused here, before there is a
        // record to validate. The error is copied into the same two strings that `IsValid` fills,
        // so the checks below serve both stages.
        if (!DataFile::Read(c.json, "weapon.json", w, error)) {
            field = error.path;
            reason = error.reason;
        } else {
            EXPECT_FALSE(w.IsValid(field, reason));
        }
        EXPECT_EQ(field, c.field);
        // The expected reason need only be part of the message, so a case can give just its
        // telling words.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}
