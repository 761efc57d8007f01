#pragma once
#include "engine/Engine.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "engine/localization/LocalizedString.h"

namespace game {

/// Feeds a number into a localized text with one argument ("Score: {0}"), through the text's
/// binding, so the number stays in place when the language changes.
class ScoreUpdater : public engine::Component {
    FORTRESS_COMPONENT(ScoreUpdater)
  public:
    engine::LocalizedString localizedString;
    engine::Ref<engine::LocalizeStringEvent> localizeStringEvent;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;

    /// Adds `i` to the score (stopping at the int limits) and shows it.
    void IncrementLevel(int i);
    void UpdateScoreText();
    /// Adds one every scaled second, for as long as it runs; started only by whoever wants it.
    engine::TimedTask Loope();

    int Score() const { return score; }

  private:
    int score = 0;
};

}  // namespace game
