/*
 * Tests what shots have in common: sorting a trigger contact into at most one outcome, and the two
 * forms of Initialize. ProbeShot notes each outcome as a string, and Touch hands it a contact
 * directly, so no physics step is involved. The layer mask is asked first; past it, shots with the
 * same owner ignore each other, and the rest is told apart as owner, damageable, body part or
 * other. A shot follows its owner by a reference that turns null when the owner is destroyed, but
 * keeps its own copy of the weapon record.
 */
#include "game/enemies/Projectile.h"

#include <cmath>

#include "tests/game/enemies/ShotFixture.h"

using namespace engine;
using game::Projectile;
using game::WeaponEffect;
using testutil::BodyPartTarget;
using testutil::DamageTarget;

namespace {

/// Notes which outcome each contact came to.
class ProbeShot : public Projectile, public game::ICanTakeDamage {
    // The probe can itself take damage, which lets the tests show that a shot meeting another shot
    // does not end in the damage outcome.
    FORTRESS_COMPONENT(ProbeShot)
  public:
    std::vector<std::string> outcomes;
    int initialized = 0;
    void OnInitialized() override { ++initialized; }
    void TakeDamage(float, Vec2, Vec2, SceneObject*, game::BODYPART, const WeaponEffect*,
                    game::WEAPON_EFFECT) override {}

  protected:
    void OnNotCollideWith(Collider2D& o) override { outcomes.push_back("not:" + o.Object().name); }
    void OnCollideOwner() override { outcomes.push_back("owner"); }
    void OnCollideTakeDamage(Collider2D& o, game::ICanTakeDamage&) override {
        outcomes.push_back("damage:" + o.Object().name);
    }
    void OnCollideTakeDamageBodyPart(Collider2D& o, game::ICanTakeDamageBodyPart&) override {
        outcomes.push_back("part:" + o.Object().name);
    }
    void OnCollideOther(Collider2D& o) override { outcomes.push_back("other:" + o.Object().name); }
};

class ProjectileTest : public testutil::GameTest {
  protected:
    static constexpr int counted = 10, uncounted = 11;
    SceneObject& shooter = Thing("Shooter", counted);
    // Must stay below `shooter`: members are initialised in the order they are declared, and this
    // one takes the shooter's address.
    ProbeShot& shot = MakeShot("Shot", &shooter);

