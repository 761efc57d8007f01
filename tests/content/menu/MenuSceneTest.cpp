/*
 * Drives the real menu scene as a player would and checks its panels, layout, texts and the way
 * into a level and back. Most tests open the scene, press buttons by object name, run frames so
 * that scene changes and animations can happen, then read the result from the objects or from
 * GlobalValue. The layout tests change the global Screen size, and the language test changes the
 * global locale, so both are put back afterwards.
 */
#include "content/menu/MenuScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/menu/MapPanel.h"
#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/PlayerPrefsManager.h"
#include "engine/localization/Localization.h"
#include "game/level/SoundManager.h"
#include "game/menus/Level.h"
#include "game/menus/MainMenuHomeScene.h"
#include "game/menus/MapControllerUI.h"
#include "game/menus/ShopManager.h"

using namespace engine;
using game::GlobalValue;

namespace {

/// The game's own scenes: the menu as players see it, and the real level behind it.
class MenuSceneTest : public testutil::GameTest {
  protected:
    // Audio is switched to the null output before any sound is registered, and the content is
    // registered last, since it is what lets the tests load scenes by name.
    void SetUp() override {
        Audio::UseNull();
        testutil::RegisterSoundsOnce();
        PhysicsWorld::Install(engine);
        content::RegisterAll(engine);
    }
    void TearDown() override {
        Screen::width = 1280;
        Screen::height = 720;
    }
    // The scene is ready to use only after the frames have run. A failed ASSERT leaves this helper
    // alone, not the test that called it.
    void Open(const std::string& name) {
        engine.LoadScene(name, false);
        Frames(2);
        ASSERT_EQ(scene().Name(), name);
    }
    // Dereferences the instance directly, so the menu scene must be open; after a trip through a
    // level it has to be asked for again.
    game::MainMenuHomeScene& Home() { return *game::MainMenuHomeScene::Instance(); }
    // The name may be a path such as "Panel/Title", followed from the root. The path must exist,
    // because the transform is dereferenced right after the check.
    SceneObject& Named(SceneObject& root, const std::string& name) {
        Transform* t = root.GetTransform().Find(name.c_str());
        EXPECT_NE(t, nullptr) << name;
        return t->Object();
    }
    /// Every object below `root` with a component T, shown or not.
    template <class T>
    static std::vector<T*> All(SceneObject& root) {
        // Walks the tree with a stack of its own instead of recursion. The root is tested too, and
        // the last child is visited first, so callers must not rely on the order of the result.
        std::vector<T*> out;
        std::vector<SceneObject*> stack{&root};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->Children()) stack.push_back(c.get());
            if (auto* t = o->GetComponent<T>()) out.push_back(t);
        }
        return out;
    }
    // Invokes the handler directly, with no pointer position involved, so a passing press does not
    // show that the button can be reached on screen; the layout test looks after that.
    void Press(const std::string& name) {
        SceneObject* o = FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<Button>()->onClick.Invoke();
    }
    /// Runs frames until the active scene is `name` (or gives up after `seconds`).
    void RunUntil(const std::string& name, float seconds = 5) {
        // Time is counted in frames of 1/60 second, so five seconds are about 300 frames. The name
        // is tested before each frame, so nothing runs when the scene is already there.
        for (float t = 0; t < seconds && scene().Name() != name; t += 1.0f / 60) Frames(1);
        ASSERT_EQ(scene().Name(), name);
    }
    // Searches hidden buttons as well, so pages out of view are included; gives null when no
    // button has that number.
    game::Level* LevelButton(int level) {
        for (auto* l : All<game::Level>(*Home().MapUI)) if (l->level == level) return l;
        return nullptr;
    }
};

bool Inside(const Rect& inner, const Rect& outer) {
    const float e = 0.5f;
    return inner.XMin() >= outer.XMin() - e && inner.YMin() >= outer.YMin() - e &&
           inner.XMax() <= outer.XMax() + e && inner.YMax() <= outer.YMax() + e;
}

}  // namespace

