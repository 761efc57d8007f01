#pragma once
#include <string>

namespace content {

/// Where the shipped string tables live: `assets/strings/` (`locales.json` and one file per language).
std::string StringTablesFolder();

/// Loads the shipped string tables into the localization service, English first. On a fault (a
/// table missing or malformed) nothing changes and `error` names the file, the place and the reason.
bool LoadStringTables(std::string& error);

}  // namespace content
