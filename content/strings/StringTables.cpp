#include "content/strings/StringTables.h"

#include "engine/localization/Localization.h"

namespace content {

std::string StringTablesFolder() {
    return std::string(FORTRESS_ASSETS_DIR) + "/strings";
}

bool LoadStringTables(std::string& error) {
    engine::DataError fault;
    if (engine::Localization::LoadFolder(StringTablesFolder(), fault)) return true;
    error = fault.Message();
    return false;
}

}  // namespace content