TEST_F(MenuSceneTest, AtEntryOnlyTheHomeScreenShowsAndEveryButtonCallsAnOperationThatExists) {
    Open("Menu");
    // The loop goes over pointers to the handles, and each handle is asserted first, so an
    // unassigned panel is reported instead of dereferenced.
    for (auto* panel : {&Home().MapUI, &Home().ShopUI, &Home().Settings, &Home().ResetConfirm, &Home().Loading}) {
        ASSERT_TRUE(*panel);
        EXPECT_FALSE((*panel)->ActiveSelf()) << (*panel)->name;
    }
    EXPECT_TRUE(Home().TutorialButton->ActiveSelf()) << "the build has a tutorial scene";
    EXPECT_EQ(Home().coinTxt.size(), 2u) << "the home screen's and the map's";
    for (const auto& root : scene().Roots())
        for (Button* b : All<Button>(*root)) {
            // Operations are found by name at run time, so a misspelt one would otherwise show
            // only when pressed. Buttons in hidden panels are checked as well.
            ASSERT_EQ(b->onClick.persistentCalls.size(), 1u) << b->Object().name;
            const auto& call = b->onClick.persistentCalls[0];
            EXPECT_TRUE(call.target && call.target->HasOperation(call.operation))
                << b->Object().name << " calls " << call.operation;
        }
}

TEST_F(MenuSceneTest, EveryPanelFitsLandscapeAndPortraitWithButtonsLargeEnoughToTouch) {
    Open("Menu");
    SceneObject& canvas = *FindObject("Menu Canvas");
    for (Vec2 size : {Vec2{1280, 720}, Vec2{720, 1280}}) {
        // No frame runs between the change of size and the reading of the rectangles, so the
        // layout has to answer for the current Screen size whenever it is asked.
        Screen::width = static_cast<int>(size.x);
        Screen::height = static_cast<int>(size.y);
        const std::string where = std::to_string(Screen::width) + "x" + std::to_string(Screen::height);
        const Rect screen{0, 0, size.x, size.y};
        for (const auto& panel : canvas.Children()) {
            // The shop's pages share one place, one shown at a time: ShopPanelTest lays them out.
            if (panel.get() == Home().ShopUI.Get()) continue;
            // A level button sits on its world's page, which is on screen when that world is shown.
            std::vector<Button*> buttons = All<Button>(*panel);
            // A hidden template (the language button the row is copied from) is never on screen.
            std::erase_if(buttons, [](Button* b) { return !b->Object().ActiveSelf(); });
            for (size_t i = 0; i < buttons.size(); ++i) {
                SceneObject& o = buttons[i]->Object();
                Rect r = o.GetComponent<RectTransform>()->ScreenRect();
                const auto* level = o.GetComponent<game::Level>();
                Rect frame = screen;
                if (level) {
                    // Level buttons are measured against their parent page, because the pages of
                    // later worlds lie beside the screen until they are shown.
                    frame = o.GetTransform().Parent()->Object().GetComponent<RectTransform>()->ScreenRect();
                    // Slides the page back by one page width for each world before it: on a 1280
                    // wide screen, world 3's page starts at 2560, and 2560 - 1280 * 2 gives 0, so
                    // it must then fit the screen.
                    EXPECT_TRUE(Inside(Rect{frame.x - frame.width * (level->world - 1), frame.y, frame.width,
                                            frame.height},
                                       screen))
                        << where << ": world " << level->world << "'s page";
                }
                EXPECT_TRUE(Inside(r, frame)) << where << ": " << panel->name << " / " << o.name << " is cut off";
                // The shorter side decides, so a wide but flat button fails too.
                EXPECT_GE(std::min(r.width, r.height), 44.0f) << where << ": " << o.name << " is too small";
                EXPECT_GE(r.YMin(), 50.0f) << where << ": " << o.name << " is under the ad banner's strip";
                // Starting at i + 1 compares each pair once and never a button with itself. Only
                // buttons of the same panel are compared.
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    Rect other = buttons[j]->Object().GetComponent<RectTransform>()->ScreenRect();
                    EXPECT_FALSE(r.Overlaps(other)) << where << ": " << o.name << " overlaps "
                                                    << buttons[j]->Object().name;
                }
            }
        }
        Rect label = Named(canvas, "Map/Page Plate").GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(label.YMin(), 50.0f) << where << ": the page label is under the ad banner's strip";
        for (auto* button : All<game::Level>(*Home().MapUI)) {
            // The label is read with the map on its first page, so only world 1's stars can lie
            // under it.
            if (button->world != 1) continue;
            Rect stars = button->starGroup->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_FALSE(label.Overlaps(stars)) << where << ": the page label covers level " << button->level
                                                << "'s stars";
        }
        Rect title = FindObject("Title")->GetComponent<RectTransform>()->ScreenRect();
        Rect column = FindObject("Buttons")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(Inside(title, screen)) << where;
        EXPECT_FALSE(title.Overlaps(column)) << where << ": the title runs into the buttons";
    }
}

