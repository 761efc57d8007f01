/*
 * Builds a row of language buttons from a template and selects the stored locale. On a first visit
 * Start does both. When a later scene brings another manager, its Register passes the new
 * container, template and flags to the kept one and sets `rebuild`; the kept manager then repeats
 * the same two steps in its next Update, because its Start does not run a second time. The
 * locale's position in the list ties everything together: it picks the flag, sets the button's
 * index and is the value stored.
 */
#include "game/menus/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "game/level/PlayerPrefsManager.h"
#include "game/menus/LanguageSwitcher.h"

namespace game {

void LanguageManager::VisitFields(engine::FieldVisitor& v) {
    Singleton::VisitFields(v);
    v.Field("languageImg", languageImg);
    v.Field("langTemplate", langTemplate);
    v.Field("parent", parent);
    v.Field("spacing", spacing);
}

void LanguageManager::Register() {
    LanguageManager* kept = Instance();
    if (kept && kept != this) {
        // This scene's menu is ours to fill, by the one manager that stays.
        kept->parent = parent.Get();
        kept->langTemplate = langTemplate.Get();
        // A copy without flags leaves the kept manager's list as it was.
        if (!languageImg.empty()) kept->languageImg = languageImg;
        kept->rebuild = true;
    }
    // This comes last because the base may remove a second copy, and its references must be handed
    // over before that.
    Singleton::Register();
}

void LanguageManager::Start() {
    BuildMenu();
    RestoreLocale();
}

void LanguageManager::Update() {
    if (!rebuild) return;
    rebuild = false;
    BuildMenu();
    RestoreLocale();
}

engine::SpriteRef LanguageManager::GetImage(int i) const {
    // A flag list shorter than the locale list is allowed; the extra locales get an empty sprite.
    if (i < 0 || i >= static_cast<int>(languageImg.size())) return {};
    return languageImg[static_cast<size_t>(i)];
}

std::string LanguageManager::ShortName(const std::string& displayName) {
    // Without a space `find` returns `npos` and `substr` keeps the whole name.
    return displayName.substr(0, displayName.find(' '));
}

void LanguageManager::BuildMenu() {
    // Only the references are dropped here; no button object is destroyed.
    buttons.clear();
    LanguageSwitcher* source = langTemplate.Get();
    engine::SceneObject* container = parent.Get();
    if (!source || !container) {
        engine::Log::Error("LanguageManager: no button template or no container; no language menu");
        return;
    }
    const auto& locales = engine::Localization::AvailableLocales();
    // A template without a RectTransform counts as zero wide, so the step is the spacing alone.
    const float width = source->Object().GetComponent<engine::RectTransform>()
                            ? source->Object().GetComponent<engine::RectTransform>()->sizeDelta.x
                            : 0;
    const float step = width + spacing;
    for (size_t i = 0; i < locales.size(); ++i) {
        const std::string name = ShortName(locales[i].displayName);
        const std::string& code = locales[i].code;
        engine::Log::Info("Language: <color=yellow>" + name + "</color> (Code: <color=cyan>" + code + "</color>)");
        engine::SceneObject& copy = engine::Instantiate(source->Object(), {0, 0, 0}, engine::Quat::Identity(),
                                                        &container->GetTransform());
        copy.name = source->Object().name + " " + code;
        // Centres the row on the container's anchor. With three locales, a width of 100 and a
        // spacing of 12 the step is 112 and the positions are -112, 0 and 112; with two they are
        // -56 and 56.
        if (auto* rect = copy.GetComponent<engine::RectTransform>())
            rect->anchoredPosition.x = (static_cast<float>(i) - (static_cast<float>(locales.size()) - 1) / 2) * step;
        // The copy is switched on explicitly, so the template itself can stay hidden in the scene.
        copy.SetActive(true);
        auto* button = copy.GetComponent<LanguageSwitcher>();
        button->Inits(static_cast<int>(i), name + " \n (" + code + ")", GetImage(static_cast<int>(i)));
        buttons.emplace_back(button);
    }
}

void LanguageManager::RestoreLocale() {
    if (restoreStoredLocale) ApplyStoredLanguage();
}

bool LanguageManager::ApplyStoredLanguage() {
    int stored = PlayerPrefsManager::Language();
    if (engine::Localization::SelectLocale(stored)) return true;
    engine::Log::Warning("the stored language " + std::to_string(stored) + " is not among the " +
                         std::to_string(engine::Localization::LocaleCount()) + " languages; the current one stays");
    return false;
}

}  // namespace game
