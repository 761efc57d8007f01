#include "game/archers/AffectZone.h"

#include <algorithm>

#include "tests/game/archers/PowerFixture.h"

using namespace engine;
using game::AffectZone;
using game::AffectZoneType;
using testutil::ZoneTarget;

namespace {

constexpr float kEps = 0.005f;

class AffectZoneTest : public testutil::PowerTest {
  protected:
    void SetUp() override {
        PowerTest::SetUp();
        Steps(1);  // the manager has hidden its (still empty) list: the zones here stay shown
    }
    /// Units standing in a row inside a wide zone at the origin, listed once the contacts are in.
    std::vector<ZoneTarget*> Row(int count) {
        std::vector<ZoneTarget*> units;
        for (int i = 0; i < count; ++i)
            units.push_back(&Unit("Unit " + std::to_string(i), {-2.5f + 0.5f * static_cast<float>(i), 0}));
        Steps(2);
        return units;
    }
    struct Strike {
        float at;
        int unit;
    };
    /// Every blow on `units`, in time order.
    static std::vector<Strike> Strikes(const std::vector<ZoneTarget*>& units) {
        std::vector<Strike> out;
        for (size_t i = 0; i < units.size(); ++i)
            for (float t : units[i]->Times("hit")) out.push_back({t, static_cast<int>(i)});
        std::stable_sort(out.begin(), out.end(), [](const Strike& a, const Strike& b) { return a.at < b.at; });
        return out;
    }
    /// Steps frame by frame until the zone's object is switched off; the game clock then, or -1.
    float RunUntilStopped(AffectZone& zone, float limit) {
        for (int i = 0; i < static_cast<int>(limit / step); ++i) {
            Steps(1);
            if (!zone.Object().ActiveSelf()) return Time::time;
        }
        return -1;
    }
};

TEST_F(AffectZoneTest, LightningStrikesTheUnitsInTurnPassAfterPassUntilItsTimeIsUp) {
    AffectZone& zone = Zone("Zone", {0, 0}, {6, 2});
    std::vector<ZoneTarget*> row = Row(4);
    // Units that arrive together are listed in the order their contacts were reported.
    std::vector<ZoneTarget*> units;
    for (const auto& listed : zone.EnemiesInZone()) units.push_back(dynamic_cast<ZoneTarget*>(listed.Get()));
    ASSERT_EQ(units.size(), row.size());
    manager->isAffectZoneWorking = true;
    const float start = Time::time;
    zone.Active(AffectZoneType::Lighting);
    const float stopped = RunUntilStopped(zone, 4);

    EXPECT_NEAR(stopped - start, zone.lightingActiveTime, step + kEps);
    EXPECT_FALSE(zone.IsWorking());
    EXPECT_FALSE(zone.isActived);
    EXPECT_FALSE(manager->isAffectZoneWorking) << "the stopped zone frees the powers";

    std::vector<Strike> strikes = Strikes(units);
    ASSERT_FALSE(strikes.empty());
    // The fresh list has one physics step and a frame to fill before the first blow.
    EXPECT_NEAR(strikes.front().at - start, 2 * step, kEps);
    int passes = 1, inPass = 0;
    for (size_t i = 0; i < strikes.size(); ++i) {
        if (i > 0) {
            float gap = strikes[i].at - strikes[i - 1].at;
            if (gap > 0.5f) {
                // The pause after a pass: the last unit's 0.1 to 0.2 s, the rate, one more frame.
                EXPECT_GE(gap, 0.1f + zone.lightingRate + step - kEps);
                EXPECT_LE(gap, 0.2f + zone.lightingRate + 2 * step + kEps);
                ++passes;
                inPass = 0;
            } else {
                EXPECT_GE(gap, 0.1f - kEps);
                EXPECT_LE(gap, 0.2f + step + kEps);
            }
        }
        EXPECT_EQ(strikes[i].unit, inPass++) << "each pass goes through the units in list order";
        // Waits end on the first frame at or after their time: a strike may share the last frame.
        EXPECT_LT(strikes[i].at, start + zone.lightingActiveTime + step + kEps);
    }
    EXPECT_GE(passes, 2);
    for (ZoneTarget* u : units)
        for (const ZoneTarget::Call& c : u->calls) {
            EXPECT_FLOAT_EQ(c.amount, zone.lightingDamage);
            ASSERT_NE(c.record, nullptr);
            EXPECT_EQ(c.record->effectType, game::WEAPON_EFFECT::LIGHTING);
        }
    int cracks = 0;
    for (const std::string& clip : Played()) cracks += clip == "Crack";
    EXPECT_EQ(cracks, static_cast<int>(strikes.size())) << "one crack per blow";
}

TEST_F(AffectZoneTest, ALightningZoneStopsInTheMiddleOfAPassOverACrowd) {
    AffectZone& zone = Zone("Zone", {0, 0}, {6, 2});
    zone.lightingActiveTime = 0.6f;
    std::vector<ZoneTarget*> units = Row(10);
    const float start = Time::time;
    zone.Active(AffectZoneType::Lighting);
    RunSeconds(2);
    std::vector<Strike> strikes = Strikes(units);
    // Ten blows need at least 0.04 + 9 × 0.1 s; at most 0.22 s apart, three fit into 0.6 s.
    EXPECT_LT(strikes.size(), 10u);
    EXPECT_GE(strikes.size(), 3u);
    EXPECT_LT(strikes.back().at, start + 0.6f + step + kEps);
    EXPECT_FALSE(zone.Object().ActiveSelf());
}

// A frozen zone strikes and freezes each unit once and then ends; without a unit it ends as soon as
// its empty pass is over, a physics step and a frame after it began.
TEST_F(AffectZoneTest, FrozenMakesExactlyOnePass) {
    struct Case {
        int units;
    };
    for (Case c : {Case{0}, Case{3}}) {
        SCOPED_TRACE(c.units);
        AffectZone& zone = Zone("Zone " + std::to_string(c.units), {0, 0}, {6, 2});
        std::vector<ZoneTarget*> units = Row(c.units);
        const float start = Time::time;
        zone.Active(AffectZoneType::Frozen);
        const float stopped = RunUntilStopped(zone, 3);
        ASSERT_GT(stopped, 0);
        std::vector<Strike> strikes = Strikes(units);
        ASSERT_EQ(strikes.size(), static_cast<size_t>(c.units));
        if (c.units == 0) {
            EXPECT_NEAR(stopped - start, 2 * step, kEps);
        } else {
            // The pass waits 0.1 to 0.2 s after its last unit as after every other.
            EXPECT_GE(stopped - strikes.back().at, 0.1f - kEps);
            EXPECT_LE(stopped - strikes.back().at, 0.2f + step + kEps);
        }
        for (ZoneTarget* u : units) {
            ASSERT_EQ(u->calls.size(), 2u);
            EXPECT_EQ(u->calls[0].what, "hit");
            EXPECT_FLOAT_EQ(u->calls[0].amount, zone.frozenDamage);
            EXPECT_EQ(u->calls[0].record, nullptr);
            EXPECT_EQ(u->calls[1].what, "freeze");
            EXPECT_FLOAT_EQ(u->calls[1].amount, zone.frozenAffectTime);
            u->Object().SetActive(false);
        }
        RunSeconds(1);
        for (ZoneTarget* u : units) EXPECT_EQ(u->calls.size(), 2u) << "nothing after the one pass";
    }
}

TEST_F(AffectZoneTest, PoisonComesBackEveryRatePlusAFrameForItsActiveTime) {
    AffectZone& zone = Zone("Zone", {0, 0}, {6, 2});
    std::vector<ZoneTarget*> units = Row(2);
    const float start = Time::time;
    zone.Active(AffectZoneType::Poison);
    RunSeconds(4);
    std::vector<float> first = units[0]->Times("poison");
    // Passes at 0.04, 0.56, ... 2.64 s: six before the zone ends at 3 s.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_NEAR(first[0] - start, 2 * step, kEps);
    // The rate, then one more frame; the wait ends on the first frame at or after its time, which the
    // clock's rounding may put one frame later.
    for (size_t i = 1; i < first.size(); ++i) {
        EXPECT_GE(first[i] - first[i - 1], zone.poisonRate + step - kEps);
        EXPECT_LE(first[i] - first[i - 1], zone.poisonRate + 2 * step + kEps);
    }
    EXPECT_EQ(units[1]->Times("poison"), first) << "no wait between the units of a pass";
    EXPECT_FLOAT_EQ(units[0]->calls[0].amount, zone.poisonDamage);
    EXPECT_FLOAT_EQ(units[0]->poisonTime, zone.poisonActiveTime);
    EXPECT_EQ(units[0]->Count("hit"), 0) << "poison is not a blow";
}

// A pass goes through the list as it stood when the pass began; who walks in or out meanwhile is
// struck, or spared, from the next pass on.
TEST_F(AffectZoneTest, UnitsEnteringOrLeavingDuringAPassCountFromTheNextPass) {
    AffectZone& zone = Zone("Zone", {0, 0}, {3, 2});
    // One a frame, so the list holds them in this order.
    ZoneTarget& a = Unit("A", {-1, 0});
    Steps(2);
    ZoneTarget& b = Unit("B", {0, 0});
    Steps(2);
    ZoneTarget& leaver = Unit("Leaver", {1, 0});
    ZoneTarget& comer = Unit("Comer", {6, 0});
    Steps(2);
    a.onHit = [&] {
        if (a.Count("hit") != 1) return;
        leaver.GetTransform().SetPosition({6, 2, 0});
        comer.GetTransform().SetPosition({0.5f, 0, 0});
    };
    zone.Active(AffectZoneType::Lighting);
    RunSeconds(3.2f);
    ASSERT_GE(a.Count("hit"), 2);
    const float secondPass = a.Times("hit")[1];
    EXPECT_GE(comer.Count("hit"), 1);
    for (float t : comer.Times("hit")) EXPECT_GE(t, secondPass) << "the newcomer waits for the next pass";
    for (float t : leaver.Times("hit")) EXPECT_LT(t, secondPass) << "the leaver is spared from the next pass";
    EXPECT_GE(b.Count("hit"), 2) << "who stays is struck pass after pass";
}

// A unit that died or was switched off stays listed until its contact ends; the passes leave it be:
// no blow, no effect, no sound.
TEST_F(AffectZoneTest, DeadAndSwitchedOffUnitsInTheListAreSkipped) {
    for (AffectZoneType type : {AffectZoneType::Lighting, AffectZoneType::Frozen, AffectZoneType::Poison}) {
        SCOPED_TRACE(static_cast<int>(type));
        device.ClearPlays();
        AffectZone& zone = Zone("Zone", {0, 0}, {6, 2});
        ZoneTarget& live = Unit("Live", {-1, 0});
        Steps(2);  // listed first
        ZoneTarget& dead = Unit("Dead", {0, 0}, 5);
        ZoneTarget& off = Unit("Off", {1, 0});
        Steps(2);
        dead.TakeDamage(100, {0, 0}, {0, 0}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NONE);
        ASSERT_TRUE(dead.IsDead());
        dead.calls.clear();
        // Switched off after the pass took its copy of the list.
        live.onHit = [&] { off.Object().SetActive(false); };
        if (type == AffectZoneType::Poison) off.Object().SetActive(false);
        zone.Active(type);
        RunSeconds(3.5f);
        EXPECT_FALSE(live.calls.empty());
        EXPECT_TRUE(dead.calls.empty());
        EXPECT_TRUE(off.calls.empty());
        int sounds = static_cast<int>(Played().size());
        EXPECT_EQ(sounds, type == AffectZoneType::Frozen ? 1 : static_cast<int>(live.calls.size()))
            << "one sound for each unit the zone worked on";
        for (SceneObject* o : {&zone.Object(), &live.Object(), &dead.Object(), &off.Object()}) Destroy(*o);
        manager->affectZoneList.clear();
        Steps(1);
    }
}

TEST_F(AffectZoneTest, AFrozenBlowThatKillsLeavesNoIce) {
    AffectZone& zone = Zone("Zone", {0, 0}, {6, 2});
    ZoneTarget& frail = Unit("Frail", {0, 0}, 5);
    Steps(2);
    zone.Active(AffectZoneType::Frozen);
    RunSeconds(0.5f);
    EXPECT_TRUE(frail.IsDead());
    EXPECT_EQ(frail.Count("freeze"), 0);
    EXPECT_EQ(Shown(iceFx), 0);
}

// The effects over the units are the pool's copies: switched off when their time is over, never
// destroyed, so the pool can hand them out again. Frozen and poison set that time to their own.
TEST_F(AffectZoneTest, PooledEffectsLastAsLongAsTheirEffectAndGoBackToThePool) {
    AffectZone& zone = Zone("Zone", {0, 0}, {6, 2});
    zone.frozenAffectTime = 1;
    Row(2);
    zone.Active(AffectZoneType::Frozen);
    RunSeconds(0.5f);
    EXPECT_EQ(Shown(iceFx), 2);
    for (const auto& r : scene().Roots())
        if (r->isPooled && r->ActiveSelf() && r->name.rfind("Ice", 0) == 0) {
            EXPECT_FLOAT_EQ(r->GetComponent<game::AutoDestroy>()->destroyAfterTime, 1);
        }
    RunSeconds(1);
    EXPECT_EQ(Shown(iceFx), 0);
    EXPECT_EQ(Copies(iceFx), 4) << "the copies are back in the pool, none destroyed";

    zone.Object().SetActive(true);
    zone.Active(AffectZoneType::Lighting);
    RunSeconds(0.1f);
    EXPECT_EQ(Shown(strikeFx), 1);
    RunSeconds(0.5f);
    EXPECT_EQ(Copies(strikeFx), 4);
}

TEST_F(AffectZoneTest, AZoneListsEachUnitOnTheEnemyLayerOnce) {
    AffectZone& zone = Zone("Zone", {0, 0}, {6, 2});
    Unit("Unit", {0, 0});
    SceneObject& stranger = Object("Stranger", {1, 0});  // a unit's component, but not on "Enemy"
    stranger.AddComponent<BoxCollider2D>().SetSize({0.4f, 0.4f});
    stranger.AddComponent<ZoneTarget>().startBehavior = game::STARTBEHAVIOR::PARACHUTE;
    Scenery("Crate", {-1, 0}, {0.4f, 0.4f}, enemyLayer);  // on the layer, but no unit
    Steps(5);
    ASSERT_EQ(zone.EnemiesInZone().size(), 1u);
    EXPECT_EQ(zone.EnemiesInZone()[0]->Object().name, "Unit");
    zone.Object().SetActive(false);
    zone.Object().SetActive(true);
    EXPECT_TRUE(zone.EnemiesInZone().empty()) << "shown again, the zone starts a fresh list";
}

}  // namespace
