#pragma once
#include <string>

#include "content/figures/FigureKind.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/archers/Player_Archer.h"
#include "game/archers/UpgradedCharacterParameter.h"

namespace content {

/// Where an archer stands, which decides how far its probe reaches.
struct ArcherSetup {
    /// Height of the archer's feet above the ground that enemies walk on (the wall's walkway).
    float heightAboveGround = 2.9f;
    /// Height above the ground up to which flying enemies are seen.
    float flyingHeight = 3.5f;
};

/// The archer types of the game as templates, one per upgrade record in `assets/archers/`: a combat
/// unit on the "Player" layer facing right, standing still (`walkSpeed` 0, no gravity), with a box
/// collider that enemies aim at, a movement controller, a stick figure of its type (hat and bow
/// colour), badges for its weapon (ice, poison, double arrow) and the type's upgrade record. Its probe
/// is a box over the battlefield in front of it, from its feet down to the ground and up to flyer
/// height, as far out as its arrows carry, so it scans as soon as an enemy is within reach.
///
///     content::ArcherTemplates::Register(engine);  // "Archer.Archer", "Archer.DoubleArcher", ...
///     SceneObject* t = Resources::Load(ArcherTemplates::ResourceName("PoisonArcher"));
///     SceneObject& archer = Instantiate(*t, slot);  // keeps the template's turn: facing right
///
/// The scene provides the `GameManager` (its `layerEnemy`, `EnemyLayers::Enemy()`, is what the archers
/// scan). Layers are `EnemyLayers`': archers on "Player", targets on "Enemy", arrows stick in "Ground".
class ArcherTemplates {
  public:
    /// The shipped types' upgrade IDs.
    static constexpr const char* kArcher = "Archer";
    static constexpr const char* kDoubleArcher = "DoubleArcher";
    static constexpr const char* kPoisonArcher = "PoisonArcher";
    /// The arrow template the archers shoot (the shot templates' resource).
    static constexpr const char* kArrow = "Arrow";
    /// The resource name of a type's template: "Archer." + its ID ("Archer.DoubleArcher").
    static std::string ResourceName(const std::string& id) { return "Archer." + id; }
    /// The same type standing on the battlefield's ground rather than on the wall's walkway (the
    /// archers bought during a level): "Archer." + ID + ".Field". Its probe starts at its feet.
    static std::string FieldResourceName(const std::string& id) { return ResourceName(id) + ".Field"; }
    /// Where a field archer stands.
    static ArcherSetup FieldSetup() { return {0, 3.5f}; }

    /// Registers two archer resources per type of the shipped data, for the wall and for the field
    /// (and the shot templates, when they are not registered yet). A data folder that cannot be read is logged (file, field, reason), no
    /// archer is registered and false returned.
    static bool Register(engine::Engine& engine);

    /// Builds the archer of `type` into `root`; its arrows are copies of `arrowTemplate`.
    static game::Player_Archer& Build(engine::SceneObject& root, const game::UpgradedCharacterData& type,
                                      engine::SceneObject& arrowTemplate, const ArcherSetup& setup = {});
    /// The figure that tells a type apart; unknown IDs get the plain archer.
    static FigureKind FigureOf(const game::UpgradedCharacterData& type);
    /// How far ahead an arrow launched at `force` with `gravityScale` of the world's gravity reaches
    /// at best, falling `drop` units below its fire point.
    static float Reach(float force, float gravityScale, float drop);

    /// Adds the pictures of the badges (once).
    static void RegisterArt();
};

}  // namespace content
