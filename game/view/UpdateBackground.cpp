/*
 * Takes a picture name from the level setup, looks it up in the art book and hands the result to
 * the sprite renderer, leaving early with the sprite untouched when a step fails.
 */
#include "game/view/UpdateBackground.h"

#include "engine/core/Log.h"
#include "engine/render/ArtBook.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameLevelSetup.h"

namespace game {

void UpdateBackground::OnEnable() {
    GameLevelSetup* setup = GameLevelSetup::Instance();
    if (!setup) return;
    std::string name = setup->GetBackground();
    if (name.empty()) return;
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer) {
        engine::Log::Error("UpdateBackground on \"" + Object().name + "\" has no sprite renderer to show " +
                           name);
        return;
    }
    // The prefixed name wins: "meadow" becomes "background/meadow" if the art has it, else the
    // bare name is tried.
    std::string full = engine::ArtBook::Has(prefix + name) ? prefix + name : name;
    if (!engine::ArtBook::Has(full)) {
        engine::Log::Warning("no background picture named \"" + name +
                             "\"; the level keeps the picture it has");
        return;
    }
    renderer->sprite = engine::ArtBook::Find(full);
}

}  // namespace game
