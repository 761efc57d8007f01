/*
 * Builds a small menu scene in code, so that map tests can open the world map and look at its
 * pages and level buttons. Build registers the scenes and loads "Menu"; the scene callback fills
 * the pointers the tests read, so they are null until Build has run. The callback calls AddButton
 * for each requested level, once the strip exists. OpenMap then goes through the home controller,
 * and Played searches what the null audio device has recorded.
 */
#pragma once
#include <string>
#include <vector>

#include "content/level/SoundService.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/UiBuilder.h"
#include "game/GameFixture.h"
#include "game/level/BlackScreenUI.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/LevelWave.h"
#include "game/menus/Level.h"
#include "game/menus/MainMenuHomeScene.h"
#include "game/menus/MapControllerUI.h"

namespace testutil {

/// A menu scene cut down to the world map: the home screen's controller with a loading panel, a
/// black screen, the map panel (hidden, as the menu builds it) with three 720-unit pages on its
/// strip and the buttons `levels` asks for, and level data with `campaignLevels` levels.
class MapTest : public GameTest {
  protected:
    // What a test asks of one level button. The last member may be left out, so {1, 1} means world
    // 1, level 1 with isUnlock false.
    struct Button {
        int world, level;
        bool isUnlock = false;
    };
    // The objects under one level button, kept so that a test can see which of them are shown. The
    // pointers own nothing and die with the scene.
    struct Faces {
        engine::SceneObject *lock, *open, *pass, *stars;
        engine::SceneObject* star[3];
        engine::Text* number;
    };

    void Build(std::vector<Button> levels, int campaignLevels = 30) {
        RegisterSoundsOnce();
        device = &engine::Audio::UseNull();
        engine.RegisterScene("Playing", [](engine::Scene& s) { s.CreateObject("Level Scene"); });
        // The callback copies levels and campaignLevels, because it runs again on a reload, when
        // Build's own parameters are long gone.
        engine.RegisterScene("Menu", [this, levels, campaignLevels](engine::Scene& s) {
            using engine::UiAnchor;
            using engine::UiBuilder;
            content::AddSoundService(s.CreateObject("SoundManager"), "MenuTheme");
            auto& data = s.CreateObject("GameLevelSetup").AddComponent<game::GameLevelSetup>();
            // Level numbers start at 1: the default of 30 gives waves 1 to 30, and 0 leaves
            // levelWaves empty.
            for (int i = 1; i <= campaignLevels; ++i) {
                auto& wave = data.Object().CreateChild("Level").AddComponent<game::LevelWave>();
                wave.level = i;
                data.levelWaves.emplace_back(&wave);
            }
            engine::SceneObject& canvas = UiBuilder::CreateCanvas(s, "Canvas").Object();
            home = &s.CreateObject("Home").AddComponent<game::MainMenuHomeScene>();
            home->Loading = &UiBuilder::CreateStretched(canvas, "Loading").Object();
            engine::SceneObject& group = UiBuilder::CreateStretched(canvas, "Black Group").Object();
            blackGroup = &group.AddComponent<engine::CanvasGroup>();
            blackGroup->alpha = 0;
            engine::SceneObject& black = UiBuilder::CreateStretched(group, "Black").Object();
            black.AddComponent<engine::Image>();
            black.AddComponent<game::BlackScreenUI>();

            mapPanel = &UiBuilder::CreateStretched(canvas, "Map").Object();
            strip = &UiBuilder::CreateStretched(*mapPanel, "Strip");
            label = &UiBuilder::CreateText(*mapPanel, "Page", UiAnchor::Bottom, {0, 0}, {100, 40}, "", 20,
                                           engine::TextAnchor::MiddleCenter);
            // A reload runs this callback again. Without the clearing, both lists would still
            // begin with pointers into the scene before it.
            faces.clear();
            buttons.clear();
            for (const Button& b : levels) AddButton(b);
            map = &mapPanel->AddComponent<game::MapControllerUI>();
            map->BlockLevel = strip;
            map->worldTxt = label;
            map->music = engine::SoundClip::Named("BattleTheme");
            home->MapUI = mapPanel;
            // The panel is hidden only after its controller is wired, and stays hidden until
            // OpenMap.
            mapPanel->SetActive(false);
        });
        engine.LoadScene("Menu", false);
        Frames(2);
    }

    // Needs strip to be set, as the button becomes its child. The new entry goes to the end of
    // both faces and buttons, which keeps their indices in step.
    void AddButton(const Button& b) {
        using engine::UiAnchor;
        using engine::UiBuilder;
        engine::Button& button = UiBuilder::CreateButton(strip->Object(), "Level " + std::to_string(b.level),
                                                         UiAnchor::Center, {0, 0}, {100, 100}, nullptr,
                                                         engine::Rgba{}, "", 20);
        auto& l = button.Object().AddComponent<game::Level>();
        l.world = b.world;
        l.level = b.level;
        l.isUnlock = b.isUnlock;
        auto part = [&](const char* name) { return &button.Object().CreateChild(name); };
        // The braces follow the member order of Faces, and the children are created in that same
        // order. The star array and the number start out null and are filled just below, because
        // the stars need their group first.
        Faces f{part("Lock"), part("Open"), part("Pass"), part("Stars"), {}, nullptr};
        for (int i = 0; i < 3; ++i) f.star[i] = &f.stars->CreateChild("Star");
        f.number = &UiBuilder::CreateText(button.Object(), "Number", UiAnchor::Center, {0, 0}, {100, 40}, "", 20,
                                          engine::TextAnchor::MiddleCenter);
        l.imgLock = f.lock;
        l.imgOpen = f.open;
        l.imgPass = f.pass;
        l.starGroup = f.stars;
        l.star1 = f.star[0];
        l.star2 = f.star[1];
        l.star3 = f.star[2];
        l.numberTxt = f.number;
        faces.push_back(f);
        buttons.push_back(&l);
    }

    /// Opens the map the way the Play button does and lets the switch and its fade run out.
    void OpenMap() {
        home->OpenMap(true);
        engine.RunFor(0.3f);
    }

    // Compares whole clip names and stops at the first match, so it tells whether a clip was
    // played but not how often. Build must have run, or device is null.
    bool Played(const std::string& clip) const {
        for (const auto& p : device->Plays())
            if (p.clip == clip) return true;
        return false;
    }

    engine::NullAudioDevice* device = nullptr;
    game::MainMenuHomeScene* home = nullptr;
    game::MapControllerUI* map = nullptr;
    engine::SceneObject* mapPanel = nullptr;
    engine::RectTransform* strip = nullptr;
    engine::Text* label = nullptr;
    engine::CanvasGroup* blackGroup = nullptr;
    // faces[i] and buttons[i] belong to the same button, in the order of the levels given to
    // Build.
    std::vector<Faces> faces;
    std::vector<game::Level*> buttons;
};

}  // namespace testutil
