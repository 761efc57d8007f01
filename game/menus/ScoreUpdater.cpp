/*
 * Holds a score and pushes it, as text, into a localized string whenever it changes. Each change
 * goes through `UpdateScoreText`, which also runs at `Start` so that 0 is shown.
 */
#include "game/menus/ScoreUpdater.h"

#include "engine/core/Log.h"
#include "game/level/GlobalValue.h"

namespace game {

void ScoreUpdater::VisitFields(engine::FieldVisitor& v) {
    v.Field("localizedString", localizedString);
    v.Field("localizeStringEvent", localizeStringEvent);
}

void ScoreUpdater::DeclareOperations(engine::Operations& ops) {
    ops.Add("UpdateScoreText", &ScoreUpdater::UpdateScoreText);
}

void ScoreUpdater::Start() {
    score = 0;
    UpdateScoreText();
}

void ScoreUpdater::UpdateScoreText() {
    // The argument must be replaced before the string is handed to the binding, or the refresh
    // would show the previous score.
    localizedString.arguments = {std::to_string(score)};
    if (auto* binding = localizeStringEvent.Get()) {
        binding->SetStringReference(localizedString);
        binding->RefreshString();
    }
}

void ScoreUpdater::IncrementLevel(int i) {
    score = GlobalValue::SaturatingAdd(score, i);
    UpdateScoreText();
    engine::Log::Info("Score: <color=yellow>" + std::to_string(score) + "</color>");
}

// Has no end of its own; the first point comes after one second, not at once.
engine::TimedTask ScoreUpdater::Loope() {
    for (;;) {
        co_await engine::WaitSeconds(1);
        IncrementLevel(1);
    }
}

}  // namespace game
