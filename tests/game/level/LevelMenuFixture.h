/*
 * Builds a whole level for menu tests on an audio device that makes no sound. SetUp registers
 * sounds, art and templates first, then two scenes by name, and then loads the level; the scene
 * builders run again at each load and count themselves. The helpers look up the menus, the
 * controller and objects by name at each call, so they still find the right ones after a reload,
 * whereas references a test keeps from before do not survive it.
 */
#pragma once
#include <string>

#include "content/art/Art.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/HealthBarTemplate.h"
#include "content/level/LevelHud.h"
#include "content/level/SoundService.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/MenuManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace testutil {

/// A level scene "Playing" with the real menus and HUD, the level controller, the sound service, the
/// pool with floating texts and `levels` levels of data, and a stand-in "Menu" scene. The test
/// starts in the level, on the frame after it was loaded.
class LevelMenuTest : public GameTest {
  protected:
    // Read whenever the level is built, so a change made in a test body counts from the next load.
    int levels = 3;
    // Already 1 when a test body begins, because SetUp loads the level; tests compare differences.
    // The count for the menu starts at 0.
    int playingBuilds = 0;
    int menuBuilds = 0;

    void SetUp() override {
        engine::Audio::UseNull();
        RegisterSoundsOnce();
        content::RegisterArt();
        content::RegisterFloatingText(engine);
        content::RegisterHealthBar(engine);
        engine.RegisterScene("Menu", [this](engine::Scene& s) {
            ++menuBuilds;
            s.CreateObject("Main Menu");
        });
        engine.RegisterScene("Playing", [this](engine::Scene& s) {
            ++playingBuilds;
            BuildLevel(s);
        });
        engine.LoadScene("Playing", false);
        Frames(1);
    }

    void BuildLevel(engine::Scene& s) {
        auto& cam = s.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.GetTransform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().orthographicSize = 3.6f;
        auto& data = s.CreateObject("GameLevelSetup");
        auto& setup = data.AddComponent<game::GameLevelSetup>();
        for (int i = 1; i <= levels; ++i) {
            auto& lw = data.CreateChild("Level " + std::to_string(i)).AddComponent<game::LevelWave>();
            // Levels count from 1. Apart from the number the data keeps its defaults, as these
            // tests end levels by calling the controller themselves.
            lw.level = i;
            setup.levelWaves.emplace_back(&lw);
        }
        content::AddSoundService(s.CreateObject("SoundManager"), "BattleTheme");
        auto& gmObject = s.CreateObject("GameManager");
        gmObject.AddComponent<game::GameManager>();
        // Made before the floating texts, which are handed this pool.
        auto& pool = gmObject.AddComponent<game::SpawnSystemHelper>();
        content::AddFloatingTextManager(gmObject, pool, 8);
        content::BuildLevelHud(s);
    }

    // Needs the level scene: the "Menu" scene built above has no MenuManager or GameManager.
    game::MenuManager& Menu() { return *game::MenuManager::Instance(); }
    game::GameManager& Gm() { return *game::GameManager::Instance(); }
    engine::SceneObject& Find(const char* name) {
        engine::SceneObject* o = scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // False also when the object itself is on but a parent is hidden.
    bool Shown(const char* name) { return Find(name).ActiveInHierarchy(); }
    // Goes through the button, so the test covers its wiring as well as the menu method behind it.
    void Click(const char* button) { Find(button).GetComponent<engine::Button>()->Click(); }
    /// Runs until the level has started (the banner's second is over).
    void StartLevel() {
        // The extra 0.1 s is slack for whole frames. It expects a time scale of 1; at half speed
        // the banner would still be up.
        engine.RunFor(1.1f);
        ASSERT_EQ(Gm().State, game::GameState::Playing);
    }
    engine::NullAudioDevice& Device() {
        // Casting to a reference throws if another device is in use, so UseNull must have been
        // called first.
        return dynamic_cast<engine::NullAudioDevice&>(engine::Audio::Device());
    }
    // Counts from the last ClearPlays, or from the start of the test if there was none.
    int PlaysOf(const std::string& clip) {
        int n = 0;
        for (const auto& p : Device().Plays()) n += p.clip == clip;
        return n;
    }
};

}  // namespace testutil
