#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/data/DataFile.h"
#include "engine/localization/Locale.h"

namespace engine {

/// The translated texts of one locale, by key. A table file is JSON:
///
///     { "name": "French (France)", "code": "fr", "strings": { "pause.title": "Pause", ... } }
///
/// A file with anything else in it (a missing name or code, a text that is not a string, an
/// unknown top-level key) is refused whole with the file, the place in it and the reason.
class StringTable {
  public:
    StringTable() = default;
    StringTable(Locale forLocale, std::map<std::string, std::string, std::less<>> texts)
        : locale(std::move(forLocale)), strings(std::move(texts)) {}

    static bool Parse(std::string_view json, const std::string& fileName, StringTable& out, DataError& error);
    static bool Load(const std::string& path, StringTable& out, DataError& error);

    const Locale& GetLocale() const { return locale; }
    /// The text of `key`, or nullptr when this table has none.
    const std::string* Find(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& Strings() const { return strings; }

  private:
    Locale locale;
    std::map<std::string, std::string, std::less<>> strings;
};

}  // namespace engine
