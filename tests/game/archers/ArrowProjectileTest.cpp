/*
 * Checks the arrow's life from launch to removal: the damage draw, the flight, the hit, sticking
 * in a target or scenery, and reuse through the pool. Tests build one template arrow, copy it,
 * start the copy with Init, then advance the simulation in fixed frames of 0.02 s and read back
 * what happened. Evidence comes from outside the arrow as well: the hits a target recorded, the
 * clips played and the impact effects shown. Hits and removals happen inside frames, so a test has
 * to step before it looks.
 */
#include "game/archers/ArrowProjectile.h"

#include <cmath>

#include "content/art/Art.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/LevelHud.h"
#include "engine/render/ArtBook.h"
#include "game/enemies/FloatingText.h"
#include "game/level/GameManager.h"
#include "tests/game/enemies/ShotFixture.h"

using namespace engine;
using game::ArrowProjectile;
using game::WEAPON_EFFECT;
using game::WeaponEffect;
using testutil::DamageTarget;

namespace {

// Members initialise in the order they are declared, and MakeTemplate stores the addresses of both
// sprites, so flight and blood must stay above arrowTemplate.
class ArrowProjectileTest : public testutil::ShotTest {
  protected:
    // Distance from the arrow's origin to its head along local x. A struck face at x = 2.75
    // therefore leaves the origin at 2.75 - 0.35 = 2.40.
    static constexpr float tip = 0.35f;
    // The painters draw nothing because the tests compare sprites by address, which is enough to
    // tell the flying picture from the bloody one.
    const Sprite& flight = ArtBook::Add("test/arrow", 40, 8, [](Painter&) {});
    const Sprite& blood = ArtBook::Add("test/arrow-blood", 40, 8, [](Painter&) {});
    SceneObject& arrowTemplate = MakeTemplate();
    // Shoot hands out this record's address, so it is a member that lives as long as the test and
    // not a local of Shoot.
    WeaponEffect effect = Effect();

