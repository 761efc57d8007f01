/*
 * Covers lookup by locale, filling of placeholders, labels that follow the selected locale, and
 * loading of table files. The tables and the selection are static in Localization, so the fixture
 * installs two small tables before each test and loads the game's own again afterwards.
 * StringTable::Parse is tested on single JSON texts and LoadFolder on a whole folder, in which
 * locales.json names the tables to load and their order.
 */
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/strings/StringTables.h"
#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Makes a table in memory, without a file; the display name comes before the code.
StringTable Table(const std::string& name, const std::string& code,
                  std::map<std::string, std::string, std::less<>> strings) {
    return StringTable({name, code}, std::move(strings));
}

/// Two small tables installed for the test; the game's own come back afterwards.
class LocalizationTest : public testutil::EngineTest {
  protected:
    void SetUp() override {
        std::vector<StringTable> tables;
        // The order of installing fixes the indexes used in the tests: English is 0 and French is
        // 1. The key only.en has no French text, which the test of missing texts depends on.
        tables.push_back(Table("English (United States)", "en",
                               {{"title", "Victory!"}, {"level", "Level {0}"}, {"only.en", "Only here"}}));
        tables.push_back(Table("French (France)", "fr", {{"title", "Victoire !"}, {"level", "Niveau {0}"}}));
        Localization::Install(std::move(tables));
    }
    void TearDown() override {
        std::string error;
        ASSERT_TRUE(content::LoadStringTables(error)) << error;
    }
};

/// A folder of table files written for one test.
class TableFolder {
  public:
    TableFolder() : dir(fs::temp_directory_path() / ("fortress-strings-" + std::to_string(::getpid()))) {
        // Process ids are used again over time, so files left by a run that broke off could
        // otherwise mix with this one's.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Also runs when a failed ASSERT returns early from the test, so the folder does not stay
    // behind.
    ~TableFolder() { fs::remove_all(dir); }
    // The stream closes at the end of the statement, so the text is on disk before anything loads
    // it. Writing to an existing name replaces the file, as the folder test does with
    // locales.json.
    void Write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
    std::string Path() const { return dir.string(); }

  private:
    fs::path dir;
};

// For the code aa this gives the name "Lang aa", the code "aa" and one string, title. Both
// arguments are pasted in without escaping, so strings must be a valid JSON value and code must be
// free of quotes.
std::string TableJson(const std::string& code, const std::string& strings = R"({"title": "T"})") {
    return R"({"name": "Lang )" + code + R"(", "code": ")" + code + R"(", "strings": )" + strings + "}";
}

}  // namespace

TEST_F(LocalizationTest, LooksUpTheSelectedLocaleAndFillsArguments) {
    EXPECT_EQ(Localization::SelectedIndex(), 0);
    EXPECT_EQ(Localization::Format("level", {"3"}), "Level 3");
    ASSERT_TRUE(Localization::SelectLocale(1));
    EXPECT_EQ(Localization::SelectedLocale()->code, "fr");
    EXPECT_EQ(Localization::GetString("title"), "Victoire !");
    EXPECT_EQ(Localization::Format("level", {"3"}), "Niveau 3");
    EXPECT_EQ(Localization::IndexOf("fr"), 1);
    EXPECT_EQ(Localization::IndexOf("xx"), -1);
}

TEST_F(LocalizationTest, AnIndexOutsideTheListChangesNothing) {
    // Starts from French rather than from index 0, so falling back to the first locale would be
    // noticed.
    ASSERT_TRUE(Localization::SelectLocale(1));
    // Two locales make 0 and 1 the valid indexes: 2 is the first past the end and -1 is what
    // IndexOf gives for an unknown code.
    for (int index : {-1, 2, 99}) {
        EXPECT_FALSE(Localization::SelectLocale(index)) << index;
        EXPECT_EQ(Localization::SelectedIndex(), 1) << index;
    }
}

