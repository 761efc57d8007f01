/*
 * Reveals the victory panel step by step and holds the rule that turns wall health into stars. The
 * two halves meet only through GameManager: the static functions compute a count from the HUD's
 * last health report, while Reveal reads the stored levelStarGot and never recomputes it. Awake
 * hides everything first, so nothing shows before its turn.
 */
#include "game/level/Menu_Victory.h"

#include <algorithm>

#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/MenuManager.h"
#include "game/level/SoundManager.h"
#include "game/level/UI_UI.h"

namespace game {

void Menu_Victory::VisitFields(engine::FieldVisitor& v) {
    v.Field("Menu", Menu);
    v.Field("Restart", Restart);
    v.Field("Next", Next);
    v.Field("Star1", Star1);
    v.Field("Star2", Star2);
    v.Field("Star3", Star3);
}

void Menu_Victory::SetShown(engine::Ref<engine::SceneObject>& o, bool shown) {
    if (auto* obj = o.Get()) obj->SetActive(shown);
}

void Menu_Victory::Awake() {
    for (auto* r : {&Menu, &Restart, &Next, &Star1, &Star2, &Star3}) SetShown(*r, false);
}

void Menu_Victory::Start() {
    StartTask(Reveal());
}

// The negated comparisons make a NaN fail the first test and earn 0. A wall at 120 of 200 gives
// 0.6, which passes 0.5 but not 0.8, so 2 stars.
int Menu_Victory::StarsFor(float f) {
    if (!(f > 0)) return 0;
    if (!(f > 0.5f)) return 1;
    if (!(f > 0.8f)) return 2;
    return 3;
}

// No report gives an empty result, which callers can tell apart from a wall reported at 0.
std::optional<float> Menu_Victory::WallHealthFraction() {
    MenuManager* menu = MenuManager::Instance();
    const UI_UI* hud = menu ? menu->Hud() : nullptr;
    float current = 0, maximum = 0;
    if (!hud || !hud->LastReportedHealth(current, maximum)) return std::nullopt;
    // A wall without health to lose is a set-up fault; it earns nothing rather than infinite stars.
    if (!(maximum > 0)) return 0.0f;
    return current / maximum;
}

std::optional<int> Menu_Victory::StarsEarned() {
    std::optional<float> f = WallHealthFraction();
    if (!f) return std::nullopt;
    return StarsFor(*f);
}

engine::TimedTask Menu_Victory::Reveal() {
    if (SoundManager* s = SoundManager::Instance()) SoundManager::PlaySfx(s->soundVictoryPanel);
    for (auto* r : {&Star1, &Star2, &Star3}) SetShown(*r, false);

    // The count was fixed when the level was won; the reveal only shows it.
    GameManager* gm = GameManager::Instance();
    // The clamp keeps i inside the three-element arrays below. With 2 stars they appear at 0.6 s
    // and 1.2 s, and the buttons at 1.7 s.
    const int earned = gm ? std::clamp(gm->levelStarGot, 0, 3) : 0;
    engine::Ref<engine::SceneObject>* pictures[3] = {&Star1, &Star2, &Star3};
    for (int i = 0; i < earned; ++i) {
        co_await engine::WaitSeconds(0.6f);
        SetShown(*pictures[i], true);
        // Looked up again after each wait, since the service may have gone in the meantime.
        if (SoundManager* s = SoundManager::Instance()) {
            const engine::SoundClip* clips[3] = {&s->soundStar1, &s->soundStar2, &s->soundStar3};
            SoundManager::PlaySfx(*clips[i]);
        }
    }

    co_await engine::WaitSeconds(0.5f);
    SetShown(Menu, true);
    SetShown(Restart, true);
    GameLevelSetup* setup = GameLevelSetup::Instance();
    // Next needs a setup object, data for the current level and a level that is not the last;
    // otherwise it stays hidden.
    SetShown(Next, setup && setup->GetLevelWave() && !setup->isFinalLevel());
}

}  // namespace game
