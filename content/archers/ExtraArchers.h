#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace game {
class AddAndUpgradePlayer;
class BuyCharacterBtn;
class CharacterManager;
class SpawnSystemHelper;
}  // namespace game

namespace content {

struct Battlefield;

/// One buy button: the archer type it sells (an upgrade ID of `assets/archers/`) and how many of
/// them may stand at once. Its price is the type's experience price.
struct BuyButtonDef {
    std::string type;
    int max = 5;
};

/// One wall slot: where its platform's deck is (the archers' feet), the chain of archer types it
/// adds and upgrades through, and the index it starts with (0: empty).
struct WallSlotDef {
    std::string name;
    engine::Vec3 deck;
    std::vector<std::string> chain;
    int beginPlayer = 0;
};

/// What a level offers for experience.
struct ExtraArcherLayout {
    std::vector<BuyButtonDef> buttons;
    /// The spawn points' feet positions, on the battlefield's ground.
    std::vector<engine::Vec3> spawnPoints;
    std::vector<WallSlotDef> slots;
};

/// The extra archers of a level scene, bought with the level's experience:
/// - a "Character Manager" (`CharacterManager`) with the spawn points on the ground in front of
///   the wall ("Spawn Point 1", ...: a marker and a tap collider each), hidden until a buy button
///   is pressed; the archers placed there are the types' field templates (`ArcherTemplates::
///   FieldResourceName`);
/// - the buy buttons, a row in the HUD's bottom centre ("Archer Buttons"; "Buy <type> Button"
///   each): the type's portrait, "alive/max", the experience price, the cool-down filling up
///   behind the portrait, and a portrait greyed out while the button cannot be used;
/// - the wall slots ("Wall Slot <name>"): a wooden platform hung on the wall with a tap collider,
///   the add and upgrade marks over it, and the archers of its chain standing on it, hidden until
///   bought. The upgrade effect ("Archer.UpgradeFX") is pooled.
///
/// Taps reach the spawn points and the slots through the camera's `GetTouchListener`; their
/// colliders are triggers on the default layer, so no unit, arrow or probe takes them for anything.
class ExtraArchers {
  public:
    static constexpr const char* kUpgradeFX = "Archer.UpgradeFX";
    static constexpr int kUpgradeFXCopies = 4;

    /// The level scene's layout on `field`: three spawn points in front of the wall, two slots on
    /// its right face (at the walkway: Archer → DoubleArcher; lower down: Archer → PoisonArcher) and
    /// a button for each shipped type.
    static ExtraArcherLayout LevelLayout(const Battlefield& field);

    /// Registers the upgrade effect template (once).
    static void Register(engine::Engine& engine);

    /// Builds all of `layout` into the live level scene: the manager and its points, the slots,
    /// and the buttons into `hud` (a widget covering the canvas). `pool` gets the upgrade effect.
    /// Types without a registered template are left out with an error line.
    static void Build(engine::Scene& scene, engine::SceneObject& hud, game::SpawnSystemHelper& pool,
                      const ExtraArcherLayout& layout);

    static game::CharacterManager& BuildSpawnPoints(engine::Scene& scene,
                                                    const std::vector<engine::Vec3>& points);
    static game::AddAndUpgradePlayer& BuildWallSlot(engine::Scene& scene, const WallSlotDef& slot);
    static std::vector<game::BuyCharacterBtn*> BuildBuyButtons(engine::SceneObject& hud,
                                                               const std::vector<BuyButtonDef>& buttons);
};

}  // namespace content
