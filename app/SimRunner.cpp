/*
 * Plays levels by running the engine's own frames with a fixed length, and condenses each into a
 * LevelOutcome that the static functions turn into text. All game time passes through Step, during
 * loading, play and the star reveal alike, so scripted input reaches each of these phases. Levels
 * share the game's static values and the current store, so what one level earns is there for the
 * next, and the order of play matters.
 */
#include "app/SimRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "content/level/CampaignUpgrades.h"
#include "content/level/PlayingScene.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "game/level/Autopilot.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/LevelEnemyManager.h"
#include "game/level/TheFortrest.h"

namespace app {

namespace {
/// After the level's end the stars are revealed and stored 1.5 s later, one after another.
constexpr float kStarReveal = 4.0f;

// A missing manager counts as not ended, so PlayLevel keeps stepping until one appears or the time
// limit is reached.
bool Ended(const game::GameManager* gm) {
    return gm && (gm->State == game::GameState::Success || gm->State == game::GameState::GameOver);
}
}  // namespace

SimRunner::SimRunner(engine::Engine& e, float dt, float limit)
    : engine(e), frameTime(dt), maxSeconds(limit) {}

void SimRunner::Step() {
    // Fed up to the end of the coming frame, so input due within it is queued before it runs: at
    // 2.000 s with 1/60 s frames, events up to about 2.017 s.
    if (script) script->Feed(engine::Time::unscaledTime + frameTime);
    engine.Frame(frameTime);
}

// The level number is set before the load so that the new scene can find it when it starts, and
// the time scale is reset in case the previous level left it changed. The wait ends after three
// frames at most, or at once on failure, and reports nothing to the caller.
void SimRunner::LoadLevel(int level) {
    game::GlobalValue::levelPlaying = level;
    engine::Time::timeScale = 1;
    auto load = engine.LoadScene("Playing", false);
    // A synchronous load switches at the end of the frame it was asked in.
    for (int i = 0; i < 3 && !load->isDone && !load->failed; ++i) Step();
}

// Returns 0 when there is still no setup after the load, which makes PlayCampaign return no rows.
int SimRunner::LevelCount() {
    if (!game::GameLevelSetup::Instance()) LoadLevel(1);
    auto* setup = game::GameLevelSetup::Instance();
    return setup ? setup->getTotalLevels() : 0;
}

LevelOutcome SimRunner::PlayLevel(int level) {
    LevelOutcome out;
    out.level = level;
    auto wallStart = std::chrono::steady_clock::now();
    // Read before the level loads but after PlayCampaign's shopping, so purchases do not lower the
    // level's coins: with 100 coins, 60 spent and 136 at the end, the row says +96.
    const int coinsBefore = game::GlobalValue::SavedCoins();
    LoadLevel(level);
    // Created after the load, because it has to live in the scene that the load made active.
    auto& autopilot = engine.ActiveScene().CreateObject("Autopilot").AddComponent<game::Autopilot>();
    autopilot.usePowers = usePowers;
    autopilot.useArchers = useArchers;
    engine::Ref<game::Autopilot> player = &autopilot;
    const float start = engine::Time::time;

    bool playing = false;
    int expAtStart = 0;
    auto* gm = game::GameManager::Instance();
    while (!Ended(gm) && engine::Time::time - start < maxSeconds) {
        Step();
        // Looked up again after each frame instead of keeping a pointer across frames that may
        // replace the manager.
        gm = game::GameManager::Instance();
        if (!playing && gm && gm->State == game::GameState::Playing) {
            playing = true;
            // Experience is counted from the first frame seen in the Playing state: 500 then and
            // 740 at the end give 240.
            expAtStart = gm->currentExp;
        }
    }
    // Taken before the star reveal, so those seconds are left out here, while wallSeconds covers
    // loading and reveal too.
    out.simSeconds = engine::Time::time - start;
    out.finished = Ended(gm);
    out.won = gm && gm->State == game::GameState::Success;
    if (gm) out.experience = gm->currentExp - expAtStart;
    if (player) out.powers = player->powersUsed;
    if (player) out.archers = player->archersPlaced;
    // Spawned enemies less those still on the field: 30 and 6 give 24.
    if (auto* waves = game::LevelEnemyManager::Instance())
        out.killed = waves->currentSpawn - game::Autopilot::EnemiesOnField();
    if (auto* wall = engine::FindObjectOfType<game::TheFortrest>())
        out.wallPercent = 100 * wall->HealthFraction();
    // Only a win waits for the stars, which would read too low before they are stored. Coins are
    // read after the wait, so any paid out during it count.
    if (out.won) {
        const float ended = engine::Time::time;
        while (engine::Time::time - ended < kStarReveal) Step();
        out.stars = game::GlobalValue::LevelStar(level);
    }
    out.coins = game::GlobalValue::SavedCoins() - coinsBefore;
    out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return out;
}

// A lost or unfinished level does not stop the campaign; the next one is played all the same.
std::vector<LevelOutcome> SimRunner::PlayCampaign(bool upgrades) {
    std::vector<LevelOutcome> rows;
    const int levels = LevelCount();
    for (int level = 1; level <= levels; ++level) {
        std::string bought;
        if (upgrades)
            bought =
                content::CampaignUpgrades::Shipped({content::PlayingRoster::kWallArcher}).BuyAffordable();
        LevelOutcome row = PlayLevel(level);
        row.bought = bought;
        rows.push_back(row);
    }
    return rows;
}

std::string SimRunner::SeedTable(const std::vector<std::vector<LevelOutcome>>& campaigns) {
    std::string out = "level   won  wall min  median   max\n";
    size_t levels = 0;
    // Campaigns may differ in length. Up to the longest, each level has at least one entry, so
    // `walls` is never empty when its front and back are read.
    for (const auto& c : campaigns) levels = std::max(levels, c.size());
    char line[128];
    for (size_t l = 0; l < levels; ++l) {
        std::vector<float> walls;
        int won = 0;
        for (const auto& c : campaigns) {
            if (l >= c.size()) continue;
            // A level not won counts as 0% whatever is left of the wall, so running out of time
            // cannot pass for a good result.
            walls.push_back(c[l].won ? c[l].wallPercent : 0.0f);
            won += c[l].won ? 1 : 0;
        }
        std::sort(walls.begin(), walls.end());
        // For walls of 0, 40 and 84% with two wins this prints 2/3, 0%, 40% and 84%. An even count
        // takes the upper of the two middle values.
        std::snprintf(line, sizeof line, "%5zu %2d/%-2zu %7.0f%% %6.0f%% %4.0f%%\n", l + 1, won, walls.size(),
                      static_cast<double>(walls.front()), static_cast<double>(walls[walls.size() / 2]),
                      static_cast<double>(walls.back()));
        out += line;
    }
    return out;
}

std::string SimRunner::Line(const LevelOutcome& o) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "level %d: %s, %d stars, wall %.0f%%, %d killed, %+d coins, %+d exp, %d powers, "
                  "%d archers, %.1f s simulated, %.2f s wall",
                  o.level, o.won ? "won" : (o.finished ? "lost" : "unfinished"), o.stars,
                  static_cast<double>(o.wallPercent), o.killed, o.coins, o.experience, o.powers, o.archers,
                  static_cast<double>(o.simSeconds), o.wallSeconds);
    return text;
}

