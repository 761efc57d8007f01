/*
 * Measures each figure kind's built skeleton and checks its colours. Height and footing come from
 * the capsules that an attached StickFigure produces, so the test sees the posed body and not just
 * the bone data. Colours are checked as slot numbers into the kind's palette.
 */
#include "content/figures/FigureSkeletons.h"

#include <algorithm>

#include "content/figures/FigureBuilder.h"
#include "engine/EngineFixture.h"

using namespace engine;
using namespace content;
using FigureSkeletonsTest = testutil::EngineTest;

TEST_F(FigureSkeletonsTest, EveryKindStandsOnTheGroundAboutAFigureTall) {
    for (FigureKind k : kAllFigureKinds) {
        SCOPED_TRACE(FigureKindName(k));
        auto skeleton = FigureSkeletons::Build(k);
        EXPECT_TRUE(skeleton->Problems().empty());
        auto& unit = scene().CreateObject("unit");
        StickFigure& figure = FigureBuilder::Attach(unit, k);
        std::vector<FigureCapsule> caps;
        figure.BuildCapsules(caps);
        // With no capsules the bounds below would keep their extreme starting values and the
        // height checks would mean nothing.
        ASSERT_FALSE(caps.empty());
        float low = 1e9f, high = -1e9f;
        // A capsule reaches its radius beyond both end points. Ends at heights 0.1 and 0.5 with
        // radius 0.1 span 0 to 0.6.
        for (const FigureCapsule& c : caps) {
            low = std::min({low, c.a.y - c.radius, c.b.y - c.radius});
            high = std::max({high, c.a.y + c.radius, c.b.y + c.radius});
        }
        // Dividing by the scale lets one range serve every kind: at scale 2 the top must lie
        // between 2.3 and 2.8.
        float scale = FigureSkeletons::Scale(k);
        EXPECT_GT(high / scale, 1.15f);
        EXPECT_LT(high / scale, 1.4f);
        if (k == FigureKind::Flyer)
            EXPECT_GT(low, 0.3f) << "no legs: it hovers";
        else
            EXPECT_NEAR(low / scale, 0, 0.05f) << "feet at the unit's origin";
        Destroy(unit);
    }
}

TEST_F(FigureSkeletonsTest, PalettesCoverEverySlotTheStrokesUseAndArcherTypesDifferInHatAndBow) {
    for (FigureKind k : kAllFigureKinds) {
        auto skeleton = FigureSkeletons::Build(k);
        int highest = 0;
        // Bones and their strokes both hold slot numbers, so a highest slot of 5 needs a palette
        // of at least six colours.
        for (const SkeletonBone& b : skeleton->bones) {
            highest = std::max(highest, b.colour);
            for (const SkeletonStroke& s : b.strokes) highest = std::max(highest, s.colour);
        }
        EXPECT_LT(highest, static_cast<int>(FigureSkeletons::Palette(k).size())) << FigureKindName(k);
    }
    auto plain = FigureSkeletons::Palette(FigureKind::Archer);
    for (FigureKind k : {FigureKind::ArcherDouble, FigureKind::ArcherElemental}) {
        auto other = FigureSkeletons::Palette(k);
        for (int slot = 0; slot < static_cast<int>(plain.size()); ++slot) {
            bool differs = !(plain[slot] == other[slot]);
            bool hatOrBow = slot == FigureSkeletons::Weapon || slot == FigureSkeletons::Glow;
            // Comparing the two booleans checks both directions: the weapon and glow slots must
            // differ from the plain archer's, and the other slots must match.
            EXPECT_EQ(differs, hatOrBow) << FigureKindName(k) << " slot " << slot;
        }
    }
}
