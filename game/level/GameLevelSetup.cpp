/*
 * Looks up the data of the level being played. The waves, experience and background queries share
 * one search, made afresh at each call, so the playing level must be set before they are used.
 * When nothing matches, each query returns its own fallback.
 */
#include "game/level/GameLevelSetup.h"

#include "engine/loop/Engine.h"
#include "game/level/GlobalValue.h"

namespace game {

void GameLevelSetup::Awake() {
    // A scene that brings its own copy replaces the one kept from an earlier scene, rather than
    // leaving one more copy alive per load.
    if (GameLevelSetup* old = instance.Get(); old && old != this) engine::Destroy(old->Object());
    instance = this;
    engine::DontDestroyOnLoad(Object());
}

void GameLevelSetup::OnDestroy() {
    // A replaced copy may be destroyed after its successor registered; the check keeps it from
    // clearing the successor.
    if (instance.Get() == this) instance = nullptr;
}

const LevelWave* GameLevelSetup::Current() const {
    for (const auto& entry : levelWaves)
        if (entry && entry->level == GlobalValue::levelPlaying) return entry.Get();
    return nullptr;
}

const std::vector<EnemyWave>* GameLevelSetup::GetLevelWave() const {
    const LevelWave* w = Current();
    return w ? &w->Waves : nullptr;
}

int GameLevelSetup::GetCurrentLevelExp() const {
    const LevelWave* w = Current();
    return w ? w->defaultExp : 9999;
}

std::string GameLevelSetup::GetBackground() const {
    const LevelWave* w = Current();
    return w ? w->backgroundSprite : std::string();
}

bool GameLevelSetup::isFinalLevel() const {
    // Compares a count with a level number, so it relies on the numbering CheckNumbering demands:
    // entries 1, 2, 4 would make level 3 the final one.
    return getTotalLevels() == GlobalValue::levelPlaying;
}

bool GameLevelSetup::CheckNumbering(const std::vector<int>& levels, std::string& error) {
    // For {1, 2, 4}, index 2 holds 4 instead of 3, so the error names entry 3. An empty list
    // passes.
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] != static_cast<int>(i) + 1) {
            error = "entry " + std::to_string(i + 1) + " is numbered " + std::to_string(levels[i]) +
                    "; levels must be numbered 1 to " + std::to_string(levels.size()) +
                    " in order, without gaps";
            return false;
        }
    return true;
}

}  // namespace game
