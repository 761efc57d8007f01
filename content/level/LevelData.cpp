/*
 * Turns the campaign file into level objects in a scene. ReadCampaign parses the file, checks the
 * limits of each wave and group, then checks the level numbering, and hands the result over only
 * if all three succeed. BuildLevelData copies each level into a `game::LevelWave` component on its
 * own child and lists it in the `GameLevelSetup`. The first problem found ends the reading, and
 * its text names the place in the file.
 */
#include "content/level/LevelData.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/loop/Engine.h"
#include "game/level/GameLevelSetup.h"

namespace content {

std::string CampaignPath() {
    return std::string(FORTRESS_ASSETS_DIR) + "/levels/campaign.json";
}

namespace {
/// "levels[2].Waves[0].enemy" names the entry by its index; say which level that is as well (levels
/// are numbered in order from 1).
std::string WithLevel(const engine::DataError& e) {
    std::string where = e.path;
    // The rfind with position 0 tests for a prefix only. The index starts at character 7 and atoi
    // stops at the bracket, so "levels[2].Waves[0].enemy" is reported as level 3.
    if (where.rfind("levels[", 0) == 0)
        where = "level " + std::to_string(std::atoi(where.c_str() + 7) + 1) + " (" + where + ")";
    return e.file + ": " + (where.empty() ? "" : where + ": ") + e.reason;
}

// The numbers a level's waves are made of, checked so that no wait is negative or endless, no group
// spawns a negative or absurd count, and the level's enemy total fits the counters that track it.
class CampaignChecks {
  public:
    // Each loop also tests `ok`, so checking ends soon after the first failure. An instance serves
    // one campaign, because `ok` is never set back to true.
    bool Check(const CampaignData& campaign) {
        for (size_t l = 0; l < campaign.levels.size() && ok; ++l) {
            const game::LevelWaveData& level = campaign.levels[l];
            const std::string at = "levels[" + std::to_string(l) + "]";
            if (level.defaultExp < 0) Fail(at + ".defaultExp", "must not be negative");
            // The sum is wider than the counts it adds, so a level with very many large groups
            // cannot overflow it before the limit is tested.
            long long total = 0;
            for (size_t w = 0; w < level.Waves.size() && ok; ++w) {
                const game::EnemyWave& wave = level.Waves[w];
                const std::string waveAt = at + ".Waves[" + std::to_string(w) + "]";
                Seconds(waveAt + ".wait", wave.wait);
                if (wave.enemySpawns.empty()) Fail(waveAt + ".enemySpawns", "a wave needs at least one group");
                for (size_t g = 0; g < wave.enemySpawns.size() && ok; ++g) {
                    const game::EnemySpawn& group = wave.enemySpawns[g];
                    const std::string groupAt = waveAt + ".enemySpawns[" + std::to_string(g) + "]";
                    Seconds(groupAt + ".wait", group.wait);
                    if (!group.enemy) Fail(groupAt + ".enemy", "must name a unit template");
                    if (group.numberEnemy < 1 || group.numberEnemy > maxGroup)
                        Fail(groupAt + ".numberEnemy", "must be 1 to " + std::to_string(maxGroup));
                    // The rate must be above 0, unlike the waits, where 0 is allowed.
                    if (!(std::isfinite(group.rate) && group.rate > 0 && group.rate <= maxSeconds))
                        Fail(groupAt + ".rate", "must be above 0 and at most " + std::to_string(maxSeconds) + " s");
                    if (group.customHealth < 0) Fail(groupAt + ".customHealth", "must not be negative (0: no change)");
                    Override(groupAt + ".customSpeed", group.customSpeed, maxSpeed);
                    Override(groupAt + ".customAttackDmg", group.customAttackDmg, maxDamage);
                    total += group.numberEnemy;
                }
            }
            // Tested only while `ok` holds, since after a failure the total covers just part of
            // the level.
            if (ok && total > maxLevelTotal)
                Fail(at, "spawns " + std::to_string(total) + " enemies; at most " + std::to_string(maxLevelTotal));
        }
        return ok;
    }

