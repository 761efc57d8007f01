/*
 * Runs the archers' demo scene for 50 simulated seconds and watches a whole wave being shot down.
 * Arrows, floating texts and enemy states come and go, so they are sampled after every frame and
 * gathered into sets, flags and a maximum. The verdict is drawn from these once the run is over,
 * together with the coins and experience compared with their values at the start.
 */
#include "content/demo/ArchersDemoScene.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/Player_Archer.h"
#include "game/enemies/FloatingText.h"
#include "game/enemies/SmartEnemyGrounded.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

using namespace engine;

namespace {

class ArchersDemoScene : public testutil::GameTest {
  protected:
    void SetUp() override {
        // Opens the null audio output, so the run needs no sound device; TearDown closes it again.
        Audio::UseNull();
        PhysicsWorld::Install(engine);
        testutil::RegisterSoundsOnce();
        // Makes the scenes known by name, so it has to come before any LoadScene call.
        content::RegisterAll(engine);
    }
    void TearDown() override { Audio::Close(); }
    template <class T>
    static std::vector<T*> All() {
        // Walks down from every root and passes true to take in inactive objects too. Callers that
        // care about activity must check it themselves, as the arrow count does.
        std::vector<T*> out;
        for (const auto& root : SceneManager::GetActiveScene().Roots())
            for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
        return out;
    }
};

}  // namespace

TEST_F(ArchersDemoScene, ThreeArchersOnTheWallShootDownAWaveOfEveryEnemyKind) {
    // Starts before the load, so warnings raised while the scene is being built count as well.
    LogCapture log;
    SceneManager::LoadScene("ArchersDemo");
    Frames(2);
    std::vector<game::Player_Archer*> archers = All<game::Player_Archer>();
    ASSERT_EQ(archers.size(), 3u);
    std::set<std::string> types;
    for (game::Player_Archer* a : archers) {
        EXPECT_TRUE(a->isFacingRight());
        ASSERT_TRUE(a->upgradedCharacterID);
        types.insert(a->upgradedCharacterID->ID);
    }
    // Three archers and three different IDs together mean one archer of each type.
    EXPECT_EQ(types, (std::set<std::string>{"Archer", "DoubleArcher", "PoisonArcher"}));

    const std::set<std::string> wave = {"SwordFighter", "Burrower", "Gunner", "Flyer",
                                        "Grenadier",    "Brute",    "Bomber", "Summoner"};
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    const int coinsBefore = game::GlobalValue::SavedCoins();
    const int expBefore = gm->currentExp;
    int mostInFlight = 0;
    bool damageNumber = false, critical = false;
    std::set<std::string> kinds, fallen;
    for (int frame = 0; frame < 50 * 60; ++frame) {
        Frames(1);
        // Counts arrows that are active and have not hit yet. Inactive ones are in the list too
        // and would otherwise inflate the number.
        int inFlight = 0;
        for (game::ArrowProjectile* a : All<game::ArrowProjectile>())
            inFlight += a->Object().ActiveInHierarchy() && !a->IsHit();
        mostInFlight = std::max(mostInFlight, inFlight);
        for (game::FloatingText* t : FindObjectsOfType<game::FloatingText>()) {
            if (!t->floatingText) continue;
            const std::string& text = t->floatingText->text;
            critical = critical || text == "CRIT!";
            // Emptiness is checked before the first character is read. The cast is needed because
            // isdigit is undefined for negative char values.
            damageNumber =
                damageNumber || (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])));
        }
        for (game::SmartEnemyGrounded* e : All<game::SmartEnemyGrounded>()) {
            if (!wave.count(e->Object().name)) continue;  // the summoner's minions
            kinds.insert(e->Object().name);
            // Remembered by name as soon as it is seen, so a body that is removed later still
            // counts as fallen.
            if (e->enemyState == game::ENEMYSTATE::DEATH) fallen.insert(e->Object().name);
        }
    }
    // Every kind came, and every kind fell to the archers before reaching past the wall.
    EXPECT_EQ(kinds, wave);
    EXPECT_EQ(fallen, wave);
    // Unlike the sets above, this takes in the minions: none that is still in the scene may be
    // alive.
    for (game::SmartEnemyGrounded* e : All<game::SmartEnemyGrounded>())
        EXPECT_EQ(e->enemyState, game::ENEMYSTATE::DEATH) << e->Object().name;
    // Three arrows must have been in the air during the same frame; a total over the run would not
    // show that.
    EXPECT_GE(mostInFlight, 3);
    // Hits show their numbers (and critical ones their mark); kills pay coins and experience.
    EXPECT_TRUE(damageNumber);
    EXPECT_TRUE(critical);
    EXPECT_GT(game::GlobalValue::SavedCoins(), coinsBefore);
    EXPECT_GT(gm->currentExp, expBefore);
    for (game::Player_Archer* a : archers) EXPECT_FALSE(a->IsDead());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
