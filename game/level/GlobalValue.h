#pragma once
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

/// Typed, named access to the player's stored progress, plus the few values that live for one run.
///
/// Every read goes to the current store (engine::KeyValueStore::Current()) with the default of its
/// key, and every write goes straight to it; the key names, types and defaults below are the save
/// file's format and must not change.
///
/// Values that callers use as indices or fractions are checked on the way out: a stored value below
/// its range reads as the lowest valid value, a non-finite or negative fraction as 0, each with a
/// warning. The stored value itself is left as it is until the game writes the key again.
class GlobalValue {
  public:
    // Held in memory for this run only; ResetRunValues() puts back the launch values.
    static inline bool isFirstOpenMainMenu = true;
    static inline int worldPlaying = 1;
    static inline int levelPlaying = 1;
    static inline std::string WorldReached = "WorldReached";
    static inline bool isSound = true;
    static inline bool isMusic = true;
    static void ResetRunValues();

    /// "Coins", 200 on a fresh install; a negative stored balance reads as 0.
    static int SavedCoins();
    static void SetSavedCoins(int coins);
    /// Adds (or with a negative amount takes) coins, stopping at 0 and at the int limit instead of wrapping.
    static void AddCoins(int amount);

    /// "LevelReached": the highest level won, 0 on a fresh install; never reads below 0.
    static int LevelPass();
    static void SetLevelPass(int level);

    /// "LevelStars<level>" (level 12: "LevelStars12"): the stars of the last victory on that level, 0 to 3
    /// as the victory panel stores them; 0 when never won.
    static int LevelStar(int level);
    static void LevelStar(int level, int stars);

    /// "RemoveAds": true only when the stored int is 1.
    static bool RemoveAds();
    static void SetRemoveAds(bool removeAds);

    // Boost charges; never read below 0.
    /// "ItemDoubleArrow", 3 on a fresh install.
    static int ItemDoubleArrow();
    static void SetItemDoubleArrow(int charges);
    /// "ItemTripleArrow", 1 on a fresh install; kept for the save format, unused by the game.
    static int ItemTripleArrow();
    static void SetItemTripleArrow(int charges);
    /// "ItemPoison", 3 on a fresh install.
    static int ItemPoison();
    static void SetItemPoison(int charges);
    /// "ItemFreeze", 3 on a fresh install.
    static int ItemFreeze();
    static void SetItemFreeze(int charges);

    /// "UpgradeStrongWall": wall upgrade steps bought, selecting the wall's level; never reads below 0.
    static int UpgradeStrongWall();
    static void SetUpgradeStrongWall(int steps);
    /// "StrongWallExtra" (float): extra wall health as a fraction of the base (0.2 = +20 %); reads 0
    /// when stored negative or not finite.
    static float StrongWallExtra();
    static void SetStrongWallExtra(float fraction);

    /// "isNewGame", inverted on disk: true when the stored int is 0, so true on a fresh install.
    static bool IsNewGame();
    static void SetIsNewGame(bool isNewGame);

    /// "lastDayShowNativeAd1..3": kept for the save format, unused by the game.
    static int LastDayShowNativeAd1();
    static void SetLastDayShowNativeAd1(int day);
    static int LastDayShowNativeAd2();
    static void SetLastDayShowNativeAd2(int day);
    static int LastDayShowNativeAd3();
    static void SetLastDayShowNativeAd3(int day);

    // The hints' permanent dismissals: 1 once dismissed, 0 by default.
    /// "DontShowAgain": the swipe hint.
    static int DontShowAgain();
    static void SetDontShowAgain(int value);
    /// "IncreaseGameSpeedDontShowAgain": the speed button's hint.
    static int IncreaseGameSpeedDontShowAgain();
    static void SetIncreaseGameSpeedDontShowAgain(int value);

    // Per archer type, under the type's ID followed directly by the suffix ("unique ID" gives
    // "unique IDupgradeHealthCurrent").
    /// ID + "upgradeHealthCurrent": index of the next upgrade step to buy, 0 by default; never reads
    /// below 0.
    static int UpgradeHealthCurrent(std::string_view archerId);
    static void SetUpgradeHealthCurrent(std::string_view archerId, int nextStep);
    /// ID + "UpgradeRangeDamage": total bought damage bonus, 0 by default; never reads below 0.
    static int UpgradeRangeDamage(std::string_view archerId);
    static void SetUpgradeRangeDamage(std::string_view archerId, int damage);
    /// ID + "UpgradeCriticalDamage" (float): critical chance in percent, `basePercent` (the type's
    /// criticalDamagePercent) by default; reads 0 when stored negative or not finite, 100 above 100.
    static float UpgradeCriticalDamage(std::string_view archerId, float basePercent);
    static void SetUpgradeCriticalDamage(std::string_view archerId, float percent);

    /// Deletes every stored key (the data resets and developer wipes).
    static void DeleteAll();
    /// Waits until everything written so far is on the disk. Writes during play (coins at every kill)
    /// do not wait; the level's end, a purchase and quitting call this. False when it could not be saved.
    static bool Save();

    /// a + b, stopping at the int limits instead of wrapping around.
    static int SaturatingAdd(int a, int b);
    /// A stored value used as an index: below `lowest` it reads as `lowest`, with a warning.
    static int CheckedIndex(std::string_view key, int stored, int lowest);
    /// A stored value outside [lowest, highest] reads as the nearer end, with a warning.
    static int CheckedRange(std::string_view key, int stored, int lowest, int highest);
    /// A stored fraction: negative or not finite reads as 0, above `highest` as `highest`, with a warning.
    static float CheckedFraction(std::string_view key, float stored,
                                 float highest = std::numeric_limits<float>::max());

  private:
    /// Logs that `key` holds `stored`, once per key and stored value.
    static void WarnOnce(std::string_view key, const std::string& stored, const std::string& why);
    static inline std::unordered_map<std::string, std::string> warned;  // key -> the stored value told
};

}  // namespace game
