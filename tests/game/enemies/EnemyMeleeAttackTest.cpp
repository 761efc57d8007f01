/*
 * Checks a melee blow: its damage, reach, target limit, sounds, rate and the end of the attack.
 * The swordsman, its check point and a wall that logs its hits come from SetUp, and tests then
 * tune the component and call Check4Hit or CheckPlayer by hand. Check4Hit returns how many targets
 * were hurt, and the wall's log tells what each blow carried. Sounds and floating texts are set up
 * just in the tests that read them.
 */
#include "game/enemies/EnemyMeleeAttack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/level/FloatingTextTemplate.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/enemies/EnemyArena.h"
#include "game/enemies/FloatingText.h"
#include "game/level/MenuManager.h"

using namespace engine;
using game::EnemyMeleeAttack;
using testutil::DamageLog;

namespace {

/// A swordsman at x = 3 facing left, its check point 0.5 ahead at chest height, and the wall's face
/// at x = 2.
class MeleeTest : public testutil::EnemyArena {
  protected:
    EnemyMeleeAttack* melee = nullptr;
    DamageLog* wall = nullptr;

    void SetUp() override {
        EnemyArena::SetUp();
        // The wall is 1 wide and starts at x = 1, so its right face is at x = 2.
        wall = &Target("Wall", 1);
        SceneObject& unit = Object("Swordsman", {3, 0}, enemy);
        SceneObject& point = unit.CreateChild("CheckPoint");
        // This puts the check point at x = 2.5, y = 0.6, which is 0.5 from the wall's face and so
        // within the radius of 0.6 set below.
        point.GetTransform().SetLocalPosition({-0.5f, 0.6f, 0});
        melee = &unit.AddComponent<EnemyMeleeAttack>();
        melee->checkPoint = &point;
        melee->targetLayer = LayerBits::Layer(player);
        melee->radiusCheck = 0.6f;
        Steps(1);
    }
    /// Shows floating texts for real: the level menus' canvas, the text template and its pool.
    void ShowTexts() {
        content::RegisterFloatingText(engine);
        scene().CreateObject("Menus").AddComponent<game::MenuManager>();
        content::AddFloatingTextManager(gm->Object(), *pool, 4);
        // The pool had its first frame in the arena's SetUp, before the text template existed, so
        // Start runs again to take it in.
        pool->Start();
    }
    std::vector<std::string> TextsOnScreen() {
        std::vector<std::string> out;
        for (auto* t : FindObjectsOfType<game::FloatingText>())
            if (auto* label = t->floatingText.Get()) out.push_back(label->text);
        return out;
    }
};

}  // namespace

TEST_F(MeleeTest, ABlowDealsTenPercentEitherWayInWholeNumbersAndACriticalDoublesIt) {
    ShowTexts();
    struct Case {
        int criticalPercent;
        float low, high, factor;
        bool crit;
    };
    // A base damage of 20 varies from 18 to 22, and doubled from 36 to 44. Chances of 0 and 100
    // percent leave nothing to luck. The plain case goes first, so no "CRIT!" from the other can
    // linger when its absence is checked.
    for (Case c : {Case{0, 18, 22, 1, false}, Case{100, 36, 44, 2, true}}) {
        SCOPED_TRACE(c.criticalPercent);
        melee->dealDamage = 20;
        melee->criticalPercent = c.criticalPercent;
        wall->hits.clear();
        std::set<float> seen;
        for (int i = 0; i < 400; ++i) {
            // A seed of its own for each blow spreads the draws and makes every run give the same
            // damages.
            Random::Seed(static_cast<uint64_t>(i) + 1);
            // The assertion also guards the next line, which reads the last hit and needs the log
            // not to be empty.
            ASSERT_EQ(melee->Check4Hit(), 1);
            float d = wall->hits.back().damage;
            EXPECT_GE(d, c.low);
            EXPECT_LE(d, c.high);
            EXPECT_EQ(d, std::trunc(d)) << "the variation is a whole number";
            seen.insert(d);
        }
        // The variation is cut toward zero, so the ends (exactly ±10 %) are rare; the middle shows.
        for (float d : {19.0f, 20.0f, 21.0f}) EXPECT_EQ(seen.count(d * c.factor), 1u) << d * c.factor;
        const DamageLog::Hit& hit = wall->hits.back();
        EXPECT_EQ(hit.instigator, &melee->Object());
        EXPECT_NEAR(hit.hitPoint.x, 2, 1e-3) << "where the blow met the wall's face";
        Steps(1);
        std::vector<std::string> texts = TextsOnScreen();
        bool crit = std::find(texts.begin(), texts.end(), "CRIT!") != texts.end();
        EXPECT_EQ(crit, c.crit);
    }
}

