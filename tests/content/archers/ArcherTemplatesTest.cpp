/*
 * Checks the archer templates by placing live copies in a small scene and asking them about their
 * looks and badges, where they stand and shoot from, and how far their probe sees. Place makes
 * such a copy and runs one frame; it relies on SetUp having registered the templates. The distance
 * given by ArcherTemplates::Reach is held against both the target probe and the arcs that
 * BallisticAim finds, so a change to one of the three has to keep the others in step.
 */
#include "content/archers/ArcherTemplates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/archers/ArcherUpgrades.h"
#include "content/enemies/EnemyLayers.h"
#include "content/figures/FigureSkeletons.h"
#include "engine/animation/StickFigure.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameFixture.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/BallisticAim.h"
#include "game/level/GameManager.h"

using content::ArcherTemplates;
using content::EnemyLayers;
using content::FigureKind;
using engine::LayerBits;
using engine::SceneObject;
using engine::Vec2;
using game::Player_Archer;

namespace {

class ArcherTemplatesTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        engine::PhysicsWorld::Install(engine);
        ASSERT_TRUE(ArcherTemplates::Register(engine));
        auto& gm = scene().CreateObject("GameManager").AddComponent<game::GameManager>();
        gm.layerEnemy = LayerBits::Layer(EnemyLayers::Enemy());
    }
    /// A live copy of a type's template standing at `at`, after its first frame.
    Player_Archer& Place(const std::string& id, Vec2 at = {0, 0}) {
        SceneObject* source = engine::Resources::Load(ArcherTemplates::ResourceName(id));
        EXPECT_NE(source, nullptr) << id;
        // A copy, so that what a test changes on it does not reach the shared template.
        SceneObject& copy = engine::Instantiate(*source, {at.x, at.y, 0});
        Frames(1);
        return *copy.GetComponent<Player_Archer>();
    }
    // A badge that is not set and one that is set but inactive both count as not shown.
    static bool Shown(const engine::Ref<SceneObject>& badge) { return badge && badge->ActiveSelf(); }
};

TEST_F(ArcherTemplatesTest, EachTypeHasItsOwnFigureBadgesAndUpgradeRecord) {
    struct Case {
        const char* id;
        FigureKind figure;
        bool ice, poison, twin;
    };
    const Case cases[] = {
        {ArcherTemplates::kArcher, FigureKind::Archer, false, false, false},
        {ArcherTemplates::kDoubleArcher, FigureKind::ArcherDouble, false, false, true},
        {ArcherTemplates::kPoisonArcher, FigureKind::ArcherElemental, false, true, false},
    };
    std::set<std::pair<uint32_t, uint32_t>> looks;  // hat and bow colours
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Player_Archer& archer = Place(c.id);
        auto* figure = archer.GetComponentInChildren<engine::StickFigure>();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->skeleton, content::FigureSkeletons::Name(c.figure));
        EXPECT_EQ(Shown(archer.iconIce), c.ice);
        EXPECT_EQ(Shown(archer.iconPoison), c.poison);
        EXPECT_EQ(Shown(archer.iconDoubleArrow), c.twin);
        ASSERT_TRUE(archer.upgradedCharacterID);
        EXPECT_EQ(archer.upgradedCharacterID->ID, c.id);
        // The ID component has to sit on the copy itself, not still be that of the template.
        EXPECT_EQ(&archer.upgradedCharacterID->Object(), &archer.Object());
        // Packs a colour as 0xRRGGBB, an integer that std::set can order: (1, 0.5, 0) gives 255,
        // 127 and 0, so 0xFF7F00.
        auto pack = [](engine::Rgba k) {
            return static_cast<uint32_t>(k.r * 255) << 16 | static_cast<uint32_t>(k.g * 255) << 8 |
                   static_cast<uint32_t>(k.b * 255);
        };
        const auto& colours = figure->colours;
        ASSERT_GE(colours.size(), 5u);
        looks.insert({pack(colours[4]), pack(colours[2])});
    }
    // The set drops duplicates, so two types alike in both colours would leave 2.
    EXPECT_EQ(looks.size(), 3u);
}

