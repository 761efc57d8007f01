#pragma once
#include <string>

namespace game {

/// Settings kept in the progress store beside GlobalValue's keys. Only the language is used by the
/// game; the other keys are kept so that the save format stays whole. Their names are separate from
/// GlobalValue's ("COINS" is not "Coins").
class PlayerPrefsManager {
  public:
    static constexpr const char* LANG = "LANGUAGE";
    static inline const std::string COINSKEY = "COINS";
    static inline const std::string ITEMUNLOCKEDKEY = "ITEMUNLOCKED";
    static inline const std::string SOUNDKEY = "SOUNDS";
    static inline const std::string LEVELKEY = "LEVEL";

    /// "LANGUAGE": index of the chosen locale in the localization service's list, 0 by default; never
    /// reads below 0. The setter flushes the store at once.
    static int Language();
    static void SetLanguage(int localeIndex);

    /// "SOUNDS", 0 by default; the setter flushes the store at once.
    static int Sound();
    static void SetSound(int sound);

    /// "COINS", 0 by default.
    static int GetCoins();
    static void SaveCoins(int coinsAmount);

    /// "ITEMUNLOCKED<itemIndex>", 0 by default.
    static int GetItemUnlockedState(int itemIndex);
    static void SetItemUnlockedState(int itemIndex, int state);

    /// "SOUNDS" (the key of Sound()), 0 by default; no flush.
    static int GetSoundState();
    static void SetSoundState(int state);

    /// "LEVEL", 0 by default.
    static int GetLevel();
    static void SaveLevel(int level);
};

}  // namespace game