    std::string path, reason;

  private:
    static constexpr int maxGroup = 10000;
    static constexpr long long maxLevelTotal = 100000;
    static constexpr int maxSeconds = 3600;
    static constexpr float maxSpeed = 100;      // world units per second: the battlefield in well under a second
    static constexpr float maxDamage = 1e6f;

    void Fail(const std::string& at, const std::string& why) {
        // The first failure is kept. Several checks can fail within one group, and later ones must
        // not replace the path and reason already stored.
        if (!ok) return;
        ok = false;
        path = at;
        reason = why;
    }
    void Seconds(const std::string& at, float v) {
        // Written as a negated range so that NaN and infinity are refused along with negative and
        // too long waits.
        if (!(std::isfinite(v) && v >= 0 && v <= maxSeconds))
            Fail(at, "must be 0 to " + std::to_string(maxSeconds) + " seconds");
    }
    // The limit is inclusive, and 0 passes because it stands for leaving the unit's own value
    // alone.
    void Override(const std::string& at, float v, float highest) {
        if (!(std::isfinite(v) && v >= 0 && v <= highest))
            Fail(at, "must be 0 (no change) to " + FormatNumber(highest));
    }
    // "%g" drops trailing zeros: the speed limit reads "100", where std::to_string would give
    // "100.000000".
    static std::string FormatNumber(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return text;
    }

    bool ok = true;
};

}  // namespace

bool ReadCampaign(const std::string& path, CampaignData& campaign, std::string& error) {
    engine::DataError err;
    // Turns a name in the file into a reference to the loaded resource. An unknown name is
    // answered with false before any load is tried.
    auto resolve = [](const std::string& name, engine::RefBase& ref) {
        engine::Engine& e = engine::Engine::Current();
        if (!e.HasResource(name)) return false;
        ref.Rebind({e.LoadResource(name), nullptr});
        return true;
    };
    // Filled and checked locally, so the caller's campaign is unchanged unless the whole file
    // passes.
    CampaignData read;
    if (!engine::DataFile::Load(path, read, err, resolve)) {
        error = WithLevel(err);
        return false;
    }
    CampaignChecks checks;
    if (!checks.Check(read)) {
        error = WithLevel({path, checks.path, checks.reason});
        return false;
    }
    // The numbering rule concerns the levels as a set, so their numbers are gathered in file order
    // and judged together.
    std::vector<int> numbers;
    for (const auto& l : read.levels) numbers.push_back(l.level);
    std::string numbering;
    if (!game::GameLevelSetup::CheckNumbering(numbers, numbering)) {
        error = path + ": " + numbering;
        return false;
    }
    campaign = std::move(read);
    return true;
}

engine::SceneObject& BuildLevelData(engine::Scene& scene, const std::string& path) {
    engine::SceneObject& root = scene.CreateObject("GameLevelSetup");
    auto& setup = root.AddComponent<game::GameLevelSetup>();
    CampaignData campaign;
    std::string error;
    // On refusal the root is returned all the same, with a setup that has no level added to it, so
    // callers get a valid object either way.
    if (!ReadCampaign(path, campaign, error)) {
        engine::Log::Error("level data refused: " + error);
        return root;
    }
    for (auto& level : campaign.levels) {
        engine::SceneObject& child = root.CreateChild("Level " + std::to_string(level.level));
        auto& entry = child.AddComponent<game::LevelWave>();
        // The cast assigns only the data part of the component. Whatever else `LevelWave` holds as
        // a component of its object stays untouched.
        static_cast<game::LevelWaveData&>(entry) = level;
        // The setup refers to the components on the child objects, in the order of the file.
        setup.levelWaves.emplace_back(&entry);
    }
    return root;
}

}  // namespace content