TEST_F(MeleeTest, TheBlowReachesFurtherThanTheUnitLooks) {
    // The wall's face is 0.5 from the check point: out of sight at 0.45, in reach of 1.2 x 0.45.
    melee->radiusCheck = 0.45f;
    EXPECT_FALSE(melee->CheckPlayer(false));
    // A blow reaches 1.2 x 0.45 = 0.54, past the 0.5 to the wall. With 0.4 below it reaches just
    // 0.48 and misses.
    EXPECT_EQ(melee->Check4Hit(), 1);
    melee->radiusCheck = 0.4f;
    EXPECT_EQ(melee->Check4Hit(), 0);
    melee->radiusCheck = 0.55f;
    // The wall is on the left, yet it is seen while facing right is passed: the facing is stored
    // but does not move the circle off the check point.
    EXPECT_TRUE(melee->CheckPlayer(true));
    EXPECT_TRUE(melee->FacingRight()) << "the facing is remembered";
}

TEST_F(MeleeTest, OneTargetPerBlowIsTheFirstTheQueryFindsAndTheBlowSoundsOnceForIt) {
    NullAudioDevice& audio = Listen();
    melee->soundAttacks = {SoundClip::Named("SwordHit")};
    DamageLog& archer = Target("Archer", 2.2f, {0.4f, 1.2f});
    melee->maxTargetPerHit = 1;
    EXPECT_EQ(melee->Check4Hit(), 1);
    // Both targets are in reach and either may be found first, so the sum of their hits is checked
    // rather than who was struck.
    EXPECT_EQ(wall->hits.size() + archer.hits.size(), 1u);
    EXPECT_EQ(PlaysOf(audio, "SwordHit"), 1);

    melee->maxTargetPerHit = 2;
    EXPECT_EQ(melee->Check4Hit(), 2);
    // One hit from the first blow and two from the second make three, and the sounds add up the
    // same way.
    EXPECT_EQ(wall->hits.size() + archer.hits.size(), 3u);
    EXPECT_EQ(PlaysOf(audio, "SwordHit"), 3);
}

TEST_F(MeleeTest, SomethingThatCannotBeHurtIsStruckWithASoundButTakesNoTargetsPlace) {
    NullAudioDevice& audio = Listen();
    melee->soundAttacks = {SoundClip::Named("SwordHit")};
    // The rock covers the check point and is on the target layer but has no DamageLog, so the
    // query finds it and nothing takes damage.
    Box("Rock", {2.4f, 0.5f}, {0.3f, 1}, player);
    melee->maxTargetPerHit = 2;
    EXPECT_EQ(melee->Check4Hit(), 1) << "only the wall can take the damage";
    EXPECT_EQ(PlaysOf(audio, "SwordHit"), 2);
}

TEST_F(MeleeTest, TheRateIsStrictAndTheFirstBlowIsNeverHeldBack) {
    melee->meleeRate = 1;
    EXPECT_TRUE(melee->AllowAction());
    melee->Action();
    EXPECT_EQ(melee->lastShoot, Time::time);
    // One second is 50 frames of 0.02 s, which lands on the rate itself. The single frame after it
    // goes over.
    RunSeconds(1);
    EXPECT_FALSE(melee->AllowAction()) << "exactly the rate is not more than the rate";
    Steps(1);
    EXPECT_TRUE(melee->AllowAction());
}

TEST_F(MeleeTest, TheEndOfABlowClearsTheAttackOneSecondLaterAndANewEndRestartsTheWait) {
    melee->isAttacking = true;
    melee->EndCheck4Hit();
    RunSeconds(0.6f);
    melee->EndCheck4Hit();
    RunSeconds(0.6f);
    // At 1.2 s the first wait would have ended at 1.0 s. The second, begun at 0.6 s, ends at 1.6
    // s, before the last check at 1.7 s.
    EXPECT_TRUE(melee->isAttacking);
    RunSeconds(0.5f);
    EXPECT_FALSE(melee->isAttacking);
}

TEST_F(MeleeTest, WithoutACheckPointTheUnitItselfIsTheCentreAndTheFaultIsLoggedOnce) {
    LogCapture log;
    melee->checkPoint = nullptr;
    // Measured from the unit at x = 3 the wall's face is 1 away, so the radius must be more than 1
    // to find it.
    melee->radiusCheck = 1.1f;
    EXPECT_TRUE(melee->CheckPlayer(false));
    melee->CheckPlayer(false);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