TEST_F(ArcherTemplatesTest, ArchersOnTheWallFaceTheFieldStandStillAndShootFromTheirBow) {
    Player_Archer& archer = Place(ArcherTemplates::kArcher, {-4, 0.5f});
    EXPECT_TRUE(archer.isFacingRight());
    EXPECT_EQ(archer.Direction().x, 1);
    EXPECT_EQ(archer.walkSpeed, 0);
    EXPECT_EQ(archer.gravity, 0);
    EXPECT_EQ(archer.Object().layer, EnemyLayers::Player());
    ASSERT_TRUE(archer.firePostion);
    Vec2 bow = archer.firePostion->GetTransform().Position();
    EXPECT_GT(bow.x, -4);  // in front of the body
    EXPECT_GT(bow.y, 0.5f);
    ASSERT_TRUE(archer.arrow);
    // The copy still refers to the one registered arrow, not to an arrow of its own.
    EXPECT_EQ(archer.arrow.Get(), engine::Resources::Load(ArcherTemplates::kArrow));
    EXPECT_NE(archer.arrow->GetComponent<game::ArrowProjectile>(), nullptr);
    Frames(30);
    EXPECT_EQ(archer.GetTransform().Position(), engine::Vec3(-4, 0.5f, 0));
}

TEST_F(ArcherTemplatesTest, TheProbeCoversTheFieldFromTheWallOutToTheArrowsReach) {
    const float height = content::ArcherSetup{}.heightAboveGround;
    Player_Archer& archer = Place(ArcherTemplates::kArcher, {0, height});
    float reach = ArcherTemplates::Reach(archer.force, archer.gravityScale, height + 0.8f);
    struct Case {
        const char* name;
        Vec2 at;
        bool seen;
    };
    // A foe is a box 0.4 wide around its point: at reach - 0.4 it lies fully inside the reach, its
    // far edge at reach - 0.2, and at reach + 0.6 its near edge is 0.4 beyond.
    const Case cases[] = {
        {"at the foot of the wall", {0.5f, 0.3f}, true},   {"halfway out", {reach / 2, 0.3f}, true},
        {"just within reach", {reach - 0.4f, 0.3f}, true}, {"a flyer overhead", {4, 3.2f}, true},
        {"out of reach", {reach + 0.6f, 0.3f}, false},     {"behind the wall", {-3, 0.3f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& foe = scene().CreateObject("Foe");
        foe.layer = EnemyLayers::Enemy();
        foe.GetTransform().SetPosition({c.at.x, c.at.y, 0});
        foe.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.4f});
        EXPECT_EQ(archer.checkTargetHelper->CheckTarget(1), c.seen);
        // Switched off so that the next case is not answered by this foe.
        foe.SetActive(false);
    }
    // Within its reach the search finds an arc through a unit's aim point; past it arrows fall short.
    game::BallisticAim aim = archer.Aim();
    Vec2 bow{0, height + 0.8f};
    // Searches an angle for a target x away, then evaluates a flight with the full sample count
    // and returns how near it comes to the target.
    auto closest = [&](float x) {
        Vec2 target{x, 0.1f};
        float angle = aim.Search(bow, target, true).angle - 1;
        return aim.Evaluate(bow, target, angle, game::BallisticAim::maxSamples).minDistance;
    };
    EXPECT_LT(closest(reach * 0.95f), 0.3f);
    EXPECT_GT(closest(reach * 1.1f), 0.5f);
}

TEST_F(ArcherTemplatesTest, ReachGrowsWithTheDropAndIsNothingWithoutGravity) {
    // On level ground the longest shot is v * v / g: 400 / (9.81 * 3.5) is about 11.65.
    EXPECT_NEAR(ArcherTemplates::Reach(20, 3.5f, 0), 400 / (9.81f * 3.5f), 1e-3f);
    EXPECT_GT(ArcherTemplates::Reach(20, 3.5f, 3), ArcherTemplates::Reach(20, 3.5f, 0));
    // Without gravity that formula would divide by zero, so the expected result is a plain 0.
    EXPECT_EQ(ArcherTemplates::Reach(20, 0, 3), 0);
    EXPECT_EQ(ArcherTemplates::Reach(0, 3.5f, 3), 0);
}

}  // namespace