std::string SimRunner::Table(const std::vector<LevelOutcome>& rows) {
    std::string out = "level  result  stars  wall  killed  coins    exp  powers  archers   sim s  wall s  bought\n";
    // Sums over many levels of rewards that may each be near the int limit.
    long long won = 0, stars = 0, killed = 0, coins = 0, exp = 0, powers = 0, archers = 0;
    float sim = 0;
    double wall = 0;
    char line[256];
    for (const auto& r : rows) {
        std::snprintf(line, sizeof line, "%5d  %-6s  %5d  %3.0f%%  %6d  %+5d  %+5d  %6d  %7d  %6.1f  %6.2f  %s\n",
                      r.level, r.won ? "won" : (r.finished ? "lost" : "unfin"), r.stars,
                      static_cast<double>(r.wallPercent), r.killed, r.coins, r.experience, r.powers, r.archers,
                      static_cast<double>(r.simSeconds), r.wallSeconds,
                      r.bought.empty() ? "-" : r.bought.c_str());
        out += line;
        won += r.won ? 1 : 0;
        stars += r.stars;
        killed += r.killed;
        coins += r.coins;
        exp += r.experience;
        powers += r.powers;
        archers += r.archers;
        sim += r.simSeconds;
        wall += r.wallSeconds;
    }
    // The wall column stays blank, since percentages do not add up to a total. The result column
    // shows wins out of levels played, such as 7/10.
    std::snprintf(line, sizeof line, "total  %lld/%-4zu  %5lld        %6lld  %+5lld  %+5lld  %6lld  %7lld  %6.1f  %6.2f\n",
                  won, rows.size(), stars, killed, coins, exp, powers, archers, static_cast<double>(sim), wall);
    out += line;
    return out;
}

}  // namespace app
