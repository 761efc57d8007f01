/*
 * Turns the stored progress into the look of one map button and starts its level when pressed.
 * Start reads the number of levels won and this level's stars, lets LookFor decide the face, and
 * then switches the scene objects to match. LookFor is static and touches no object, so the rule
 * can be used apart from the scene. Play records the chosen level in `GlobalValue::levelPlaying`
 * and leaves the loading to the main menu.
 */
#include "game/menus/Level.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"
#include "game/menus/MainMenuHomeScene.h"
#include "game/menus/MapControllerUI.h"

namespace game {

void Level::VisitFields(engine::FieldVisitor& v) {
    v.Field("world", world);
    v.Field("level", level);
    v.Field("isUnlock", isUnlock);
    v.Field("numberTxt", numberTxt);
    v.Field("imgLock", imgLock);
    v.Field("imgOpen", imgOpen);
    v.Field("imgPass", imgPass);
    v.Field("starGroup", starGroup);
    v.Field("star1", star1);
    v.Field("star2", star2);
    v.Field("star3", star3);
}

void Level::DeclareOperations(engine::Operations& ops) {
    // The cast picks the overload without arguments, as the name alone would be ambiguous.
    ops.Add("Play", static_cast<void (Level::*)()>(&Level::Play));
}

Level::Look Level::LookFor(int levelPass, int level, bool isUnlock, int stars) {
    Look look;
    // A plain addition would overflow at the int limit; the saturating one stays there and remains
    // at or above every level number. With 4 levels won `next` is 5: level 4 shows as passed, 5 as
    // open and 6 as locked.
    const int next = GlobalValue::SaturatingAdd(levelPass, 1);
    look.open = isUnlock || next >= level;
    // A locked level shows no stars, whatever is stored for it.
    look.stars = look.open ? std::clamp(stars, 0, 3) : 0;
    if (!look.open)
        look.face = Face::Lock;
    else
        look.face = next == level ? Face::Open : Face::Pass;
    return look;
}

void Level::Shown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (auto* obj = o.Get()) obj->SetActive(shown);
}

void Level::Start() {
    // Without a setup object the total is unknown and the button stays.
    if (GameLevelSetup* setup = GameLevelSetup::Instance(); setup && level > setup->getTotalLevels()) {
        Object().SetActive(false);
        return;
    }
    if (auto* t = numberTxt.Get()) t->text = std::to_string(level);
    const Look look = LookFor(GlobalValue::LevelPass(), level, isUnlock, GlobalValue::LevelStar(level));
    Shown(star1, look.stars > 0);
    Shown(star2, look.stars > 1);
    Shown(star3, look.stars > 2);
    // Everything is hidden first, so the switch only has to show what belongs to its face,
    // whatever the scene left active.
    for (const auto* face : {&imgLock, &imgOpen, &imgPass, &starGroup}) Shown(*face, false);
    switch (look.face) {
        case Face::Lock: Shown(imgLock, true); break;
        case Face::Open:
            Shown(imgOpen, true);
            // The open face marks the next level to play, so its button turns the map to its own
            // world.
            if (auto* map = engine::FindObjectOfType<MapControllerUI>()) map->SetCurrentWorld(world);
            break;
        case Face::Pass:
            Shown(imgPass, true);
            Shown(starGroup, true);
            break;
    }
    // The press is blocked here, through the button; Play itself does not check whether the level
    // is open.
    if (auto* button = GetComponent<engine::Button>()) button->interactable = look.open;
}

void Level::Play() {
    Play("Playing");
}

void Level::Play(const std::string& levelSceneName) {
    MainMenuHomeScene* home = MainMenuHomeScene::Instance();
    if (!home) {
        engine::Log::Error("Level: there is no main menu here to load level " + std::to_string(level));
        return;
    }
    // One load per visit: a second press while the first loads must not change the level.
    if (home->IsLoading()) return;
    SoundManager::Click();
    // Set before the load is requested, so the level number is in place when the new scene starts.
    GlobalValue::levelPlaying = level;
    home->LoadScene(levelSceneName);
}

}  // namespace game
