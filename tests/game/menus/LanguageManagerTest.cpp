/*
 * Takes a language menu through scene loads: the manager makes one button per locale from a
 * template, a press selects the locale and stores its index, and a later visit restores it. The
 * fixture installs three small string tables and registers a menu scene and an empty one, so Visit
 * either builds the menu anew or leaves it. Tables and selected locale are static state in
 * Localization, which is why they are loaded afresh after each test. The last test sends a running
 * score through the same tables.
 */
#include "game/menus/LanguageManager.h"

#include "content/strings/StringTables.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiBuilder.h"
#include "game/GameFixture.h"
#include "game/level/PlayerPrefsManager.h"
#include "game/menus/LanguageSwitcher.h"
#include "game/menus/ScoreUpdater.h"

using namespace engine;
using game::LanguageManager;
using game::LanguageSwitcher;
using game::PlayerPrefsManager;

namespace {

// At file scope, so the pointers in `flags` stay valid for as long as any scene uses them.
const Sprite kFlagEn{"flag-en"}, kFlagFr{"flag-fr"}, kFlagDe{"flag-de"};

/// English, French and German tables, and a menu scene "Menu" whose language row has `flags`.
class LanguageManagerTest : public testutil::GameTest {
  protected:
    // BuildMenu reads this when the scene loads, so a test that wants other flags must change it
    // before its first Visit.
    std::vector<SpriteRef> flags{&kFlagEn, &kFlagFr, &kFlagDe};

    void SetUp() override {
        std::vector<StringTable> tables;
        tables.push_back(StringTable({"English (United States)", "en"}, {{"score", "Score: {0}"}}));
        tables.push_back(StringTable({"French (France)", "fr"}, {{"score", "Points : {0}"}}));
        tables.push_back(StringTable({"German (Germany)", "de"}, {{"score", "Punkte: {0}"}}));
        Localization::Install(std::move(tables));
        // The builder runs on each load of "Menu", so every visit has a new row, a new template
        // and one more manager object.
        engine.RegisterScene("Menu", [this](Scene& s) { BuildMenu(s); });
        engine.RegisterScene("Elsewhere", [](Scene& s) { s.CreateObject("Nothing"); });
    }
    // SetUp replaced the tables for the whole process; the program's own ones are loaded again for
    // whatever test runs next.
    void TearDown() override {
        std::string error;
        ASSERT_TRUE(content::LoadStringTables(error)) << error;
    }
    void BuildMenu(Scene& s) {
        SceneObject& canvas = UiBuilder::CreateCanvas(s, "canvas").Object();
        SceneObject& row = UiBuilder::CreateWidget(canvas, "row", UiAnchor::Center, {0, 0}, {100, 100}).Object();
        SceneObject& button = UiBuilder::CreateWidget(canvas, "button", UiAnchor::Center, {0, 0}, {100, 80}).Object();
        Text& label = button.CreateChild("label").AddComponent<Text>();
        Image& flag = button.CreateChild("flag").AddComponent<Image>();
        auto& switcher = button.AddComponent<LanguageSwitcher>();
        switcher.SetWidgets(&label, &flag);
        // The template stays hidden and is not among the buttons the tests count: three locales
        // give three, not four.
        button.SetActive(false);
        auto& manager = s.CreateObject("LanguageManager").AddComponent<LanguageManager>();
        manager.useDontDestroy = true;
        manager.langTemplate = &switcher;
        manager.parent = &row;
        manager.languageImg = flags;
    }
    // The three frames let the scene change finish and the manager make its buttons before a test
    // looks at them.
    void Visit(const char* name) {
        SceneManager::LoadScene(name);
        Frames(3);
    }
    std::vector<LanguageSwitcher*> Buttons() { return FindObjectsOfType<LanguageSwitcher>(); }
};

}  // namespace

TEST_F(LanguageManagerTest, OneButtonPerLocaleInListOrder) {
    LogCapture log;
    Visit("Menu");
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    // The region in brackets is cut off but the space before it stays: "French (France)" with code
    // "fr" gives "French ", a line break and " (fr)". The log line below has the name without that
    // space.
    const char* labels[] = {"English \n (en)", "French \n (fr)", "German \n (de)"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->localeIndex, i);
        EXPECT_EQ(buttons[i]->Label()->text, labels[i]);
        EXPECT_EQ(buttons[i]->Flag()->sprite, flags[i]);
    }
    EXPECT_TRUE(log.Contains("Language: <color=yellow>French</color> (Code: <color=cyan>fr</color>)", LogLevel::Info));
}

