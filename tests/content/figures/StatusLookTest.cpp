/*
 * Checks that a status on an enemy shows as a particle cue and a tint on its figure, and that both
 * end with the status. Each test builds a complete unit, starts a status through the Enemy
 * methods, runs frames and then reads the particle systems and the figure's flash values.
 */
#include "content/figures/StatusLook.h"

#include <gtest/gtest.h>

#include "content/art/Palette.h"
#include "content/figures/FigureBuilder.h"
#include "game/GameFixture.h"
#include "game/enemies/Enemy.h"

using namespace engine;
using game::Enemy;

namespace {

class StatusLookTest : public testutil::GameTest {
  protected:
    // The object stays inactive while its parts are added, so the enemy, its figure and the status
    // look all exist before they start together. The frame afterwards lets them settle before a
    // test reads them.
    Enemy& MakeUnit() {
        SceneObject& o = scene().CreateObject("Unit");
        o.SetActive(false);
        auto& u = o.AddComponent<Enemy>();
        content::FigureBuilder::Attach(o, content::FigureKind::SwordFighter);
        content::StatusLook::Attach(o);
        o.SetActive(true);
        Frames(1);
        return u;
    }
    // The name must belong to a child carrying a particle system, as the results are dereferenced
    // without a check.
    static ParticleSystem& Cue(Enemy& u, const char* name) {
        return *u.GetTransform().Find(name)->Object().GetComponent<ParticleSystem>();
    }
    static StickFigure& Figure(Enemy& u) { return *u.GetComponentInChildren<StickFigure>(); }
};

}  // namespace

TEST_F(StatusLookTest, EachStatusPlaysItsOwnCueAndTintsTheFigureWhileItLasts) {
    struct Case {
        const char* name;
        std::function<void(Enemy&)> start;
        const char* cue;
        Rgba tint;
        int frames;  // until it is over
    };
    // The frame counts leave some slack at 60 frames a second: a freeze of 1 s gets 70 and
    // lightning of 0.5 s gets 40. Burning and shock are passed 0 yet must still be playing after
    // two frames, so 0 does not mean an instant end.
    const Case cases[] = {
        {"freeze", [](Enemy& u) { u.Freeze(1, nullptr); }, Enemy::kStatusIce, content::palette::ice, 70},
        {"lightning", [](Enemy& u) { u.Lighting(0.5f, nullptr); }, Enemy::kStatusSparks,
         content::palette::lightning, 40},
        {"poison", [](Enemy& u) { u.Poison(1, 1, nullptr); }, Enemy::kStatusBubbles, content::palette::poison,
         70},
        {"burning", [](Enemy& u) { u.Burning(0, nullptr); }, Enemy::kStatusFlames, content::palette::fire,
         70},
        {"shock", [](Enemy& u) { u.Shoking(0, nullptr); }, Enemy::kStatusSparks, content::palette::lightning,
         130},
    };
    for (const Case& c : cases) {
        Enemy& u = MakeUnit();
        // Taken before the status starts, so the end of the round can prove that the figure's own
        // colour came back.
        Rgba rest = Figure(u).flashColour;
        for (const char* other :
             {Enemy::kStatusIce, Enemy::kStatusSparks, Enemy::kStatusBubbles, Enemy::kStatusFlames})
            EXPECT_FALSE(Cue(u, other).IsPlaying()) << c.name << ": silent before";
        c.start(u);
        Frames(2);
        EXPECT_TRUE(Cue(u, c.cue).IsPlaying()) << c.name;
        EXPECT_GT(Cue(u, c.cue).ParticleCount(), 0) << c.name;
        EXPECT_EQ(Figure(u).flashColour, c.tint) << c.name;
        EXPECT_GT(Figure(u).flash, 0) << c.name;
        Frames(c.frames);
        EXPECT_FALSE(Cue(u, c.cue).IsPlaying()) << c.name << ": over";
        EXPECT_EQ(Figure(u).flashColour, rest) << c.name;
        Destroy(u.Object());
    }
}

TEST_F(StatusLookTest, ADeadUnitShowsNoStatus) {
    Enemy& u = MakeUnit();
    // Ten seconds far outlast the few frames of this test, so the cue can only have stopped
    // because of the death.
    u.Freeze(10, nullptr);
    Frames(2);
    u.Die();
    Frames(1);
    EXPECT_FALSE(Cue(u, Enemy::kStatusIce).IsPlaying());
    EXPECT_TRUE(u.GetComponent<Animator>()->GetBool("isFreezing")) << "the flag itself stays as it fell";
}
