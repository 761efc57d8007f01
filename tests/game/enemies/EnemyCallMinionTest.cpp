/*
 * Checks how a summoner puts copies of a template on the ground ahead of it, how it retries when a
 * spot has no ground, and when another summon is due. SetUp builds on the arena's ground and level
 * controller, then wires one summoner whose pointers the tests share. Tests call CallMinion
 * directly and advance game time in whole physics frames, because the search goes on across
 * frames. The scene's ground is switched off and on to decide whether a search can succeed.
 */
#include "game/enemies/EnemyCallMinion.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/enemies/EnemyArena.h"

using namespace engine;
using game::EnemyCallMinion;

namespace {

/// A summoner at x = 10 on the arena's ground (top at y = 0), calling a minion template that counts
/// its copies.
class CallMinionTest : public testutil::EnemyArena {
  protected:
    EnemyCallMinion* summon = nullptr;
    SceneObject* summoner = nullptr;
    game::Enemy* unit = nullptr;

    void SetUp() override {
        EnemyArena::SetUp();
        SceneObject& minion = Template("Minion");
        minion.AddComponent<BoxCollider2D>();
        summoner = &Object("Summoner", {10, 0}, enemy);
        unit = &summoner->AddComponent<game::Enemy>();
        summon = &summoner->AddComponent<EnemyCallMinion>();
        summon->minion = &minion;
        summon->layerAsGround = LayerBits::Layer(ground);
        summon->distanceMin = 1;
        summon->distanceMax = 3;
        // One frame lets the summoner's Start run before a test uses it.
        Steps(1);
    }
    int MinionsInScene() {
        int n = 0;
        // Copies keep the template's name and sit at the scene's root. The template itself lives
        // in the template scene, so it is not counted.
        for (const auto& root : scene().Roots()) n += root->name == "Minion" && root->ActiveSelf();
        return n;
    }
    /// Takes the ground away and leaves one strip of it, `from` to `to`, for the minions to land on.
    void OnlyGroundBetween(float from, float to) {
        scene().Find("Ground")->SetActive(false);
        // The strip's top stays at y = 0: from 7.8 to 8.2 gives a centre of 8, a width of 0.4 and
        // a middle at y = -0.5.
        Box("Strip", {(from + to) / 2, -0.5f}, {to - from, 1}, ground);
        Steps(1);
    }
};

}  // namespace

TEST_F(CallMinionTest, AMinionLandsOnTheGroundInFrontWithinItsDistances) {
    struct Case {
        bool facingRight;
        float low, high;
    };
    // With the summoner at x = 10 and distances of 1 to 3, the spots lie in 7 to 9 on the left and
    // 11 to 13 on the right.
    for (Case c : {Case{false, 7, 9}, Case{true, 11, 13}}) {
        SCOPED_TRACE(c.facingRight);
        for (int i = 0; i < 20; ++i) {
            summon->CallMinion(c.facingRight);
            const SceneObject* m = summon->Minions().back().Get();
            ASSERT_NE(m, nullptr);
            Vec3 at = m->GetTransform().Position();
            EXPECT_GE(at.x, c.low);
            EXPECT_LE(at.x, c.high);
            EXPECT_NEAR(at.y, 0.1f, 1e-4f) << "just above the ground";
            EXPECT_FALSE(summon->IsSpawning());
        }
    }
    // Two facings with 20 calls each. No frame runs in between and CanCallMinion is not asked, yet
    // each call adds its minion at once.
    EXPECT_EQ(summon->numberEnemyLive(), 40);
    EXPECT_EQ(summon->LastCallTime(), Time::time);
    EXPECT_GE(summon->DelaySpawn(), summon->delayCallMin);
    EXPECT_LE(summon->DelaySpawn(), summon->delayCallMax);
}

