// A level frame in the middle of a fight makes no heap allocation: arrows, effects, floating
// texts, sounds, physics bindings and trigger contacts all come from what the level already has.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/ContentFixture.h"
#include "content/level/PlayingScene.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/TheFortrest.h"
#include "support/AllocationCount.h"

using namespace engine;

namespace {

class SteadyFrame : public testutil::ContentTest {
  protected:
    /// The level scene with `enemies` units spread over `width` units of field, walking in, and
    /// `archers` on the wall, the wall unbreakable so that the fight goes on.
    void FieldCrowd(int enemies, float width, int archers) {
        Random::Seed(1);
        game::GlobalValue::levelPlaying = 1;
        SceneManager::LoadScene("Playing");
        Frames(2);
        SceneObject* unit = nullptr;
        for (const std::string& kind : content::PlayingRoster::EnemyKinds())
            if (engine.HasResource(kind)) {
                unit = engine.LoadResource(kind);
                break;
            }
        ASSERT_NE(unit, nullptr);
        for (int i = 0; i < enemies; ++i)
            Instantiate(*unit, {2.0f + width * static_cast<float>(i) / enemies, -2.0f, 0}, Quat::Euler({0, 0, 0}));
        SceneObject* archer = engine.LoadResource(content::PlayingRoster::WallArcherResource());
        ASSERT_NE(archer, nullptr);
        for (int i = 0; i < archers; ++i)
            Instantiate(*archer, {-6.0f + 0.3f * static_cast<float>(i % 5), 0.6f + 0.9f * (i / 5), 0},
                        Quat::Euler({0, 180, 0}));
        for (game::TheFortrest* wall : FindObjectsOfType<game::TheFortrest>())
            wall->maxHealth = wall->currentHealth = 1e9f;
    }
};

TEST_F(SteadyFrame, AFightWithKillsAllocatesNothingOnceItHasRunAWhile) {
    FieldCrowd(150, 40, 10);
    Frames(20 * 60);  // the level's working sets: arrows in flight, texts, effects, contacts
    const int coins = game::GlobalValue::SavedCoins();
    const uint64_t before = testutil::AllocationsOnThisThread();
    Frames(10 * 60);
    const uint64_t made = testutil::AllocationsOnThisThread() - before;

    auto* gm = game::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->State, game::GameState::Playing) << "the fight must still be on";
    ASSERT_GT(game::GlobalValue::SavedCoins(), coins) << "units must die while it is measured";
    EXPECT_EQ(made, 0u) << "heap allocations in ten seconds of a steady fight";
}

}  // namespace
