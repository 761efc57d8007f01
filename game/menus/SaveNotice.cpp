/*
 * Asks the store each frame whether saving has a problem, and turns the first one reported into a
 * timed line of text. `Update` sets and expires the text, and `LateUpdate` draws it while it is
 * not empty.
 */
#include "game/menus/SaveNotice.h"

#include "engine/store/KeyValueStore.h"
#include "engine/ui/DebugText.h"

namespace game {

void SaveNotice::VisitFields(engine::FieldVisitor& v) {
    v.Field("seconds", seconds);
}

void SaveNotice::Show(std::string line) {
    text = std::move(line);
    // Unscaled time lets the line expire even while the game is paused with a time scale of 0.
    shownUntil = engine::Time::unscaledTime + seconds;
}

void SaveNotice::Update() {
    if (!told) {
        // Empty, and so free to ask for, while every write reaches the file.
        const std::string problem = engine::KeyValueStore::Current().SaveProblem();
        if (!problem.empty()) {
            // From here on the store is not asked again, in this scene or a later one, until
            // `ResetRun`.
            told = true;
            Show("Progress is not being saved: " + problem + ". It is kept until the game closes.");
        }
    }
    if (!text.empty() && engine::Time::unscaledTime >= shownUntil) text.clear();
}

void SaveNotice::LateUpdate() {
    if (text.empty()) return;
    const float width = static_cast<float>(engine::Screen::width);
    engine::DebugText::Draw(0, 8, width, text, 18, engine::Rgba{0.6f, 0.08f, 0.04f, 1.0f},
                            engine::DebugText::Align::Center);
}

}  // namespace game
