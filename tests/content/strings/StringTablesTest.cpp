/*
 * Compares the string tables with English, then loads scenes in each language and looks for texts
 * that still show a key. The tables are read through Localization, with index 0 as the reference,
 * and must have been loaded before these tests run, as the ShippedStrings environment does. The
 * selected locale is global, so the scene fixture returns to index 0 after its test.
 */
#include "content/strings/StringTables.h"

#include <regex>
#include <set>

#include "content/ContentFixture.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "game/level/GlobalValue.h"

using namespace engine;

namespace {

// Returns a set, so a translation may reorder or repeat placeholders: "{1} of {0}" matches "{0},
// {1}". Only digits in braces count, so "{name}" is ignored.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

/// Every text of a scene's tree, shown or hidden.
void CollectTexts(SceneObject& o, std::vector<Text*>& out) {
    if (auto* t = o.GetComponent<Text>()) out.push_back(t);
    for (const auto& child : o.Children()) CollectTexts(*child, out);
}

class PlayerScenes : public testutil::ContentTest {
  protected:
    void TearDown() override { Localization::SelectLocale(0); }
};

}  // namespace

TEST(StringTables, ShipFiveLanguagesEnglishFirst) {
    const auto& locales = Localization::AvailableLocales();
    std::vector<std::string> codes;
    for (const Locale& l : locales) codes.push_back(l.code);
    // The order matters as well as the content, because other tests take index 0 to be English.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "fr", "de", "es", "vi"}));
    EXPECT_EQ(locales[0].displayName, "English (United States)");
}

TEST(StringTables, EveryEnglishKeyIsInEveryTableWithTheSamePlaceholders) {
    const StringTable* english = Localization::Table(0);
    ASSERT_NE(english, nullptr);
    for (int i = 1; i < Localization::LocaleCount(); ++i) {
        const StringTable* table = Localization::Table(i);
        const std::string code = table->GetLocale().code;
        for (const auto& [key, text] : english->Strings()) {
            const std::string* translated = table->Find(key);
            if (!translated) {
                ADD_FAILURE() << code << " lacks \"" << key << "\"";
                continue;
            }
            EXPECT_FALSE(translated->empty()) << code << ": " << key;
            EXPECT_EQ(Placeholders(*translated), Placeholders(text)) << code << ": " << key;
        }
        // The reverse direction finds keys left in a translation after English dropped them.
        for (const auto& [key, text] : table->Strings())
            EXPECT_NE(english->Find(key), nullptr) << code << " has \"" << key << "\", which English lacks";
    }
}

TEST_F(PlayerScenes, ShowNoBareKeyInAnyLanguage) {
    std::set<std::string> keys;
    for (const auto& [key, text] : Localization::Table(0)->Strings()) keys.insert(key);
    for (int locale = 0; locale < Localization::LocaleCount(); ++locale) {
        // A new capture for each language keeps one language's missing texts from being reported
        // against the next.
        LogCapture log;
        Localization::SelectLocale(locale);
        const std::string code = Localization::SelectedLocale()->code;
        for (const char* sceneName : {"Menu", "Tutorial", "Playing"}) {
            game::GlobalValue::levelPlaying = 1;
            SceneManager::LoadScene(sceneName);
            // Three seconds at 60 frames per second, so texts set some time after loading are
            // checked too.
            Frames(3 * 60);
            std::vector<Text*> texts;
            for (const auto& root : scene().Roots()) CollectTexts(*root, texts);
            ASSERT_FALSE(texts.empty());
            // Compares the whole text, so a key embedded in a longer text is not caught.
            for (Text* t : texts)
                EXPECT_EQ(keys.count(t->text), 0u)
                    << code << ", " << sceneName << ": \"" << t->Object().name << "\" shows the key " << t->text;
            EXPECT_FALSE(log.Contains("missing text")) << code << ", " << sceneName;
        }
    }
}
