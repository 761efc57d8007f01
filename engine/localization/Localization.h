#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataFile.h"
#include "engine/localization/Locale.h"
#include "engine/localization/StringTable.h"

namespace engine {

/// The game's translated texts: the available locales in a fixed order, the selected one, and
/// lookups by key. The order is part of the save format (the game stores the chosen locale's
/// index), so new languages are only ever added at the end of the list.
///
/// Tables come from a folder (`LoadFolder`) or are installed directly (tests). A key the selected
/// table lacks reads as the key itself, and each such key is logged once per locale, so a missing
/// translation is visible on screen and in the log without flooding either.
///
/// Selecting a locale refreshes every active `LocalizeStringEvent` at once; inactive ones refresh
/// when they are next enabled.
class Localization {
  public:
    /// Reads `locales.json` (a list of codes, in the order the locales are offered) and one
    /// `<code>.json` per code from `folder`. Refuses the whole set on the first fault (a table
    /// missing or malformed, a code that does not match its file, a code listed twice) and keeps
    /// what was installed before.
    static bool LoadFolder(const std::string& folder, DataError& error);
    /// Replaces the tables (in this order) and selects the first one.
    static void Install(std::vector<StringTable> tables);

    static const std::vector<Locale>& AvailableLocales();
    static int LocaleCount();
    /// Index of the selected locale; -1 when no table is installed.
    static int SelectedIndex();
    /// The selected locale; nullptr when no table is installed.
    static const Locale* SelectedLocale();
    /// Selects the locale at `index` and refreshes the bound labels. An index outside the list
    /// changes nothing and returns false.
    static bool SelectLocale(int index);
    /// Index of the locale with this code ("fr"), or -1.
    static int IndexOf(std::string_view code);
    static const StringTable* Table(int index);

    /// The selected locale's text for `key`; the key itself when it has none (logged once).
    static std::string GetString(std::string_view key);
    /// GetString with "{0}", "{1}", ... replaced by the arguments; a placeholder without an
    /// argument is left as it stands.
    static std::string Format(std::string_view key, const std::vector<std::string>& arguments);
    /// Fills "{0}", "{1}", ... of `pattern`.
    static std::string Substitute(std::string_view pattern, const std::vector<std::string>& arguments);
    static bool Has(std::string_view key);

    /// Grows by one at every change of tables or locale; bindings compare it to know they are stale.
    static uint64_t Generation();
};

}  // namespace engine
