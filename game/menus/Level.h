#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace game {

/// One level button of the world map: its number, the lock, the open face of the next level to play
/// or the passed face with the stars last earned, and pressing it starts the level. It sets itself up
/// once, before its first frame (when the map is first shown); a level past the game's levels hides
/// its button.
class Level : public engine::Component {
    FORTRESS_COMPONENT(Level)
  public:
    int world = 1;
    int level = 1;
    bool isUnlock = false;
    engine::Ref<engine::Text> numberTxt;
    engine::Ref<engine::SceneObject> imgLock, imgOpen, imgPass, starGroup;
    engine::Ref<engine::SceneObject> star1, star2, star3;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;

    /// Starts the level in "Playing" behind the menu's loading panel; ignored while a load runs.
    void Play();
    /// The same into a scene of the button's own.
    void Play(const std::string& levelSceneName);

    enum class Face { Lock, Open, Pass };
    struct Look {
        bool open = false;
        Face face = Face::Lock;
        int stars = 0;  ///< stars lit, 0..3
    };
    /// What a button shows with `levelPass` levels won and `stars` stored for its level. The level
    /// after the last won one is open, so a stored count at the int limit opens every level.
    static Look LookFor(int levelPass, int level, bool isUnlock, int stars);

  private:
    void Shown(const engine::Ref<engine::SceneObject>& o, bool shown);
};

}  // namespace game
