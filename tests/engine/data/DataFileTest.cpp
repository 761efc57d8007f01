/*
 * Reads JSON text into nested records and checks the values, the defaults and the errors. Each
 * record describes itself: VisitFields hands the visitor a key and a reference for each member,
 * and a list of records is read through its elements' own VisitFields, so Campaign leads to Level
 * and Level to Group. A refused read must name the file, the path and the reason and leave the
 * target record as it was.
 */
#include "engine/data/DataFile.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Files hold the number, not the name, so "kind": 1 reads as Range. Changing these values would
// change the meaning of existing data.
enum class Kind { Melee = 0, Range = 1 };

// The initialisers are the defaults that remain when a file leaves a field out, as it does with
// rate below.
struct Group {
    std::string enemy;
    int count = 1;
    float rate = 1;
    std::vector<int> tags;
    void VisitFields(FieldVisitor& v) {
        v.Field("enemy", enemy);
        v.Field("count", count);
        v.Field("rate", rate);
        v.Field("tags", tags);
    }
};

struct Level {
    int level = 0;
    Kind kind = Kind::Melee;
    Vec2 offset{};
    Rgba tint{};
    bool boss = false;
    std::vector<Group> groups;
    // The names listed here are the only keys accepted for a level: the misspelt "levle" below is
    // refused as an unknown field. A new member needs its line here to be read at all.
    void VisitFields(FieldVisitor& v) {
        v.Field("level", level);
        v.Field("kind", kind);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("boss", boss);
        v.Field("groups", groups);
    }
};

struct Campaign {
    std::vector<Level> levels;
    void VisitFields(FieldVisitor& v) { v.Field("levels", levels); }
};
}  // namespace

TEST(DataFile, ReadsNestedRecordsListsEnumsAndKeepsDefaults) {
    Campaign c;
    DataError err;
    ASSERT_TRUE(DataFile::Read(R"({"levels": [
        {"level": 1, "kind": 1, "offset": [1.5, -2], "tint": "#FFD60A",
         "groups": [{"enemy": "sword", "count": 3, "tags": [4, 5]}]},
        {"level": 2, "boss": true}]})",
                               "campaign.json", c, err))
        << err.Message();
    ASSERT_EQ(c.levels.size(), 2u);
    EXPECT_EQ(c.levels[0].kind, Kind::Range);
    EXPECT_EQ(c.levels[0].offset, Vec2(1.5f, -2));
    EXPECT_EQ(c.levels[0].tint, Rgba::Hex(0xFFD60A));
    ASSERT_EQ(c.levels[0].groups.size(), 1u);
    EXPECT_EQ(c.levels[0].groups[0].enemy, "sword");
    EXPECT_EQ(c.levels[0].groups[0].count, 3);
    EXPECT_EQ(c.levels[0].groups[0].rate, 1.0f) << "absent fields keep their defaults";
    EXPECT_EQ(c.levels[0].groups[0].tags, (std::vector<int>{4, 5}));
    EXPECT_TRUE(c.levels[1].boss);
}

TEST(DataFile, RefusesMalformedFilesWholeWithPathAndReason) {
    // The path must match exactly, while the reason only has to occur in the message, so an empty
    // reason accepts any text. An empty path goes with faults that belong to no single field.
    struct Case {
        const char* text;
        const char* path;
        const char* reason;
    };
    // Paths join keys with dots and count list items from zero: the 2.5 in the second case sits in
    // the first group of the second level, hence levels[1].groups[0].count. The value 1e12 is
    // whole but does not fit an int.
    const Case cases[] = {
        {R"({"levels": [{"level": "one"}]})", "levels[0].level", "whole number"},
        {R"({"levels": [{"level": 1}, {"groups": [{"count": 2.5}]}]})", "levels[1].groups[0].count", "whole number"},
        {R"({"levels": [{"levle": 1}]})", "levels[0].levle", "unknown field"},
        {R"({"levels": {"level": 1}})", "levels", "list"},
        {R"({"levels": [{"offset": [1]}]})", "levels[0].offset", "[x, y]"},
        {R"({"levels": [{"groups": [{"tags": [1, "x"]}]}]})", "levels[0].groups[0].tags[1]", "whole number"},
        {R"({"levels": [{"level": 1e12}]})", "levels[0].level", ""},
        {R"({"levels": [ )", "", "not valid JSON"},
        {R"({"levels": [{"level": 1e99999}]})", "", "not valid JSON"},  // too large for any number type
        {R"([1, 2])", "", "top"},
    };
    for (const Case& k : cases) {
        Campaign c;
        // The record starts with content of its own, so a read that failed half-way would show as
        // a changed list size or a lost 42.
        c.levels.resize(1);
        c.levels[0].level = 42;
        DataError err;
        EXPECT_FALSE(DataFile::Read(k.text, "bad.json", c, err)) << k.text;
        EXPECT_EQ(err.file, "bad.json");
        EXPECT_EQ(err.path, k.path) << k.text;
        EXPECT_NE(err.reason.find(k.reason), std::string::npos) << k.text << " -> " << err.reason;
        ASSERT_EQ(c.levels.size(), 1u) << "nothing half-loaded";
        EXPECT_EQ(c.levels[0].level, 42);
    }
}

TEST(DataFile, MissingFileIsAnError) {
    Campaign c;
    DataError err;
    EXPECT_FALSE(DataFile::Load("/nonexistent/levels.json", c, err));
    EXPECT_NE(err.Message().find("cannot open"), std::string::npos);
}