    SceneObject& Thing(const std::string& name, int layer) {
        SceneObject& o = scene().CreateObject(name);
        o.layer = layer;
        o.AddComponent<BoxCollider2D>().SetTrigger(true);
        return o;
    }
    ProbeShot& MakeShot(const std::string& name, SceneObject* owner) {
        SceneObject& o = Thing(name, counted);
        auto& p = o.AddComponent<ProbeShot>();
        p.LayerCollision = LayerBits::Layer(counted);
        p.Owner = owner;
        return p;
    }
    // Returns just the first outcome, or "nothing", so a test that cares about a second one has to
    // look at `outcomes` as well.
    std::string Touch(ProbeShot& p, SceneObject& other) {
        // Without this, a contact that is ignored would report the outcome of the one before.
        p.outcomes.clear();
        p.OnTriggerEnter2D(*other.GetComponent<Collider2D>());
        return p.outcomes.empty() ? "nothing" : p.outcomes.front();
    }
};

TEST_F(ProjectileTest, EachContactComesToAtMostOneOutcome) {
    SceneObject& wall = Thing("Wall", counted);
    wall.AddComponent<DamageTarget>();
    // Could take damage, but its layer is not in the mask, which must be enough to rule it out.
    SceneObject& farWall = Thing("FarWall", uncounted);
    farWall.AddComponent<DamageTarget>();
    SceneObject& knee = Thing("Knee", counted);
    knee.AddComponent<BodyPartTarget>();
    SceneObject& crate = Thing("Crate", counted);
    // Fellow has the same owner as the shot and is ignored. Stranger and Ownerless do not, and
    // come out as "other" although they can take damage.
    SceneObject& fellow = MakeShot("Fellow", &shooter).Object();
    SceneObject& otherShooter = Thing("OtherShooter", counted);
    SceneObject& stranger = MakeShot("Stranger", &otherShooter).Object();
    SceneObject& ownerless = MakeShot("Ownerless", nullptr).Object();
    // A body part that can also take damage counts as damageable.
    SceneObject& armour = Thing("Armour", counted);
    armour.AddComponent<BodyPartTarget>();
    armour.AddComponent<DamageTarget>();

    struct Case {
        SceneObject* other;
        std::string expected;
    };
    for (const Case& c : {Case{&farWall, "not:FarWall"}, Case{&shooter, "owner"}, Case{&wall, "damage:Wall"},
                          Case{&knee, "part:Knee"}, Case{&crate, "other:Crate"}, Case{&fellow, "nothing"},
                          Case{&stranger, "other:Stranger"}, Case{&ownerless, "other:Ownerless"},
                          Case{&armour, "damage:Armour"}}) {
        EXPECT_EQ(Touch(shot, *c.other), c.expected) << c.other->name;
        EXPECT_LE(shot.outcomes.size(), 1u);
    }

    // The layer test comes first: an owner on a layer that does not count is just not collided with.
    shooter.layer = uncounted;
    EXPECT_EQ(Touch(shot, shooter), "not:Shooter");
}

TEST_F(ProjectileTest, ShotsWithoutOwnersAreFellowsAndHitEverythingDamageable) {
    // Two missing owners count as the same owner, so these shots ignore each other just as two
    // from one shooter do.
    ProbeShot& a = MakeShot("A", nullptr);
    ProbeShot& b = MakeShot("B", nullptr);
    SceneObject& wall = Thing("Wall", counted);
    wall.AddComponent<DamageTarget>();
    EXPECT_EQ(Touch(a, b.Object()), "nothing");
    EXPECT_EQ(Touch(a, wall), "damage:Wall");
    EXPECT_EQ(Touch(a, shooter), "other:Shooter") << "someone else's shooter is just scenery";
}

TEST_F(ProjectileTest, ContactsWithWhatIsBeingDestroyedOrAfterTheShotEndedAreDropped) {
    SceneObject& wall = Thing("Wall", counted);
    wall.AddComponent<DamageTarget>();
    // No frame runs after this, so the wall still exists but is marked for destruction; a contact
    // in that gap must be dropped.
    Destroy(wall);
    EXPECT_EQ(Touch(shot, wall), "nothing");

    SceneObject& crate = Thing("Crate", counted);
    // An inactive shot stands for one that has ended; the crate would otherwise give
    // "other:Crate".
    shot.Object().SetActive(false);
    EXPECT_EQ(Touch(shot, crate), "nothing");
}

TEST_F(ProjectileTest, AimedInitialisationTurnsAlongTheDirectionAndOnlyExplodersGoBack) {
    WeaponEffect poison;
    poison.effectType = game::WEAPON_EFFECT::POISON;
    struct Case {
        Vec2 direction;
        bool explosion, goBack, expectGoBack;
        float expectedAngle;
    };
    // The first case asks to go back without exploding and is refused; the second does both and is
    // allowed. The last expects 315, as angles are read from 0 to 360 and not as -45.
    for (Case c : {Case{{1, 0}, false, true, false, 0}, Case{{0, 1}, true, true, true, 90},
                   Case{{-1, 0}, true, false, false, 180}, Case{{1, -1}, false, false, false, 315}}) {
        shot.Initialize(&shooter, c.direction, {2, 3}, c.explosion, c.goBack, 42, &poison);
        EXPECT_NEAR(shot.GetTransform().EulerAngles().z, c.expectedAngle, 1e-3f);
        // The shot's own x axis must match the direction at unit length: {1, -1} becomes about
        // {0.707, -0.707}.
        Vec3 right = shot.GetTransform().Right();
        Vec2 unit = c.direction.Normalized();
        EXPECT_NEAR(right.x, unit.x, 1e-5f);
        EXPECT_NEAR(right.y, unit.y, 1e-5f);
        EXPECT_EQ(shot.CanGoBackOwner, c.expectGoBack);
        EXPECT_EQ(shot.Explosion, c.explosion);
    }
    EXPECT_EQ(shot.Owner.Get(), &shooter);
    EXPECT_EQ(shot.InitialVelocity, Vec2(2, 3));
    EXPECT_EQ(shot.NewDamage, 42);
    // Four cases, four calls: the hook runs once for each Initialize.
    EXPECT_EQ(shot.initialized, 4);
}

TEST_F(ProjectileTest, RangedInitialisationDrawsTheDamageAndLeavesTheTurn) {
    // A turn that fits no direction used here; if this form did aim, {-1, 0} would change it to
    // 180.
    shot.GetTransform().SetEulerAngles({0, 0, 30});
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 400; ++i) {
        shot.Initialize(&shooter, {-1, 0}, {}, false, 27.0f, 33.0f, 50.0f, {4, 1}, nullptr);
        lowest = std::min(lowest, shot.NewDamage);
        highest = std::max(highest, shot.NewDamage);
    }
    EXPECT_GE(lowest, 27.0f);
    EXPECT_LE(highest, 33.0f);
    // The half unit at either end is a twelfth of the range from 27 to 33, so 400 even draws are
    // all but certain to land in both.
    EXPECT_LT(lowest, 27.5f) << "spread over the whole range, not rounded";
    EXPECT_GT(highest, 32.5f);
    EXPECT_NE(std::floor(shot.NewDamage), shot.NewDamage);
    EXPECT_NEAR(shot.GetTransform().EulerAngles().z, 30, 1e-3f);
    EXPECT_EQ(shot.Force(), Vec2(4, 1));
    EXPECT_EQ(shot.GetWeaponEffect(), nullptr);
    EXPECT_EQ(shot.initialized, 400);
}

TEST_F(ProjectileTest, KeepsItsOwnCopyOfTheWeaponRecord) {
    auto effect = std::make_unique<WeaponEffect>();
    effect->effectType = game::WEAPON_EFFECT::FREEZE;
    effect->freezeTime = 7;
    // Equal bounds fix the damage at 10, leaving the weapon record as the point of interest.
    shot.Initialize(&shooter, {1, 0}, {}, false, 10.0f, 10.0f, 0, {}, effect.get());
    effect.reset();  // the shooter and its record are gone while the shot flies
    // The original has been freed by now, so a shot that had kept the pointer would be reading
    // dead memory here.
    ASSERT_NE(shot.GetWeaponEffect(), nullptr);
    EXPECT_EQ(shot.GetWeaponEffect()->effectType, game::WEAPON_EFFECT::FREEZE);
    EXPECT_EQ(shot.GetWeaponEffect()->freezeTime, 7);

    Destroy(shooter);
    // Completes the destruction, after which the shot's reference to its owner must read as null.
    Frames(1);
    EXPECT_EQ(shot.Owner.Get(), nullptr) << "a gone owner reads as none";
}

}  // namespace
