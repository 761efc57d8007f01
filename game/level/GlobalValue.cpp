#include "game/level/GlobalValue.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace game {
namespace {

engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Current();
}

std::string ArcherKey(std::string_view archerId, std::string_view suffix) {
    std::string key(archerId);
    key += suffix;
    return key;
}

std::string LevelStarKey(int level) {
    return "LevelStars" + std::to_string(level);
}

}  // namespace

void GlobalValue::ResetRunValues() {
    isFirstOpenMainMenu = true;
    worldPlaying = 1;
    levelPlaying = 1;
    WorldReached = "WorldReached";
    isSound = true;
    isMusic = true;
}

int GlobalValue::SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

int GlobalValue::CheckedIndex(std::string_view key, int stored, int lowest) {
    if (stored >= lowest) return stored;
    engine::Log::Warning("Stored " + std::string(key) + " is " + std::to_string(stored) + ", below " +
                         std::to_string(lowest) + "; reading " + std::to_string(lowest));
    return lowest;
}

float GlobalValue::CheckedFraction(std::string_view key, float stored) {
    if (std::isfinite(stored) && stored >= 0.0f) return stored;
    engine::Log::Warning("Stored " + std::string(key) + " is " + std::to_string(stored) +
                         ", not a fraction of 0 or more; reading 0");
    return 0.0f;
}

int GlobalValue::SavedCoins() {
    return Store().GetInt("Coins", 200);
}
void GlobalValue::SetSavedCoins(int coins) {
    Store().SetInt("Coins", coins);
}
void GlobalValue::AddCoins(int amount) {
    SetSavedCoins(SaturatingAdd(SavedCoins(), amount));
}

int GlobalValue::LevelPass() {
    return CheckedIndex("LevelReached", Store().GetInt("LevelReached", 0), 0);
}
void GlobalValue::SetLevelPass(int level) {
    Store().SetInt("LevelReached", level);
}

int GlobalValue::LevelStar(int level) {
    return Store().GetInt(LevelStarKey(level), 0);
}
void GlobalValue::LevelStar(int level, int stars) {
    Store().SetInt(LevelStarKey(level), stars);
}

bool GlobalValue::RemoveAds() {
    return Store().GetInt("RemoveAds", 0) == 1;
}
void GlobalValue::SetRemoveAds(bool removeAds) {
    Store().SetInt("RemoveAds", removeAds ? 1 : 0);
}

int GlobalValue::ItemDoubleArrow() {
    return CheckedIndex("ItemDoubleArrow", Store().GetInt("ItemDoubleArrow", 3), 0);
}
void GlobalValue::SetItemDoubleArrow(int charges) {
    Store().SetInt("ItemDoubleArrow", charges);
}
int GlobalValue::ItemTripleArrow() {
    return CheckedIndex("ItemTripleArrow", Store().GetInt("ItemTripleArrow", 1), 0);
}
void GlobalValue::SetItemTripleArrow(int charges) {
    Store().SetInt("ItemTripleArrow", charges);
}
int GlobalValue::ItemPoison() {
    return CheckedIndex("ItemPoison", Store().GetInt("ItemPoison", 3), 0);
}
void GlobalValue::SetItemPoison(int charges) {
    Store().SetInt("ItemPoison", charges);
}
int GlobalValue::ItemFreeze() {
    return CheckedIndex("ItemFreeze", Store().GetInt("ItemFreeze", 3), 0);
}
void GlobalValue::SetItemFreeze(int charges) {
    Store().SetInt("ItemFreeze", charges);
}

int GlobalValue::UpgradeStrongWall() {
    return CheckedIndex("UpgradeStrongWall", Store().GetInt("UpgradeStrongWall", 0), 0);
}
void GlobalValue::SetUpgradeStrongWall(int steps) {
    Store().SetInt("UpgradeStrongWall", steps);
}
float GlobalValue::StrongWallExtra() {
    return CheckedFraction("StrongWallExtra", Store().GetFloat("StrongWallExtra", 0.0f));
}
void GlobalValue::SetStrongWallExtra(float fraction) {
    Store().SetFloat("StrongWallExtra", fraction);
}

bool GlobalValue::IsNewGame() {
    return Store().GetInt("isNewGame", 0) == 0;
}
void GlobalValue::SetIsNewGame(bool isNewGame) {
    Store().SetInt("isNewGame", isNewGame ? 0 : 1);
}

int GlobalValue::LastDayShowNativeAd1() {
    return Store().GetInt("lastDayShowNativeAd1", 0);
}
void GlobalValue::SetLastDayShowNativeAd1(int day) {
    Store().SetInt("lastDayShowNativeAd1", day);
}
int GlobalValue::LastDayShowNativeAd2() {
    return Store().GetInt("lastDayShowNativeAd2", 0);
}
void GlobalValue::SetLastDayShowNativeAd2(int day) {
    Store().SetInt("lastDayShowNativeAd2", day);
}
int GlobalValue::LastDayShowNativeAd3() {
    return Store().GetInt("lastDayShowNativeAd3", 0);
}
void GlobalValue::SetLastDayShowNativeAd3(int day) {
    Store().SetInt("lastDayShowNativeAd3", day);
}

int GlobalValue::DontShowAgain() {
    return Store().GetInt("DontShowAgain", 0);
}
void GlobalValue::SetDontShowAgain(int value) {
    Store().SetInt("DontShowAgain", value);
}
int GlobalValue::IncreaseGameSpeedDontShowAgain() {
    return Store().GetInt("IncreaseGameSpeedDontShowAgain", 0);
}
void GlobalValue::SetIncreaseGameSpeedDontShowAgain(int value) {
    Store().SetInt("IncreaseGameSpeedDontShowAgain", value);
}

int GlobalValue::UpgradeHealthCurrent(std::string_view archerId) {
    const std::string key = ArcherKey(archerId, "upgradeHealthCurrent");
    return CheckedIndex(key, Store().GetInt(key, 0), 0);
}
void GlobalValue::SetUpgradeHealthCurrent(std::string_view archerId, int nextStep) {
    Store().SetInt(ArcherKey(archerId, "upgradeHealthCurrent"), nextStep);
}
int GlobalValue::UpgradeRangeDamage(std::string_view archerId) {
    return Store().GetInt(ArcherKey(archerId, "UpgradeRangeDamage"), 0);
}
void GlobalValue::SetUpgradeRangeDamage(std::string_view archerId, int damage) {
    Store().SetInt(ArcherKey(archerId, "UpgradeRangeDamage"), damage);
}
float GlobalValue::UpgradeCriticalDamage(std::string_view archerId, float basePercent) {
    const std::string key = ArcherKey(archerId, "UpgradeCriticalDamage");
    return CheckedFraction(key, Store().GetFloat(key, basePercent));
}
void GlobalValue::SetUpgradeCriticalDamage(std::string_view archerId, float percent) {
    Store().SetFloat(ArcherKey(archerId, "UpgradeCriticalDamage"), percent);
}

void GlobalValue::DeleteAll() {
    Store().DeleteAll();
}

bool GlobalValue::Save() {
    return Store().Sync();
}

}  // namespace game
