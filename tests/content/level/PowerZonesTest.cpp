/*
 * Checks the power zones of level 1, first where they stand and what they are wired to, then a
 * whole use of one. The control path runs from a HUD button, once its start delay is over, to the
 * AffectZoneManager, which shows the zones and waits for a pick; the picked zone then works for
 * its active time and hides again. Every test starts from a freshly loaded level, with the banner
 * still up and the zones hidden.
 */
#include "content/level/PowerZones.h"

#include "content/Content.h"
#include "content/ContentFixture.h"
#include "content/level/PowerEffects.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/archers/AffectZone.h"
#include "game/archers/AffectZoneButton.h"
#include "game/archers/AffectZoneManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/LevelEnemyManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/level/TheFortrest.h"
#include "game/view/CameraController.h"

using namespace engine;
using game::AffectZone;
using game::AffectZoneType;

namespace {

class PowerZones : public testutil::ContentTest {
  protected:
    // The base set-up runs before the scene is asked for, and the level number is set before the
    // load that uses it.
    void SetUp() override {
        ContentTest::SetUp();
        game::GlobalValue::levelPlaying = 1;
        SceneManager::LoadScene("Playing");
        Frames(2);
    }
    // Keeps the manager's order, so an index means the same zone throughout a test. The raw
    // pointers own nothing and hold only while this scene is loaded.
    std::vector<AffectZone*> Zones() {
        std::vector<AffectZone*> out;
        for (const auto& z : game::AffectZoneManager::Instance()->affectZoneList) out.push_back(z.Get());
        return out;
    }
};

// The level offers its zones on the ground the enemies cross between their mound and the wall, some
// past the first screen, so that a player scrolls to reach them.
TEST_F(PowerZones, TheLevelOffersZonesOnTheEnemiesPathSomeBeyondTheFirstScreen) {
    auto* manager = game::AffectZoneManager::Instance();
    ASSERT_NE(manager, nullptr);
    std::vector<AffectZone*> zones = Zones();
    ASSERT_GE(zones.size(), 3u);
    const float wallX = FindObjectOfType<game::TheFortrest>()->GetTransform().Position().x;
    const float spawnX = game::LevelEnemyManager::Instance()->spawnPositions[0]->GetTransform().Position().x;
    const float spawnY = game::LevelEnemyManager::Instance()->spawnPositions[0]->GetTransform().Position().y;
    auto* camera = FindObjectOfType<game::CameraController>();
    // Taken before anything scrolls, so it is the right edge of what the player sees at the start:
    // the camera's x plus half the view width.
    const float firstScreenRight = Camera::main->GetTransform().Position().x + camera->CameraHalfWidth();
    int beyond = 0;
    auto& pool = *FindObjectOfType<game::SpawnSystemHelper>();
    for (AffectZone* z : zones) {
        ASSERT_NE(z, nullptr);
        SCOPED_TRACE(z->Object().name);
        EXPECT_FALSE(z->Object().ActiveSelf()) << "hidden until a power is pressed";
        const float x = z->GetTransform().Position().x;
        EXPECT_GT(x, wallX);
        EXPECT_LT(x, spawnX);
        EXPECT_TRUE(z->Covers({x, spawnY + 0.5f})) << "the zone stands where the enemies walk";
        // The comparison adds 0 or 1. A zone counts only when its x is more than 1.5 units past
        // the edge: with the edge at 7, a zone at 8 gives 6.5 and does not count, while one at 9
        // gives 7.5 and does.
        beyond += x - 1.5f > firstScreenRight;
        for (const auto* fx : {&z->lightingFX, &z->frozenFX, &z->poisonFX}) {
            ASSERT_TRUE(*fx);
            bool pooled = false;
            // Compares object identity, not names: the effect must be the very template that the
            // pool preloads, as a lookalike with the same name would not match.
            for (const auto& t : pool.objectsToPreload) pooled = pooled || t.Get() == fx->Get();
            EXPECT_TRUE(pooled) << (*fx)->name << " comes from the pool";
        }
        EXPECT_EQ(z->lightingSound.Name(), "LightningCrack");
        EXPECT_EQ(z->forzenSound.Name(), "IceShatter");
        EXPECT_EQ(z->poisonSound.Name(), "PoisonHiss");
    }
    EXPECT_GE(beyond, 1);
}

// The three buttons sit in the HUD's bottom-left corner, lightning, frozen and poison from the
// left; a press there shows the zones, and picking one sets it to work while the others hide.
TEST_F(PowerZones, TheHudButtonsStartAPickAndAPickedZoneWorks) {
    std::vector<game::AffectZoneButton*> buttons;
    for (const char* name : {"Lightning Power", "Frozen Power", "Poison Power"}) {
        SceneObject* o = scene().Find(name);
        ASSERT_NE(o, nullptr) << name;
        buttons.push_back(o->GetComponent<game::AffectZoneButton>());
        ASSERT_NE(buttons.back(), nullptr) << name;
    }
    const AffectZoneType order[3] = {AffectZoneType::Lighting, AffectZoneType::Frozen, AffectZoneType::Poison};
    // Starting at -1 lets the first button sit at x 0; from then on each must lie strictly to the
    // right of the one before, which proves the order.
    float lastX = -1;
    for (int i = 0; i < 3; ++i) {
        game::AffectZoneButton* b = buttons[static_cast<size_t>(i)];
        EXPECT_EQ(b->affectType, order[i]);
        auto* rect = b->Object().GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->anchorMin, (Vec2{0, 0})) << "anchored to the bottom-left corner";
        EXPECT_GT(rect->anchoredPosition.x, lastX);
        lastX = rect->anchoredPosition.x;
        ASSERT_TRUE(b->image);
        EXPECT_EQ(b->image->fillMethod, Image::FillMethod::Radial360);
        EXPECT_TRUE(b->timerTxt);
    }
    engine.RunFor(1.2f);  // the banner goes, the HUD comes up
    EXPECT_FALSE(buttons[0]->CanUse()) << "the start delay holds the powers";
    // Waits the whole delay again, although part of it has already run, so the small extra is
    // enough whenever the count began.
    engine.RunFor(buttons[0]->delayOnStart + 0.1f);
    ASSERT_TRUE(buttons[0]->CanUse());
    // The click must put the manager into its picking state; without it there would be no zones on
    // show to pick from.
    buttons[0]->ownBtn->Click();
    auto* manager = game::AffectZoneManager::Instance();
    ASSERT_TRUE(manager->isChecking);
    std::vector<AffectZone*> zones = Zones();
    for (AffectZone* z : zones) EXPECT_TRUE(z->Object().ActiveSelf());
    const Vec3 at = zones[1]->GetTransform().Position();
    Frames(2);
    // The point is one unit above the chosen zone's origin, and the result tells whether a zone
    // was hit.
    ASSERT_TRUE(manager->PickAt({at.x, at.y + 1}));
    for (size_t i = 0; i < zones.size(); ++i) EXPECT_EQ(zones[i]->Object().ActiveSelf(), i == 1);
    EXPECT_TRUE(zones[1]->IsWorking());
    // The kind of work comes from the button that was pressed, here the lightning one, and not
    // from the zone that was picked.
    EXPECT_EQ(zones[1]->ZoneType(), AffectZoneType::Lighting);
    // Once the active time is over, both the zone and the manager's flag must be released.
    engine.RunFor(zones[1]->lightingActiveTime + 0.2f);
    EXPECT_FALSE(zones[1]->Object().ActiveSelf());
    EXPECT_FALSE(manager->isAffectZoneWorking);
}

}  // namespace
