#pragma once
#include <string>

#include "engine/Engine.h"

namespace game {

/// Tells the player, once per run, that progress is not reaching the disk: the store file could not be
/// used (the game plays on with progress kept in memory), or saving failed (a full disk). The line shows
/// at the top of the screen for `seconds` of real time.
class SaveNotice : public engine::Component {
    FORTRESS_COMPONENT(SaveNotice)
  public:
    float seconds = 6.0f;

    void Update() override;
    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override;

    /// What is shown now, empty when nothing is.
    const std::string& Shown() const { return text; }
    /// Forgets that the notice was shown in this run (a fresh store, a test).
    static void ResetRun() { told = false; }

  private:
    void Show(std::string line);

    std::string text;
    float shownUntil = 0;
    // Once per run, not once per scene: reloading a level must not show it again.
    static inline bool told = false;
};

}  // namespace game