TEST_F(CallMinionTest, WithoutGroundUnderTheSpotItTriesNewSpotsEveryTenthOfASecond) {
    OnlyGroundBetween(7.8f, 8.2f);  // a fifth of the spots find ground
    // The fixed seed makes the spots repeatable. It has to be one whose first spot misses the
    // strip, or the check on `tries` below fails.
    Random::Seed(7);
    summon->CallMinion(false);
    int tries = 1;
    // The limit of 200 tries, about 20 s of game time, keeps a search that never lands from
    // hanging the test.
    while (summon->Minions().empty() && tries < 200) {
        EXPECT_TRUE(summon->IsSpawning());
        EXPECT_FALSE(summon->CanCallMinion()) << "one summon at a time";
        RunSeconds(0.1f);
        ++tries;
    }
    ASSERT_EQ(summon->Minions().size(), 1u);
    EXPECT_GT(tries, 1) << "the first spot had no ground";
    float x = summon->Minions()[0]->GetTransform().Position().x;
    EXPECT_GE(x, 7.8f);
    EXPECT_LE(x, 8.2f);
}

TEST_F(CallMinionTest, ASearchForGroundStopsWhenTheSummonerIsGone) {
    struct Case {
        const char* name;
        void (*end)(SceneObject&, game::Enemy&);
    };
    const Case cases[] = {
        {"dies", [](SceneObject&, game::Enemy& e) { e.Die(); }},
        {"is switched off", [](SceneObject& o, game::Enemy&) { o.SetActive(false); }},
    };
    OnlyGroundBetween(20, 21);  // out of its reach: the search never ends by itself
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        summon->CallMinion(false);
        RunSeconds(0.35f);
        EXPECT_TRUE(summon->IsSpawning());
        // Ground appears under every spot just as the summoner goes.
        scene().Find("Ground")->SetActive(true);
        // No frame runs between the ground's return and the summoner's end, so the pending search
        // cannot land a minion first.
        c.end(*summoner, *unit);
        // One second covers ten retry intervals, enough for a search that was still running to
        // show itself.
        RunSeconds(1);
        EXPECT_EQ(MinionsInScene(), 0);
        EXPECT_FALSE(summon->IsSpawning());
        // The ground is still on here, so only the summoner's own state can keep this call from
        // placing a minion.
        summon->CallMinion(false);  // a key frame of a dead or switched-off summoner
        EXPECT_EQ(MinionsInScene(), 0);
        scene().Find("Ground")->SetActive(false);
        // The next case with a fresh summoner.
        summoner->SetActive(false);
        summoner = &Object("Summoner", {10, 0}, enemy);
        unit = &summoner->AddComponent<game::Enemy>();
        // The template is read from the old component before `summon` is pointed at the new one.
        SceneObject* minion = summon->minion.Get();
        summon = &summoner->AddComponent<EnemyCallMinion>();
        summon->minion = minion;
        summon->layerAsGround = LayerBits::Layer(ground);
        Steps(1);
    }
}

TEST_F(CallMinionTest, ANewSummonIsDueAfterItsPauseWhileFewerThanTheMostAreAlive) {
    summon->numberMinionMax = 2;
    // Equal limits turn the random pause into exactly 1 s, so the waits of 0.9 s and 1.1 s fall on
    // either side of it.
    summon->delayCallMin = summon->delayCallMax = 1;
    // Start already ran during SetUp with the default limits; running it again applies the new
    // ones to the first pause.
    summon->Start();
    RunSeconds(0.9f);
    EXPECT_FALSE(summon->CanCallMinion()) << "the first pause counts from the start of the game";
    RunSeconds(0.2f);
    EXPECT_TRUE(summon->CanCallMinion());
    summon->CallMinion(false);
    EXPECT_FALSE(summon->CanCallMinion());
    RunSeconds(1.1f);
    EXPECT_TRUE(summon->CanCallMinion());
    summon->CallMinion(false);
    RunSeconds(1.1f);
    EXPECT_FALSE(summon->CanCallMinion()) << "two alive";
    // The pause has already run out, so the count of living minions is all that blocks a summon.
    // Switching one off is enough for it to stop counting as alive.
    const_cast<SceneObject*>(summon->Minions()[0].Get())->SetActive(false);
    EXPECT_EQ(summon->numberEnemyLive(), 1);
    EXPECT_TRUE(summon->CanCallMinion());
}
