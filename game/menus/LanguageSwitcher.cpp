/*
 * Ties one button to one index of the locale list. Inits or GetLocalText fills the label and flag,
 * and SwitchLanguage selects the locale and stores its index. The frame is not set by the press:
 * each button compares the selected index with its own in LateUpdate, so choosing one language
 * also clears the frame of the button chosen before, without the buttons knowing each other.
 */
#include "game/menus/LanguageSwitcher.h"

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "game/level/PlayerPrefsManager.h"
#include "game/level/SoundManager.h"
#include "game/menus/LanguageManager.h"

namespace game {

void LanguageSwitcher::VisitFields(engine::FieldVisitor& v) {
    v.Field("localeIndex", localeIndex);
    v.Field("testOnStart", testOnStart);
    v.Field("text", text);
    v.Field("img", img);
    v.Field("selectedFrame", selectedFrame);
}

void LanguageSwitcher::DeclareOperations(engine::Operations& ops) {
    ops.Add("SwitchLanguage", &LanguageSwitcher::SwitchLanguage);
    ops.Add("GetLocalText", &LanguageSwitcher::GetLocalText);
}

void LanguageSwitcher::Start() {
    if (testOnStart) GetLocalText();
}

void LanguageSwitcher::LateUpdate() {
    ShowChosenFrame();
}

void LanguageSwitcher::ShowChosenFrame() {
    int selected = engine::Localization::SelectedIndex();
    // LateUpdate calls this every frame; the frame object is touched only when the selection has
    // changed since the last time.
    if (selected == framedFor) return;
    framedFor = selected;
    if (auto* frame = selectedFrame.Get()) frame->SetActive(selected == localeIndex);
}

void LanguageSwitcher::Inits(int i, const std::string& n, engine::SpriteRef s) {
    localeIndex = i;
    if (auto* label = text.Get()) label->text = n;
    ShowFlag(s);
    // The button may have a new index while the selection is unchanged. Since -2 is no position in
    // the list, resetting to it gets the next call past its early return.
    framedFor = -2;
    ShowChosenFrame();
}

void LanguageSwitcher::GetLocalText() {
    const auto& locales = engine::Localization::AvailableLocales();
    // With an index outside the list the label and flag stay as the scene set them.
    if (localeIndex < 0 || localeIndex >= static_cast<int>(locales.size())) return;
    const engine::Locale& locale = locales[static_cast<size_t>(localeIndex)];
    if (auto* label = text.Get())
        label->text = LanguageManager::ShortName(locale.displayName) + " (" + locale.code + ")";
    LanguageManager* manager = LanguageManager::Instance();
    // The flags belong to the manager, so without one the picture is hidden.
    ShowFlag(manager ? manager->GetImage(localeIndex) : engine::SpriteRef{});
}

void LanguageSwitcher::SwitchLanguage() {
    SoundManager::Click();
    // The range is checked before anything is selected or stored, so a bad index never reaches the
    // saved choice.
    if (localeIndex < 0 || localeIndex >= engine::Localization::LocaleCount()) {
        engine::Log::Error("Invalid locale index");
        return;
    }
    engine::Log::Info("Change Language with Id: <color=yellow>" + std::to_string(localeIndex) + "</color>");
    engine::Localization::SelectLocale(localeIndex);
    PlayerPrefsManager::SetLanguage(localeIndex);
}

void LanguageSwitcher::ShowFlag(engine::SpriteRef s) {
    engine::Image* flag = img.Get();
    if (!flag) return;
    flag->sprite = s;
    // The image is disabled along with an empty sprite and enabled again when a later call brings
    // a real one.
    flag->SetEnabled(static_cast<bool>(s));
}

}  // namespace game
