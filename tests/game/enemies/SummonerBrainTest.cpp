#include "game/enemies/SummonerBrain.h"

#include <gtest/gtest.h>

#include "game/enemies/EnemyArena.h"
#include "game/level/TheFortrest.h"

using namespace engine;
using game::ENEMYSTATE;
using game::SmartEnemyGrounded;

namespace {

/// A summoner walking left from x = 6 with its probe 1.5 ahead, a brain reaching 3, and minions to call.
class SummonerBrainTest : public testutil::EnemyArena {
  protected:
    SmartEnemyGrounded* unit = nullptr;
    game::SummonerBrain* brain = nullptr;
    game::EnemyCallMinion* summon = nullptr;

    void SetUp() override {
        EnemyArena::SetUp();
        SceneObject& minion = Template("Minion");
        minion.AddComponent<BoxCollider2D>();
        unit = &Walker("Summoner", 6, game::ATTACKTYPE::NONE, 1.5f, false, 0, game::STARTBEHAVIOR::WALK_LEFT,
                       [&](SceneObject& o) {
                           summon = &o.AddComponent<game::EnemyCallMinion>();
                           summon->minion = &minion;
                           summon->layerAsGround = LayerBits::Layer(ground);
                           summon->delayCallMin = summon->delayCallMax = 0.5f;
                           brain = &o.AddComponent<game::SummonerBrain>();
                           brain->targetLayer = LayerBits::Layer(player);
                           brain->reach = 3;
                           o.GetComponent<SmartEnemyGrounded>()->delayChasePlayerWhenDetect = 0;
                       });
    }
    void Wall(float left) {
        SceneObject& o = Box("Wall", {left + 0.5f, 1.5f}, {1, 3}, player).Object();
        o.SetActive(false);
        o.AddComponent<game::TheFortrest>().fortrestLevels = {game::FortrestLevel{}};
        o.SetActive(true);
    }
};

}  // namespace

TEST_F(SummonerBrainTest, WithTheWallInReachItHoldsItsGroundAndSummons) {
    Wall(2);  // face at x = 3
    RunSeconds(2.5f);
    ASSERT_TRUE(unit->isPlayerDetected);
    EXPECT_TRUE(brain->WallInReach());
    EXPECT_EQ(unit->enemyState, ENEMYSTATE::ATTACK);
    float x = X(*unit);
    RunSeconds(4);
    EXPECT_NEAR(X(*unit), x, 0.01f) << "it stands where it saw the wall";
    EXPECT_GE(summon->Minions().size(), 2u) << "a summon every pause and two seconds";
    EXPECT_LE(summon->Minions().size(), 3u);
    for (const auto& m : summon->Minions()) EXPECT_LT(m->GetTransform().Position().x, x) << "in front of it";
}

TEST_F(SummonerBrainTest, AnArcherAloneInReachIsNoReasonToSummon) {
    Target("Archer", 2, {0.4f, 1});
    RunSeconds(2);
    EXPECT_TRUE(unit->isPlayerDetected) << "its probe sees the archer";
    EXPECT_FALSE(brain->WallInReach());
    EXPECT_TRUE(summon->Minions().empty());
}

TEST_F(SummonerBrainTest, NothingIsSummonedWhileTheGameIsNotPlayingOrTheSummonerIsHeld) {
    Wall(2);
    struct Case {
        const char* name;
        void (*hold)(SmartEnemyGrounded&, game::GameManager&);
    };
    const Case cases[] = {
        {"paused", [](SmartEnemyGrounded&, game::GameManager& level) { level.Gamepause(); }},
        {"stunned", [](SmartEnemyGrounded& u, game::GameManager&) { u.StunManuallyOn(); }},
        {"frozen",
         [](SmartEnemyGrounded& u, game::GameManager&) { u.SetEnemyEffect(game::ENEMYEFFECT::FREEZE); }},
        {"dead", [](SmartEnemyGrounded& u, game::GameManager&) { u.Die(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold(*unit, *gm);
        RunSeconds(3);
        EXPECT_TRUE(summon->Minions().empty());
    }
}

// The brain keeps the unit's summon between frames; one put on in place of a summon taken off is the
// one it works with from then on (without any, it would let the unit walk on into the wall).
TEST_F(SummonerBrainTest, ASummonPutOnInPlaceOfOneTakenOffIsTheOneItWorksWith) {
    Wall(2);
    RunSeconds(0.2f);  // the brain has found the unit's summon
    Destroy(*summon);
    auto& replacement = unit->Object().AddComponent<game::EnemyCallMinion>();
    replacement.numberMinionMax = 0;  // never due: the unit only holds its ground
    RunSeconds(2.5f);
    ASSERT_TRUE(unit->isPlayerDetected);
    ASSERT_TRUE(brain->WallInReach());
    EXPECT_EQ(unit->enemyState, ENEMYSTATE::ATTACK);
    float x = X(*unit);
    RunSeconds(1);
    EXPECT_NEAR(X(*unit), x, 0.01f) << "it stands where it saw the wall";
}
