/*
 * Reads and writes the player's progress as typed values in a key-value store. Each getter
 * supplies the default for its key, and many pass the result through a range check that corrects
 * the returned value, logs a warning and leaves the store untouched. Setters write what they are
 * given without checking it, so bad values are caught on the next checked read. Writes reach the
 * disk for certain only when Save() succeeds.
 */
#include "game/level/GlobalValue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace game {
namespace {

engine::KeyValueStore& Store() {
    // Asked for on every access and not kept, so a change of the current store takes effect at
    // once.
    return engine::KeyValueStore::Current();
}

std::string ArcherKey(std::string_view archerId, std::string_view suffix) {
    // No separator goes between ID and suffix. Adding one would change the key, and upgrades
    // already saved would read as their defaults.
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
    // Forgetting what was reported lets the same bad value be logged again in the next run.
    warned.clear();
}

int GlobalValue::SaturatingAdd(int a, int b) {
    // Widened to 64 bits first, because int overflow is undefined and could not be detected
    // afterwards. 2147483000 + 1000 gives 2147484000 here, which is above the limit and returns
    // 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

int GlobalValue::CheckedIndex(std::string_view key, int stored, int lowest) {
    // With the int maximum as upper end, only the lower check can fail. Callers that index a table
    // must still check its size themselves.
    return CheckedRange(key, stored, lowest, std::numeric_limits<int>::max());
}

int GlobalValue::CheckedRange(std::string_view key, int stored, int lowest, int highest) {
    if (stored >= lowest && stored <= highest) return stored;
    // Reached only when the value is outside the range, so not being below means being above. A
    // stored LevelStars12 of 7 reads as 3 and logs "Stored LevelStars12 is 7, above 3; reading 3".
    const int nearest = stored < lowest ? lowest : highest;
    WarnOnce(key, std::to_string(stored),
             std::string(stored < lowest ? ", below " : ", above ") + std::to_string(nearest) + "; reading " +
                 std::to_string(nearest));
    return nearest;
}

float GlobalValue::CheckedFraction(std::string_view key, float stored, float highest) {
    if (std::isfinite(stored) && stored >= 0.0f && stored <= highest) return stored;
    // Only a finite value that is too large goes to the upper end; infinity and NaN go to 0. With
    // a limit of 100, 140 reads as 100, while -5 and infinity read as 0.
    const float nearest = std::isfinite(stored) && stored > highest ? highest : 0.0f;
    const auto shown = [](float v) {
        char text[32];
        // %g keeps very small values visible; std::to_string would print -1e-9 as -0.000000.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return std::string(text);
    };
    // Without a caller's limit, `highest` is the largest float, which would be meaningless in the
    // message, so the wording changes to "of 0 or more".
    const bool bounded = highest < std::numeric_limits<float>::max();
    WarnOnce(key, shown(stored),
             std::string(", not a number ") + (bounded ? "from 0 to " + shown(highest) : "of 0 or more") +
                 "; reading " + shown(nearest));
    return nearest;
}

void GlobalValue::WarnOnce(std::string_view key, const std::string& stored, const std::string& why) {
    // The HUD reads some keys every frame: one warning per key and stored value is enough.
    auto [entry, fresh] = warned.try_emplace(std::string(key), stored);
    // The map remembers the last value told for each key, so a different bad value is reported
    // again. Comparing text also makes NaN equal to itself; as floats, it would differ from itself
    // and log on every read.
    if (!fresh && entry->second == stored) return;
    entry->second = stored;
    engine::Log::Warning("Stored " + std::string(key) + " is " + stored + why);
}

int GlobalValue::SavedCoins() {
    return CheckedIndex("Coins", Store().GetInt("Coins", 200), 0);
}
void GlobalValue::SetSavedCoins(int coins) {
    Store().SetInt("Coins", coins);
}
void GlobalValue::AddCoins(int amount) {
    // Starts from the checked balance, so a stored -20 counts as 0 and adding 5 stores 5. Taking
    // 80 from 50 gives -30, stored as 0; a caller that must refuse an unaffordable purchase has to
    // compare first.
    SetSavedCoins(std::max(0, SaturatingAdd(SavedCoins(), amount)));
}

int GlobalValue::LevelPass() {
    return CheckedIndex("LevelReached", Store().GetInt("LevelReached", 0), 0);
}
void GlobalValue::SetLevelPass(int level) {
    Store().SetInt("LevelReached", level);
}

int GlobalValue::LevelStar(int level) {
    const std::string key = LevelStarKey(level);
    return CheckedRange(key, Store().GetInt(key, 0), 0, 3);
}
// The overload with two arguments writes. It replaces the old count even when that was higher, so
// a 3 can become a 1.
void GlobalValue::LevelStar(int level, int stars) {
    Store().SetInt(LevelStarKey(level), stars);
}

bool GlobalValue::RemoveAds() {
    // Any other stored number, such as 2, reads as false.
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
    // No upper limit is passed, so any finite fraction from 0 up is returned as stored.
    return CheckedFraction("StrongWallExtra", Store().GetFloat("StrongWallExtra", 0.0f));
}
void GlobalValue::SetStrongWallExtra(float fraction) {
    Store().SetFloat("StrongWallExtra", fraction);
}

bool GlobalValue::IsNewGame() {
    return Store().GetInt("isNewGame", 0) == 0;
}
void GlobalValue::SetIsNewGame(bool isNewGame) {
    // Stored inverted so that a missing key, which reads as 0, means a new game.
    Store().SetInt("isNewGame", isNewGame ? 0 : 1);
}

int GlobalValue::LastDayShowNativeAd1() {
    // The day and hint values are returned as stored, with no range check or warning.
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
    const std::string key = ArcherKey(archerId, "UpgradeRangeDamage");
    return CheckedIndex(key, Store().GetInt(key, 0), 0);
}
void GlobalValue::SetUpgradeRangeDamage(std::string_view archerId, int damage) {
    Store().SetInt(ArcherKey(archerId, "UpgradeRangeDamage"), damage);
}
float GlobalValue::UpgradeCriticalDamage(std::string_view archerId, float basePercent) {
    const std::string key = ArcherKey(archerId, "UpgradeCriticalDamage");
    // The default goes through the same check: with nothing stored, a basePercent of 120 also
    // reads as 100 and logs a warning.
    return CheckedFraction(key, Store().GetFloat(key, basePercent), 100.0f);
}
void GlobalValue::SetUpgradeCriticalDamage(std::string_view archerId, float percent) {
    Store().SetFloat(ArcherKey(archerId, "UpgradeCriticalDamage"), percent);
}

void GlobalValue::DeleteAll() {
    // Clears the store only. Values held in memory, such as levelPlaying and the sound switches,
    // keep their state until ResetRunValues().
    Store().DeleteAll();
}

bool GlobalValue::Save() {
    // Returns the store's own result, so false means the progress may not be on the disk.
    return Store().Sync();
}

}  // namespace game
