/*
 * Reads and writes single integers in the key-value store, with 0 for a key that is absent. Each
 * call asks for the current store again, so no store or value is cached here. SetLanguage and
 * SetSound flush at once; the other setters leave flushing to someone else.
 */
#include "game/level/PlayerPrefsManager.h"

#include "engine/store/KeyValueStore.h"
#include "game/level/GlobalValue.h"

namespace game {
namespace {
engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Current();
}
}  // namespace

// The stored number goes through CheckedIndex, with 0 as the fallback, because it is used as a
// list index.
int PlayerPrefsManager::Language() {
    return GlobalValue::CheckedIndex(LANG, Store().GetInt(LANG, 0), 0);
}
void PlayerPrefsManager::SetLanguage(int localeIndex) {
    Store().SetInt(LANG, localeIndex);
    Store().Flush();
}

int PlayerPrefsManager::Sound() {
    return Store().GetInt(SOUNDKEY, 0);
}
void PlayerPrefsManager::SetSound(int sound) {
    Store().SetInt(SOUNDKEY, sound);
    Store().Flush();
}

int PlayerPrefsManager::GetCoins() {
    return Store().GetInt(COINSKEY, 0);
}
void PlayerPrefsManager::SaveCoins(int coinsAmount) {
    Store().SetInt(COINSKEY, coinsAmount);
}

// The index is appended to the key, so item 3 is kept under "ITEMUNLOCKED3".
int PlayerPrefsManager::GetItemUnlockedState(int itemIndex) {
    return Store().GetInt(ITEMUNLOCKEDKEY + std::to_string(itemIndex), 0);
}
void PlayerPrefsManager::SetItemUnlockedState(int itemIndex, int state) {
    Store().SetInt(ITEMUNLOCKEDKEY + std::to_string(itemIndex), state);
}

int PlayerPrefsManager::GetSoundState() {
    return Store().GetInt(SOUNDKEY, 0);
}
void PlayerPrefsManager::SetSoundState(int state) {
    Store().SetInt(SOUNDKEY, state);
}

int PlayerPrefsManager::GetLevel() {
    return Store().GetInt(LEVELKEY, 0);
}
void PlayerPrefsManager::SaveLevel(int level) {
    Store().SetInt(LEVELKEY, level);
}

}  // namespace game