TEST_F(LanguageManagerTest, TheChoiceIsStoredAndRestoredAtTheNextStart) {
    Visit("Menu");
    Buttons()[1]->SwitchLanguage();
    EXPECT_EQ(Localization::SelectedLocale()->code, "fr");
    EXPECT_EQ(PlayerPrefsManager::Language(), 1);

    // Back to English by hand, so the French found at the end can only come from the stored index
    // 1.
    Localization::SelectLocale(0);  // as a new launch starts
    Visit("Elsewhere");
    Visit("Menu");
    EXPECT_EQ(Localization::SelectedLocale()->code, "fr");
}

TEST_F(LanguageManagerTest, AnIndexOutsideTheListIsRefusedAndNothingStored) {
    Visit("Menu");
    LanguageSwitcher* button = Buttons()[2];
    // The two nearest misses: valid indices run from 0 to 2.
    for (int index : {-1, 3}) {
        LogCapture log;
        button->localeIndex = index;
        button->SwitchLanguage();
        EXPECT_TRUE(log.Contains("Invalid locale index", LogLevel::Error)) << index;
        EXPECT_EQ(Localization::SelectedIndex(), 0) << index;
        // The fallback -7 is no index a button could store, so getting it back means that the key
        // was never written.
        EXPECT_EQ(store.Store().GetInt(PlayerPrefsManager::LANG, -7), -7) << "nothing stored for " << index;
    }
}

TEST_F(LanguageManagerTest, AStoredIndexOutsideTheListKeepsTheCurrentLocale) {
    // German rather than the first locale, so a fall back to index 0 would be noticed.
    Localization::SelectLocale(2);
    PlayerPrefsManager::SetLanguage(5);
    LogCapture log;
    Visit("Menu");
    EXPECT_EQ(Localization::SelectedLocale()->code, "de");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(LanguageManagerTest, FewerFlagsThanLocalesGiveAButtonWithoutAFlag) {
    flags = {&kFlagEn, &kFlagFr};
    Visit("Menu");
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[1]->Flag()->sprite, flags[1]);
    // Only the picture is missing: the image has no sprite and is switched off, while the button
    // and its label stay.
    EXPECT_FALSE(buttons[2]->Flag()->sprite);
    EXPECT_FALSE(buttons[2]->Flag()->Enabled());
    EXPECT_EQ(buttons[2]->Label()->text, "German \n (de)");
}

TEST_F(LanguageManagerTest, TheButtonsAreThereOnEveryVisit) {
    Visit("Menu");
    // The first manager survives scene loads, and the one built by each later "Menu" must not take
    // its place.
    LanguageManager* kept = LanguageManager::Instance();
    for (int visit = 0; visit < 3; ++visit) {
        Visit("Elsewhere");
        EXPECT_TRUE(Buttons().empty());
        Visit("Menu");
        EXPECT_EQ(LanguageManager::Instance(), kept) << "one manager for the whole run";
        auto buttons = Buttons();
        ASSERT_EQ(buttons.size(), 3u) << "visit " << visit;
        // The kept manager has to fill the row of the scene now loaded; the row it was first given
        // went with the old scene.
        EXPECT_EQ(&buttons[0]->Object().GetTransform().Parent()->Object(), scene().Find("row"));
        buttons[visit % 3]->SwitchLanguage();
        EXPECT_EQ(Localization::SelectedIndex(), visit % 3);
    }
}

TEST_F(LanguageManagerTest, TheScoreKeepsItsNumberAcrossLanguages) {
    Text& label = scene().CreateObject("score").AddComponent<Text>();
    auto& binding = label.Object().AddComponent<LocalizeStringEvent>();
    auto& score = scene().CreateObject("updater").AddComponent<game::ScoreUpdater>();
    score.localizedString.key = "score";
    score.localizeStringEvent = &binding;
    // The first frame starts the updater, which fills the label with a score of 0.
    Frames(1);
    EXPECT_EQ(label.text, "Score: 0");
    LogCapture log;
    score.IncrementLevel(3);
    score.IncrementLevel(4);
    EXPECT_EQ(label.text, "Score: 7");
    EXPECT_TRUE(log.Contains("Score: <color=yellow>7</color>", LogLevel::Info));
    // No increment happens here: the label is written again from the German table with the number
    // it already had.
    Localization::SelectLocale(2);
    EXPECT_EQ(label.text, "Punkte: 7");

    score.StartTask(score.Loope());
    // At 60 frames a second 121 frames are just over 2 s, in which the task takes the score from 7
    // to 9.
    Frames(121);
    EXPECT_EQ(label.text, "Punkte: 9");
}
