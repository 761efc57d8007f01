#pragma once
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/archers/BuyCharacterBtn.h"
#include "game/archers/CharacterManager.h"
#include "game/archers/CharacterSpawnPoint.h"
#include "game/level/GameManager.h"
#include "game/view/GetTouchListener.h"
#include "tests/game/enemies/ShotFixture.h"

namespace testutil {

/// A level running with experience to spend: a level controller in `Playing`, a sound service that
/// records, a character manager, and helpers that build buy buttons and spawn points as the level
/// scene does (a button with its image, canvas group and labels; a point with a tap collider). The
/// archer a button sells is a bare template: what is placed is not what these tests look at.
class ExtraArcherTest : public ShotTest {
  protected:
    game::GameManager* gm = nullptr;
    game::CharacterManager* manager = nullptr;
    engine::SceneObject& archerTemplate = engine.TemplateScene().CreateObject("Bought Archer");

    void SetUp() override {
        ShotTest::SetUp();
        sound->soundClick = TestClip("Click");
        sound->soundAddArcher = TestClip("AddArcher");
        sound->soundUpgradeArcher = TestClip("UpgradeArcher");
        gm = &scene().CreateObject("GameManager").AddComponent<game::GameManager>();
        gm->State = game::GameState::Playing;
        manager = &scene().CreateObject("Character Manager").AddComponent<game::CharacterManager>();
    }

    game::BuyCharacterBtn& BuyButton(int price, int max, float delayOnStart = 0, float coolDown = 3) {
        engine::SceneObject& o = scene().CreateObject("Buy Button " + std::to_string(buttons++));
        o.AddComponent<engine::Image>();
        o.AddComponent<engine::Button>();
        o.AddComponent<engine::CanvasGroup>();
        auto& b = o.AddComponent<game::BuyCharacterBtn>();
        b.price = price;
        b.max = max;
        b.delayOnStart = delayOnStart;
        b.coolDown = coolDown;
        b.character = &archerTemplate;
        b.priceTxt = &o.CreateChild("Price").AddComponent<engine::Text>();
        b.numberTxt = &o.CreateChild("Number").AddComponent<engine::Text>();
        return b;
    }

    game::CharacterSpawnPoint& SpawnPoint(engine::Vec2 at) {
        engine::SceneObject& o = Object("Spawn Point " + std::to_string(manager->spawnPoints.size() + 1), at);
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize({1, 1.5f});
        box.SetTrigger(true);
        auto& point = o.AddComponent<game::CharacterSpawnPoint>();
        point.characterManager = manager;
        manager->spawnPoints.emplace_back(&o);
        return point;
    }

    /// Archers of the bought kind standing in the scene.
    int ArchersPlaced() {
        int n = 0;
        for (const auto& o : engine.ActiveScene().Roots())
            if (o->name == archerTemplate.name && !o->IsDestroyPending()) ++n;
        return n;
    }
    /// Plays of one clip so far.
    int PlaysOf(const std::string& clip) const {
        int n = 0;
        for (const std::string& c : Played()) n += c == clip ? 1 : 0;
        return n;
    }

  private:
    int buttons = 0;
};

}  // namespace testutil
