#pragma once
#include <string>
#include <vector>

#include "engine/loop/Engine.h"

namespace engine {
class InputScript;
}

namespace app {

/// What one level came to.
struct LevelOutcome {
    int level = 0;
    bool won = false;
    /// False when the level neither was won nor lost within the time limit.
    bool finished = false;
    int stars = 0;
    /// The wall's health left, in percent of its full health.
    float wallPercent = 0;
    int killed = 0;
    int coins = 0;
    int experience = 0;
    /// Area powers the autopilot used.
    int powers = 0;
    /// Extra archers the autopilot placed.
    int archers = 0;
    /// Game seconds from the scene's start to the level's end.
    float simSeconds = 0;
    double wallSeconds = 0;
    /// What the autopilot bought in the shop before this level ("wall 1, Archer 2").
    std::string bought;
};

/// Plays levels of the "Playing" scene headless with the autopilot, on whatever store is current.
/// The engine must have the game's content, the physics world and the audio system installed.
class SimRunner {
  public:
    explicit SimRunner(engine::Engine& engine, float frameTime = 1.0f / 60.0f, float maxSeconds = 1200);

    /// Loads level `level` and plays it to its end and its star reveal.
    LevelOutcome PlayLevel(int level);
    /// Every level of the campaign in order on the current store (coins and boosts carry over);
    /// with `upgrades`, buys what the coins pay for before each level.
    std::vector<LevelOutcome> PlayCampaign(bool upgrades);
    /// Number of levels in the loaded campaign (loads the level scene once when none is loaded).
    int LevelCount();
    /// Scripted input fed before every frame, timed on the unscaled clock (the player's taps beside the
    /// autopilot); none by default.
    void SetScript(engine::InputScript* input) { script = input; }
    /// Whether the autopilot uses the area powers (on unless turned off).
    void SetPowers(bool on) { usePowers = on; }
    /// Whether the autopilot buys extra archers (on unless turned off).
    void SetArchers(bool on) { useArchers = on; }

    /// "level 1: won, 3 stars, wall 84%, 24 killed, +96 coins, +240 exp, 2 powers, 3 archers,
    /// 71.3 s simulated,
    /// 0.41 s wall"
    static std::string Line(const LevelOutcome& o);
    /// A row per level and a total.
    static std::string Table(const std::vector<LevelOutcome>& rows);
    /// One campaign per seed: a row per level with the wins out of the seeds and the wall left
    /// (lowest, median, highest), so one lucky seed cannot hide a hard level.
    static std::string SeedTable(const std::vector<std::vector<LevelOutcome>>& campaigns);

  private:
    void Step();
    void LoadLevel(int level);

    engine::Engine& engine;
    float frameTime;
    float maxSeconds;
    engine::InputScript* script = nullptr;
    bool usePowers = true;
    bool useArchers = true;
};

}  // namespace app
