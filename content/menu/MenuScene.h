#pragma once
#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace content {

/// The plain main menu that stands until the full one (world map, shop, settings) arrives: the game's
/// title over the battlefield scenery and one Play button. It is the scene "Menu", where the level
/// menus' Menu buttons lead.
///
/// Play opens the level after the highest one won, and the last level again once all are won: it sets
/// `GlobalValue::levelPlaying` and loads "Playing".
class MenuScene : public engine::Component {
    FORTRESS_COMPONENT(MenuScene)
  public:
    static void Build(engine::Scene& scene);
    /// The level Play opens: one past `GlobalValue::LevelPass()`, within the campaign's levels (the
    /// first when the campaign has none).
    static int LevelToPlay();

    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;
    /// The Play button: click sound, then the level.
    void Play();

    engine::Ref<engine::Text> levelLabel;
};

}  // namespace content