TEST_F(MenuSceneTest, TheWorldBehindTheMenuFollowsEveryChangeOfTheScreen) {
    Open("Menu");
    // About 6.76 world units, the same half width that the level's camera is held to.
    const float half = 3.8f * 1280.0f / 720.0f;
    const float groundY = FindObject("Ground")->GetTransform().Position().y;
    // A phone held upright, turned, a desktop window dragged wider, then back to where it started.
    for (Vec2 size : {Vec2{780, 1688}, Vec2{1688, 780}, Vec2{1920, 700}, Vec2{1280, 720}}) {
        Screen::width = static_cast<int>(size.x);
        Screen::height = static_cast<int>(size.y);
        SCOPED_TRACE(std::to_string(Screen::width) + "x" + std::to_string(Screen::height));
        // A single frame must be enough for the camera to adapt to the new shape.
        Frames(1);
        Camera* camera = Camera::main.Get();
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->ViewRect().width * 0.5f, half, 1e-3f) << "the same world width on every shape";
        // Dividing by the height turns pixels into a share of the screen: the line belongs at
        // about 115 pixels on a height of 720 and at about 270 on 1688.
        EXPECT_NEAR(camera->WorldToScreenPoint({0, groundY, 0}).y / size.y, 0.16f, 1e-3f)
            << "the ground line stays 16 % up the screen";
    }
}

TEST_F(MenuSceneTest, TheMapLaysTenLevelsAWorldAndShowsTheWholeCampaign) {
    Open("Menu");
    Press("Play Button");
    engine.RunFor(0.3f);
    ASSERT_TRUE(Home().MapUI->ActiveSelf());
    for (int level = 1; level <= 30; ++level) {
        game::Level* b = LevelButton(level);
        ASSERT_NE(b, nullptr) << level;
        // Integer division makes levels 1 to 10 world 1, and level 11 the first of world 2.
        EXPECT_EQ(b->world, (level - 1) / 10 + 1);
        EXPECT_TRUE(b->Object().ActiveSelf()) << "the campaign has thirty levels; level " << level;
    }
    EXPECT_EQ(FindObject("Page Label")->GetComponent<Text>()->text, "1/3");
}

TEST_F(MenuSceneTest, TheShopButtonOpensTheShopOnItsFirstPageAndItsBackButtonClosesIt) {
    Open("Menu");
    Press("Shop Button");
    ASSERT_TRUE(Home().ShopUI->ActiveSelf());
    EXPECT_EQ(Home().ShopUI->GetComponent<game::ShopManager>()->ShownPage(), 0);
    Home().ShopUI->GetTransform().Find("Back Button")->Object().GetComponent<Button>()->Click();
    // The panel's state is read one frame after the click.
    Frames(1);
    EXPECT_FALSE(Home().ShopUI->ActiveSelf());
}

TEST_F(MenuSceneTest, TheResetAsksFirstThenWipesTheProgressAndStartsTheGameAgain) {
    // The progress is stored before the menu opens, so there is something to lose; both values
    // differ from the 0 expected after the wipe.
    GlobalValue::SetLevelPass(4);
    GlobalValue::LevelStar(2, 3);
    Open("Menu");
    Press("Settings Button");
    // This button only brings up the question. Nothing is erased until "Erase Button" is pressed,
    // which is why cancelling must leave level 4 in place.
    Press("Reset Button");
    EXPECT_TRUE(Home().ResetConfirm->ActiveSelf());
    Press("Cancel Button");
    EXPECT_FALSE(Home().ResetConfirm->ActiveSelf());
    EXPECT_EQ(GlobalValue::LevelPass(), 4) << "cancelled: nothing is lost";
    Press("Reset Button");
    Press("Erase Button");
    // The return to the splash is a scene change, so it needs frames to take effect.
    Frames(2);
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_EQ(GlobalValue::LevelStar(2), 0);
    EXPECT_EQ(scene().Name(), "Splash");
}

