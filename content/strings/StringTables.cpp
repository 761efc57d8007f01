/*
 * Loads the text tables from the assets folder and, only once that has succeeded, lets the ad
 * screens look their texts up in them.
 */
#include "content/strings/StringTables.h"

#include "engine/ads/standin/AdTexts.h"
#include "engine/localization/Localization.h"

namespace content {

std::string StringTablesFolder() {
    return std::string(FORTRESS_ASSETS_DIR) + "/strings";
}

bool LoadStringTables(std::string& error) {
    engine::DataError fault;
    if (engine::Localization::LoadFolder(StringTablesFolder(), fault)) {
        // The stand-in ad network's screens speak the player's language too.
        engine::AdTexts::SetLookup([](std::string_view key) -> std::optional<std::string> {
            // Reports an unknown key as absent, so the caller can tell it from a translated text.
            if (!engine::Localization::Has(key)) return std::nullopt;
            return engine::Localization::GetString(key);
        });
        return true;
    }
    error = fault.Message();
    return false;
}

}  // namespace content
