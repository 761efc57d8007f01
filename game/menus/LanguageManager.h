#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "game/core/Singleton.h"
#include "game/menus/LanguageSwitcher.h"

namespace game {



/// The language menu: before its first frame it places one copy of `langTemplate` under `parent`
/// for every available locale, in list order, labelled "English \n (en)" with the locale's flag,
/// and selects the locale stored under "LANGUAGE" (the index chosen last time).
///
/// Guards the plain menu lacks: a stored index outside the locale list keeps the current locale
/// (with a warning) instead of selecting nothing; a locale without a flag gets a button without
/// one; and a manager kept alive across scene loads rebuilds its buttons in each new menu (a later
/// copy hands it the new scene's container before removing itself), so the buttons are there on
/// every visit.
class LanguageManager : public Singleton<LanguageManager> {
    FORTRESS_COMPONENT(LanguageManager)
  public:
    /// Off while the command line pins a language (`fortress --lang`): the stored choice is then
    /// neither applied nor changed by starting the menu.
    static inline bool restoreStoredLocale = true;

    std::vector<engine::SpriteRef> languageImg;
    engine::Ref<LanguageSwitcher> langTemplate;
    engine::Ref<engine::SceneObject> parent;
    /// Gap between the buttons of the row, in canvas units.
    float spacing = 12;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    /// Selects the locale stored under "LANGUAGE"; an index outside the list keeps the current
    /// locale, with a warning, and returns false.
    static bool ApplyStoredLanguage();

    /// The flag of locale `i`; an empty sprite when there is none.
    engine::SpriteRef GetImage(int i) const;
    /// The part of a display name before its first space: "English (United States)" → "English".
    static std::string ShortName(const std::string& displayName);
    /// The buttons made for the current menu, in locale order.
    const std::vector<engine::Ref<LanguageSwitcher>>& Buttons() const { return buttons; }

  protected:
    void Register() override;

  private:
    void BuildMenu();
    void RestoreLocale();

    std::vector<engine::Ref<LanguageSwitcher>> buttons;
    bool rebuild = false;
};

}  // namespace game