TEST_F(MenuSceneTest, ALevelWonFromTheMapShowsItsStarsAndOpensTheNextOnTheWayBack) {
    Open("Menu");
    Press("Music Button");  // music off, and it stays off through the level
    ASSERT_FALSE(GlobalValue::isMusic);
    Press("Play Button");
    engine.RunFor(0.3f);
    // The loading panel must show at once, before any frame runs, as it covers the wait until the
    // level scene takes over.
    LevelButton(1)->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(Home().Loading->ActiveSelf());
    RunUntil("Playing");
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    // Runs past the opening banner, so that the level is under way when it is won.
    engine.RunFor(1.5f);
    EXPECT_EQ(game::SoundManager::MusicVolume(), 0.0f) << "music off in the level too";

    // The win is called directly instead of fought for, so what follows tests the result panel and
    // the saving, not the battle.
    game::GameManager::Instance()->Victory();
    engine.RunFor(4.5f);  // the panel, its stars one by one, then its buttons
    Press("Victory Menu Button");
    RunUntil("Menu");
    Frames(1);
    // Time scale is global and outlives the scene, so anything but 1 here would carry the level's
    // pace into the menu.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(game::SoundManager::MusicVolume(), 0.0f) << "still off back in the menu";
    Press("Play Button");
    engine.RunFor(0.3f);
    // The number of stars is read back, not assumed, and the icons are compared with it: with two
    // stars, star1 shows and star3 does not.
    const int stars = GlobalValue::LevelStar(1);
    EXPECT_GE(stars, 1);
    game::Level* first = LevelButton(1);
    EXPECT_TRUE(first->imgPass->ActiveSelf());
    EXPECT_EQ(first->star1->ActiveSelf(), stars > 0);
    EXPECT_EQ(first->star3->ActiveSelf(), stars > 2);
    EXPECT_TRUE(LevelButton(2)->imgOpen->ActiveSelf()) << "level 2 is next";
    EXPECT_TRUE(LevelButton(3)->imgLock->ActiveSelf());
}

TEST_F(MenuSceneTest, TheSettingsFlagsSwitchTheWholeMenuAndFrameTheChoice) {
    Open("Menu");
    Press("Settings Button");
    Frames(1);
    SceneObject& row = Named(*Home().Settings, "Panel/Language Buttons");
    ASSERT_EQ(row.Children().size(), 5u) << "one button per shipped language";
    // The buttons follow the order of the locales, so the child's index is the language number:
    // English is 0, and French is 1, the value expected from PlayerPrefsManager below.
    SceneObject& english = *row.Children()[0];
    SceneObject& french = *row.Children()[1];
    EXPECT_TRUE(Named(english, "Chosen Frame").ActiveSelf());

    french.GetComponent<Button>()->onClick.Invoke();
    Frames(1);
    // One text inside the open panel and one on the home screen are read, to show that the switch
    // reaches texts outside the settings as well.
    EXPECT_EQ(Named(*Home().Settings, "Panel/Title").GetComponent<Text>()->text, "Réglages");
    EXPECT_EQ(FindObject("Play Button")->GetComponentInChildren<Text>(true)->text, "Jouer");
    EXPECT_TRUE(Named(french, "Chosen Frame").ActiveSelf());
    EXPECT_FALSE(Named(english, "Chosen Frame").ActiveSelf());
    EXPECT_EQ(game::PlayerPrefsManager::Language(), 1);

    // Back from a level, the row is there again and the choice still holds.
    Open("Playing");
    Open("Menu");
    // Still exactly five: the row is filled afresh for the new scene, with no button missing or
    // doubled.
    EXPECT_EQ(Named(*Home().Settings, "Panel/Language Buttons").Children().size(), 5u);
    // The locale outlives the test, so English is selected again for the tests that follow.
    Localization::SelectLocale(0);
}