    static WeaponEffect Effect() {
        WeaponEffect e;
        e.effectType = WEAPON_EFFECT::FREEZE;
        e.poisonChance = 0.4f;
        return e;
    }
    SceneObject& MakeTemplate() {
        SceneObject& a = engine.TemplateScene().CreateObject("Arrow");
        a.layer = arrows;
        a.AddComponent<Rigidbody2D>();
        auto& body = a.AddComponent<CircleCollider2D>();
        body.SetRadius(0.05f);
        body.SetTrigger(true);
        a.CreateChild("head").GetTransform().SetLocalPosition({tip, 0, 0});
        auto& picture = a.CreateChild("Picture").AddComponent<SpriteRenderer>();
        picture.sprite = &flight;
        auto& arrow = a.AddComponent<ArrowProjectile>();
        // The arrow's own layer is left out of the mask. The test about its own collider replaces
        // this mask with one that holds every layer.
        arrow.LayerCollision = LayerBits::Layer(enemyLayer).With(ground).With(bullets);
        arrow.arrowImage = &picture;
        arrow.hitImageBlood = &blood;
        arrow.DestroyEffect = &impact;
        arrow.soundHitEnemy = hitClip;
        arrow.soundHitNothing = missClip;
        return a;
    }
    /// An arrow as the archer shoots it: copied at the fire point, then launched.
    ArrowProjectile& Shoot(Vec2 from, Vec2 velocity, float gravity = 0, std::optional<float> disableAtY = std::nullopt,
                           WEAPON_EFFECT forced = WEAPON_EFFECT::NONE, bool critical = false) {
        // The position is given with the copy, before Init runs, so the flight begins at the fire
        // point and not where the template stands.
        SceneObject& copy = Instantiate(arrowTemplate, {from.x, from.y, 0}, Quat::Identity());
        auto* arrow = copy.GetComponent<ArrowProjectile>();
        // The damage bounds 30 and 50 allow 30 to 49, because the upper bound is excluded.
        arrow->Init(30, 50, velocity, gravity, critical, &effect, forced, disableAtY);
        return *arrow;
    }
    // Reads the arrow's own switch, not that of its parents. An arrow hidden by an inactive parent
    // would still count as live here, which is why the sticking tests check the parent too.
    static bool Live(const ArrowProjectile& a) { return a.Object().ActiveSelf(); }
    static const Sprite* Picture(const ArrowProjectile& a) { return a.arrowImage->sprite.Get(); }
};

TEST_F(ArrowProjectileTest, DrawsItsDamageFromTheLowerBoundUpToButNotIncludingTheUpper) {
    SceneObject& copy = Instantiate(arrowTemplate, {0, 0, 0}, Quat::Identity());
    auto* arrow = copy.GetComponent<ArrowProjectile>();
    struct Case {
        int min, max, lowest, highest;
    };
    // Equal bounds are a case of their own: the half-open range 40 to 40 is empty, yet the draw
    // must give 40.
    for (Case c : {Case{30, 50, 30, 49}, Case{40, 40, 40, 40}}) {
        int lowest = 1 << 30, highest = -1;
        // Init draws the damage anew on each call, so one arrow serves for the whole sample. With
        // 20 equally likely values, 600 draws miss a given one with a chance of 0.95^600, about 4
        // in 10^14, so checking both extremes is not a gamble.
        for (int i = 0; i < 600; ++i) {
            arrow->Init(c.min, c.max, {1, 0}, 1, false, &effect, WEAPON_EFFECT::NONE, std::nullopt);
            lowest = std::min(lowest, arrow->GetDamage());
            highest = std::max(highest, arrow->GetDamage());
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
    }
}

TEST_F(ArrowProjectileTest, PhysicsFliesItAndItTurnsAlongItsFlight) {
    ArrowProjectile& arrow = Shoot({0, 0}, {6, 6}, 1);
    auto* body = arrow.GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->BodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->GravityScale(), 1);
    Vec2 before{};
    // 40 frames are 0.8 s. Under a gravity of 9.81 the top of the arc comes after 6 / 9.81 = 0.61
    // s, so the arrow is already falling when its heading is compared.
    for (int i = 0; i < 40; ++i) {
        before = At(arrow.Object());
        Steps(1);
    }
    Vec2 now = At(arrow.Object());
    EXPECT_NEAR(now.x, 40 * step * 6, 0.01f);
    EXPECT_LT(now.y, 40 * step * 6 - 0.5f) << "gravity bends the flight";
    // The heading is taken from the last frame's movement, since gravity has turned the arrow away
    // from its launch direction.
    Vec2 heading = (now - before).Normalized();
    Vec3 right = arrow.GetTransform().Right();
    EXPECT_NEAR(right.x, heading.x, 1e-3f);
    EXPECT_NEAR(right.y, heading.y, 1e-3f);
    EXPECT_LT(right.y, 0) << "nose down after the top of the arc";
}

TEST_F(ArrowProjectileTest, StrikesTheFirstDamageableThingOnItsStretchAndStaysInItForAFrame) {
    DamageTarget& front = Target("Front", {3, 0}, {0.5f, 2}, enemyLayer);
    DamageTarget& behind = Target("Behind", {3.6f, 0}, {0.5f, 2}, enemyLayer);
    // The stop height of -1 is never reached in this level flight. The forced effect differs from
    // the record's FREEZE so that a mix-up of the two would show.
    ArrowProjectile& arrow = Shoot({0, 0}, {10, 0}, 0, -1, WEAPON_EFFECT::POISON);
    int frames = 0;
    // The frame limit turns a missed target into a failed assertion instead of an endless loop.
    while (!arrow.IsHit() && frames < 100) {
        Steps(1);
        ++frames;
    }
    ASSERT_TRUE(arrow.IsHit());
    ASSERT_EQ(front.hits.size(), 1u);
    EXPECT_TRUE(behind.hits.empty()) << "one hit: only the first collider counts";
    const DamageTarget::Hit& hit = front.hits[0];
    EXPECT_EQ(hit.damage, static_cast<float>(arrow.GetDamage()));
    EXPECT_EQ(hit.force, Vec2(0, 0));
    EXPECT_EQ(hit.instigator, nullptr) << "archers set no owner";
    EXPECT_EQ(hit.bodyPart, game::BODYPART::NONE);
    EXPECT_EQ(hit.forceEffect, WEAPON_EFFECT::POISON);
    ASSERT_TRUE(hit.weaponEffect.has_value());
    EXPECT_EQ(hit.weaponEffect->effectType, WEAPON_EFFECT::FREEZE) << "the record goes along unchanged";
    EXPECT_EQ(hit.weaponEffect->poisonChance, 0.4f);

    // The tip sits on the struck face, and the arrow is stuck in what it hit.
    EXPECT_NEAR(At(arrow.Object()).x, 2.75f - tip, 1e-4f);
    EXPECT_NEAR(hit.hitPoint.x, 2.75f - tip, 1e-4f) << "the hit point is the arrow's position";
    EXPECT_EQ(arrow.Object().Parent(), &front.Object());
    EXPECT_EQ(Picture(arrow), &blood);
    EXPECT_EQ(Played(), std::vector<std::string>{"Hit"});
    EXPECT_TRUE(arrow.GetComponent<Rigidbody2D>()->IsKinematic());

    Steps(1);
    EXPECT_FALSE(Live(arrow));
    ASSERT_EQ(ImpactsShown().size(), 1u);
    EXPECT_NEAR(At(*ImpactsShown()[0]).x, 2.75f - tip, 1e-4f);
    EXPECT_EQ(arrow.Object().Parent(), nullptr) << "back where it was made, for the next shot";
    EXPECT_TRUE(front.Object().ActiveSelf());
}

TEST_F(ArrowProjectileTest, SticksInSceneryForThreeSecondsWithTheMissSound) {
    SceneObject& rock = Scenery("Rock", {2, 0}, {0.5f, 2});
    ArrowProjectile& arrow = Shoot({0, 0}, {10, 0});
    for (int i = 0; i < 100 && !arrow.IsHit(); ++i) Steps(1);
    ASSERT_TRUE(arrow.IsHit());
    EXPECT_EQ(arrow.Object().Parent(), &rock);
    EXPECT_EQ(Picture(arrow), &flight) << "no blood on stone";
    EXPECT_EQ(Played(), std::vector<std::string>{"Miss"});
    // Nothing here takes damage, so the arrow stays for the delay: 145 frames are 2.9 s, and the 6
    // that follow bring it to 3.02 s, just past the removal.
    Steps(145);
    EXPECT_TRUE(Live(arrow)) << "still stuck 2.9 s later";
    Steps(6);
    EXPECT_FALSE(Live(arrow));
    EXPECT_EQ(ImpactsShown().size(), 1u);
    EXPECT_EQ(arrow.Object().Parent(), nullptr);
}

TEST_F(ArrowProjectileTest, AimedAboveItsFirePointItGivesUpAtOnceAndGoesThreeSecondsLater) {
    ArrowProjectile& arrow = Shoot({0, 0}, {4, 3}, 1, /*disableAtY=*/1.5f);
    // The arrow is still rising in this frame. Being below the stop height is enough to end the
    // flight, whichever way it moves.
    Steps(1);
    EXPECT_TRUE(arrow.IsHit());
    EXPECT_EQ(Played(), std::vector<std::string>{"Miss"});
    Vec2 stopped = At(arrow.Object());
    Steps(140);
    EXPECT_EQ(At(arrow.Object()), stopped) << "the body no longer moves";
    EXPECT_TRUE(Live(arrow));
    Steps(20);
    EXPECT_FALSE(Live(arrow));
    // The list is compared again to show that an arrow lying below its stop height does not repeat
    // the miss sound in later frames.
    EXPECT_EQ(Played(), std::vector<std::string>{"Miss"});
}

TEST_F(ArrowProjectileTest, AnyStopHeightStopsItAndOnlyNoHeightLetsItFallOn) {
    struct Case {
        const char* name;
        std::optional<float> stopAt;
    };
    // -1 is a height like any other: an aim point one unit below the bow.
    for (Case c : {Case{"aimed at -1", -1.0f}, Case{"aimed at -2.5", -2.5f}, Case{"no stop height", {}}}) {
        SCOPED_TRACE(c.name);
        ArrowProjectile& arrow = Shoot({0, 0}, {3, 0}, 1, c.stopAt);
        Steps(100);  // two seconds: it falls well below both heights
        if (c.stopAt) {
            EXPECT_TRUE(arrow.IsHit());
            EXPECT_LT(At(arrow.Object()).y, *c.stopAt);
            // Having fallen 2.5 units it moves at about 7 units per second, or 0.14 a frame, so
            // the frame that notices the height overshoots it by far less than 0.5.
            EXPECT_GT(At(arrow.Object()).y, *c.stopAt - 0.5f) << "stopped just below its height";
        } else {
            EXPECT_FALSE(arrow.IsHit());
            // Two seconds of free fall cover about 19.6 units, and they end before the arrow's
            // time to live does.
            EXPECT_LT(At(arrow.Object()).y, -10);
        }
        Destroy(arrow.Object());
        Steps(1);
    }
}

TEST_F(ArrowProjectileTest, AHitAndAFallBelowTheAimInOneFrameBothRunAndTheHitsRemovalWins) {
    DamageTarget& target = Target("Target", {0.3f, 0}, {0.2f, 2}, enemyLayer);
    // At 20 units per second the arrow covers 0.4 in one frame and so crosses the target, which
    // spans 0.2 to 0.4. Its height of 0 is below the stop height of 1 in that same frame, so both
    // endings are due together.
    ArrowProjectile& arrow = Shoot({0, 0}, {20, 0}, 0, /*disableAtY=*/1);
    Steps(1);
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Hit", "Miss"}));
    // Had the miss's three-second removal replaced the hit's, the arrow would still be live after
    // this frame.
    Steps(1);
    EXPECT_FALSE(Live(arrow)) << "the undelayed removal goes first";
}

TEST_F(ArrowProjectileTest, ACriticalHitIsMarkedAboveTheTargetAndDealsTheOrdinaryDamage) {
    content::RegisterArt();
    content::RegisterFloatingText(engine);
    content::BuildLevelHud(scene());
    SceneObject& host = scene().CreateObject("Texts");
    content::AddFloatingTextManager(host, *pool, 4);
    Steps(1);
    auto shown = [&] {
        std::vector<game::FloatingText*> out;
        for (auto* t : FindObjectsOfType<game::FloatingText>()) out.push_back(t);
        return out;
    };
    // The two lanes are 3 units apart and the targets 2 high, spanning -1 to 1 and 2 to 4, so each
    // arrow can meet just its own target.
    DamageTarget& plain = Target("Plain", {2, 0}, {0.5f, 2}, enemyLayer);
    DamageTarget& marked = Target("Marked", {2, 3}, {0.5f, 2}, enemyLayer);
    Shoot({0, 0}, {10, 0});
    Shoot({0, 3}, {10, 0}, 0, std::nullopt, WEAPON_EFFECT::NONE, /*critical=*/true);
    Steps(20);
    ASSERT_EQ(plain.hits.size(), 1u);
    ASSERT_EQ(marked.hits.size(), 1u);
    EXPECT_GE(marked.hits[0].damage, 30);
    EXPECT_LT(marked.hits[0].damage, 50) << "no extra damage";
    auto texts = shown();
    ASSERT_EQ(texts.size(), 1u) << "only the critical arrow is marked";
    EXPECT_EQ(texts[0]->floatingText->text, "CRIT!");
    EXPECT_EQ(texts[0]->floatingText->color, (Rgba{1, 235 / 255.0f, 4 / 255.0f, 1}));
    EXPECT_EQ(texts[0]->floatingText->fontSize, 30);
    EXPECT_EQ(texts[0]->CurrentPos(), (Vec2{2, 4})) << "one unit above the target's position";
}

TEST_F(ArrowProjectileTest, GoesAfterItsTimeToLive) {
    ArrowProjectile& arrow = Shoot({0, 0}, {1, 0});
    // 149 frames are 2.98 s and 152 are 3.04 s, either side of a three-second life. Nothing lies
    // in the way, so time alone removes the arrow: with the impact effect, but without a sound.
    Steps(149);
    EXPECT_TRUE(Live(arrow));
    Steps(3);
    EXPECT_FALSE(Live(arrow));
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(ImpactsShown().size(), 1u);
}

TEST_F(ArrowProjectileTest, WhateverDamagesItRemovesItSilently) {
    DamageTarget& target = Target("Target", {2, 0}, {0.5f, 2}, enemyLayer);
    ArrowProjectile& arrow = Shoot({0, 0}, {5, 0});
    // After two frames the origin is at 0.2 and the tip at 0.55, well short of the target's face
    // at 1.75, so the removal cannot come from a hit.
    Steps(2);
    arrow.TakeDamage(1, {}, {}, nullptr, game::BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    Steps(1);
    EXPECT_FALSE(Live(arrow));
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(target.hits.empty());
}

TEST_F(ArrowProjectileTest, ShootsEnemyBulletsDown) {
    SceneObject& bullet = Object("Bullet", {2, 0}, bullets);
    bullet.AddComponent<BoxCollider2D>().SetSize({0.2f, 0.2f});
    DamageTarget& shot = bullet.AddComponent<DamageTarget>();
    ArrowProjectile& arrow = Shoot({0, 0}, {10, 0});
    Steps(20);
    EXPECT_EQ(shot.hits.size(), 1u);
    EXPECT_FALSE(Live(arrow));
}

TEST_F(ArrowProjectileTest, NeverHitsItsOwnColliderEvenWhenItsLayerIsInItsMask) {
    // Set on the template before the shot so that the copy carries it. An arrow that struck its
    // own circle would stop in its first frame instead of reaching x = 1 after 0.2 s.
    arrowTemplate.GetComponent<ArrowProjectile>()->LayerCollision = LayerBits::Everything();
    ArrowProjectile& arrow = Shoot({0, 0}, {5, 0});
    Steps(10);
    EXPECT_FALSE(arrow.IsHit());
    EXPECT_NEAR(At(arrow.Object()).x, 1.0f, 0.01f);
}

TEST_F(ArrowProjectileTest, DoesNotStickInATargetThatTheHitMadeDisappear) {
    DamageTarget& target = Target("Target", {2, 0}, {0.5f, 2}, enemyLayer);
    // The target switches off while the arrow is still handling the hit. An arrow attached to it
    // afterwards would be hidden along with it, and its removal and impact effect would not show.
    target.onHit = [&] { target.Object().SetActive(false); };  // killed and gone at once
    ArrowProjectile& arrow = Shoot({0, 0}, {10, 0});
    Steps(20);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(arrow.Object().Parent(), nullptr);
    EXPECT_FALSE(Live(arrow)) << "removed as usual, not hidden inside the target";
    EXPECT_EQ(ImpactsShown().size(), 1u);

    DamageTarget& doomed = Target("Doomed", {2, 2}, {0.5f, 2}, enemyLayer);
    // Counted outside the target, because the target no longer exists when the count is read after
    // the steps.
    int doomedHits = 0;
    doomed.onHit = [&] {
        ++doomedHits;
        // Destruction waits for the end of the frame, so unlike the first target this one is still
        // active when the arrow decides whether to stick. As its child, the arrow would be
        // destroyed too and lost to the pool.
        Destroy(doomed.Object());
    };
    ArrowProjectile& second = Shoot({0, 2}, {10, 0});
    Steps(20);  // the target is gone after the frame of the hit
    ASSERT_EQ(doomedHits, 1);
    EXPECT_FALSE(Live(second));
    EXPECT_FALSE(second.Object().IsDestroyPending()) << "it did not go down with the target";
}

TEST_F(ArrowProjectileTest, FliesThroughWhatIsBeingDestroyedThisFrame) {
    DamageTarget& dying = Target("Dying", {0.25f, 0}, {0.1f, 2}, enemyLayer);
    DamageTarget& next = Target("Next", {0.35f, 0}, {0.1f, 2}, enemyLayer);
    // One frame's 0.4 units cover both targets, and the dying one is nearer. The hit on the next
    // one shows that the arrow skipped it and did not merely stop there.
    ArrowProjectile& arrow = Shoot({0, 0}, {20, 0});
    Destroy(dying.Object());  // leaves at the end of the coming frame
    Steps(1);
    EXPECT_TRUE(arrow.IsHit());
    EXPECT_EQ(next.hits.size(), 1u);
}

TEST_F(ArrowProjectileTest, LeavesWhatItIsStuckInWhenThatGoesInactiveAndStaysRemoved) {
    SceneObject& cart = Scenery("Cart", {2, 0}, {0.5f, 2});
    ArrowProjectile& arrow = Shoot({0, 0}, {10, 0});
    Steps(20);
    ASSERT_EQ(arrow.Object().Parent(), &cart);
    cart.SetActive(false);
    // No step lies between the switch and this check: the arrow must let go during SetActive
    // itself.
    EXPECT_EQ(arrow.Object().Parent(), nullptr);
    EXPECT_FALSE(Live(arrow));
    cart.SetActive(true);
    // Four seconds exceed the three-second stay, so a leftover timer would have had time to act as
    // well.
    Steps(200);
    EXPECT_FALSE(Live(arrow)) << "it does not come back with the cart";
}

TEST_F(ArrowProjectileTest, APooledCopyStartsEachFlightAfresh) {
    // With a single copy in the pool, the second and third launches reuse the first arrow, and the
    // state left by its earlier flights is what gets tested.
    game::SpawnSystemHelper::PreloadObject(&arrowTemplate, 1);
    auto launch = [&](Vec2 from, Vec2 velocity) {
        SceneObject* copy = game::SpawnSystemHelper::GetNextObject(&arrowTemplate, true);
        // The position is set before Init, so the new flight's first stretch starts here and not
        // where the copy last lay.
        copy->GetTransform().SetPosition({from.x, from.y, 0});
        auto* a = copy->GetComponent<ArrowProjectile>();
        a->Init(30, 31, velocity, 0, false, &effect, WEAPON_EFFECT::NONE, std::nullopt);
        return a;
    };
    Steps(1);  // the pool fills before the first frame
    DamageTarget& first = Target("First", {3, 0}, {0.5f, 2}, enemyLayer);
    ArrowProjectile* arrow = launch({0, 0}, {10, 0});
    Steps(30);
    ASSERT_EQ(first.hits.size(), 1u);
    ASSERT_FALSE(Live(*arrow));

    // Between where the last flight ended and the new fire point: no stroke across it.
    DamageTarget& between = Target("Between", {1.5f, 5}, {0.5f, 12}, enemyLayer);
    ArrowProjectile* again = launch({0, 0}, {0, 3});
    EXPECT_EQ(again, arrow);
    EXPECT_EQ(Picture(*again), &flight);
    EXPECT_FALSE(again->IsHit());
    Steps(5);
    EXPECT_TRUE(between.hits.empty());
    EXPECT_FALSE(again->IsHit());

    // Handed out again while still stuck in scenery: the old removal does not cut the new flight.
    SceneObject& wall = Scenery("Wall", {0, 3}, {4, 0.2f});
    // The tip needs about 0.85 s to reach the wall's face at 2.9, so by the next launch the arrow
    // has been stuck for roughly 1.25 s. Its old removal would fall due some 1.75 s later, inside
    // the 2 s for which the third flight is watched.
    Steps(100);
    ASSERT_EQ(again->Object().Parent(), &wall);
    ArrowProjectile* third = launch({-5, -5}, {-1, 0});
    // Checked before any step: taking the copy out again must already have detached it from the
    // wall.
    EXPECT_EQ(third->Object().Parent(), nullptr);
    Steps(100);
    EXPECT_TRUE(Live(*third)) << "alive 2 s into its own flight";
}

TEST_F(ArrowProjectileTest, ListsItselfWithTheLevelOnceAndNeedsNoLevel) {
    // No GameManager exists yet, so this arrow has to start without a level to register with.
    ArrowProjectile& loose = Shoot({0, 0}, {1, 0});
    Steps(2);
    EXPECT_TRUE(loose.HasStarted());

    auto& gm = scene().CreateObject("GameManager").AddComponent<game::GameManager>();
    ArrowProjectile& arrow = Shoot({0, 0}, {1, 0});
    Steps(2);
    int listed = 0;
    // The arrow is converted to its listener base first, since a base's address may differ from
    // that of the whole object.
    for (const auto& l : gm.listeners) listed += l.Get() == static_cast<game::IListener*>(&arrow);
    EXPECT_EQ(listed, 1);
}

}  // namespace