TEST_F(LocalizationTest, AMissingTextShowsItsKeyAndIsLoggedOncePerLocale) {
    LogCapture log;
    Localization::SelectLocale(1);
    EXPECT_EQ(Localization::GetString("only.en"), "only.en");
    EXPECT_EQ(Localization::GetString("only.en"), "only.en");
    EXPECT_EQ(Localization::Format("nowhere", {"1"}), "nowhere");
    // Three failed lookups but two warnings: only.en is asked for twice and logged once, and
    // nowhere adds the other.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("only.en", LogLevel::Warning));
    // English has this text, so the lookup succeeds and the count of warnings stays at 2.
    Localization::SelectLocale(0);
    EXPECT_EQ(Localization::GetString("only.en"), "Only here");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(LocalizationTest, PlaceholdersWithoutAnArgumentStayAsTheyStand) {
    // With the arguments a and b, {2} is the first number without one and stays as written.
    // Doubled braces are no escape: in {{0}} the inner {0} is filled and the outer pair remains,
    // giving {a}.
    const std::pair<const char*, const char*> cases[] = {
        {"{0} of {1}", "a of b"},   {"{1}{0}", "ba"},       {"{2}", "{2}"},        {"{", "{"},
        {"{}", "{}"},               {"{x}", "{x}"},         {"{0", "{0"},          {"100% {0}", "100% a"},
        {"{{0}}", "{a}"},           {"{99999}", "{99999}"},
    };
    for (auto [pattern, expected] : cases) EXPECT_EQ(Localization::Substitute(pattern, {"a", "b"}), expected) << pattern;
}

TEST_F(LocalizationTest, BoundLabelsFollowTheLocaleEvenWhileHidden) {
    SceneObject& canvas = UiBuilder::CreateCanvas(scene(), "canvas").Object();
    auto text = [&](const char* name) {
        return &UiBuilder::CreateText(canvas, name, UiAnchor::Top, {0, 0}, {100, 30}, "", 20,
                                      TextAnchor::MiddleCenter);
    };
    Text* shown = text("shown");
    Text* hidden = text("hidden");
    Text* plain = text("plain");
    plain->text = "1000/1000";
    LocalizeStringEvent::Bind(*shown, "level", {"4"});
    LocalizeStringEvent::Bind(*hidden, "title");
    EXPECT_EQ(shown->text, "Level 4");
    // From here on the label is inactive, so it is out of sight while the locale changes.
    hidden->Object().SetActive(false);

    Localization::SelectLocale(1);
    EXPECT_EQ(shown->text, "Niveau 4");
    EXPECT_EQ(plain->text, "1000/1000");
    // The text is read only after showing the label again, so the test holds whether it was
    // updated at the change of locale or on becoming active.
    hidden->Object().SetActive(true);
    EXPECT_EQ(hidden->text, "Victoire !");

    // New arguments must show at once, in the current locale and without another change of it.
    shown->GetComponent<LocalizeStringEvent>()->SetArguments({"5"});
    EXPECT_EQ(shown->text, "Niveau 5");

    // A bound label that turns to a plain figure keeps it through a change of locale.
    LocalizeStringEvent::Plain(*shown, "500");
    Localization::SelectLocale(0);
    EXPECT_EQ(shown->text, "500");
    EXPECT_EQ(hidden->text, "Victory!");
}

TEST_F(LocalizationTest, TableFilesAreRefusedWholeWithThePlaceAndReason) {
    struct Case {
        const char* json;
        const char* path;
    };
    // The path is empty when the text as a whole is not a JSON object; otherwise it names the
    // field at fault, down to strings.a for a single entry. An empty code is refused just as an
    // absent name is.
    const Case cases[] = {
        {"not json", ""},
        {"[1, 2]", ""},
        {R"({"code": "fr", "strings": {}})", "name"},
        {R"({"name": "French", "code": "", "strings": {}})", "code"},
        {R"({"name": "French", "code": "fr"})", "strings"},
        {R"({"name": "French", "code": "fr", "strings": {"a": 3}})", "strings.a"},
        {R"({"name": "French", "code": "fr", "strings": {}, "extra": 1})", "extra"},
    };
    for (const Case& c : cases) {
        // Each case starts with a filled table, so the code kp still being there shows that the
        // refused text changed nothing.
        StringTable table = Table("Kept", "kp", {{"k", "v"}});
        DataError error;
        EXPECT_FALSE(StringTable::Parse(c.json, "fr.json", table, error)) << c.json;
        EXPECT_EQ(error.file, "fr.json") << c.json;
        EXPECT_EQ(error.path, c.path) << c.json;
        EXPECT_FALSE(error.reason.empty()) << c.json;
        EXPECT_EQ(table.GetLocale().code, "kp") << "a refused file leaves the table as it was";
    }
}

TEST_F(LocalizationTest, AFolderLoadsInListOrderOrNotAtAll) {
    TableFolder folder;
    folder.Write("aa.json", TableJson("aa"));
    folder.Write("bb.json", TableJson("bb"));
    // The list runs against both the alphabet and the order in which the files were written, so bb
    // coming first below can only be due to the list.
    folder.Write("locales.json", R"(["bb", "aa"])");
    DataError error;
    ASSERT_TRUE(Localization::LoadFolder(folder.Path(), error)) << error.Message();
    ASSERT_EQ(Localization::LocaleCount(), 2);
    EXPECT_EQ(Localization::AvailableLocales()[0].code, "bb");
    EXPECT_EQ(Localization::AvailableLocales()[1].displayName, "Lang aa");

    // Each pair is a locales.json and a piece of the message it must cause. The search covers the
    // whole message, so a file name such as cc.json counts too.
    const std::pair<const char*, const char*> faults[] = {
        {R"(["aa", "cc"])", "cc.json"},          // a listed table is missing
        {R"(["aa", "aa"])", "listed twice"},     // the same table twice
        {R"(["aa", "../aa"])", "not a locale"},  // a code that would reach outside the folder
        {R"([])", "non-empty"},
        {R"({"aa": 1})", "non-empty"},
        {R"(["bb", "dd"])", "does not match"},   // dd.json says it is another language
    };
    folder.Write("dd.json", TableJson("ee"));
    for (auto [list, reason] : faults) {
        // Only the list changes between faults, and aa.json and bb.json stay valid. Lists such as
        // aa then cc begin with a good table, so the checks below also show that a load failing
        // part-way installs nothing.
        folder.Write("locales.json", list);
        DataError fault;
        EXPECT_FALSE(Localization::LoadFolder(folder.Path(), fault)) << list;
        EXPECT_NE(fault.Message().find(reason), std::string::npos) << list << ": " << fault.Message();
        EXPECT_EQ(Localization::LocaleCount(), 2) << "what was loaded before stays";
        // The first faulty lists begin with aa, so bb still being first means the earlier order
        // was kept as well as the count.
        EXPECT_EQ(Localization::AvailableLocales()[0].code, "bb");
    }
}
