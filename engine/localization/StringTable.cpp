/*
 * Reads a string table from JSON and looks texts up by key. Load fetches the file's text and
 * passes it to Parse, which checks the top-level keys, then the name and code, then each text. The
 * first fault ends the parse. The table is built locally and moved to the caller at the end, so a
 * failure leaves `out` as it was.
 */
#include "engine/localization/StringTable.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

bool StringTable::Parse(std::string_view text, const std::string& fileName, StringTable& out, DataError& error) {
    auto fail = [&](std::string path, std::string reason) {
        error = DataError{fileName, std::move(path), std::move(reason)};
        return false;
    };
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("", "not valid JSON");
    if (!doc.is_object()) return fail("", "expected an object with name, code and strings");
    // Checked before the required fields, so a misspelt "string" is reported under its own name
    // and not as a missing "strings".
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "name" && it.key() != "code" && it.key() != "strings")
            return fail(it.key(), "unknown key (expected name, code and strings)");
    StringTable table;
    for (const char* field : {"name", "code"}) {
        auto it = doc.find(field);
        if (it == doc.end() || !it->is_string() || it->get<std::string>().empty())
            return fail(field, "expected a non-empty string");
    }
    table.locale = {doc["name"].get<std::string>(), doc["code"].get<std::string>()};
    auto strings = doc.find("strings");
    if (strings == doc.end() || !strings->is_object()) return fail("strings", "expected an object of texts");
    for (auto it = strings->begin(); it != strings->end(); ++it) {
        if (!it->is_string()) return fail("strings." + it.key(), "expected a string");
        // A parsed JSON object holds each key once, so emplace meets no duplicates here.
        table.strings.emplace(it.key(), it->get<std::string>());
    }
    out = std::move(table);
    return true;
}

bool StringTable::Load(const std::string& path, StringTable& out, DataError& error) {
    std::string text;
    if (!DataFile::ReadText(path, text, error)) return false;
    return Parse(text, path, out, error);
}

const std::string* StringTable::Find(std::string_view key) const {
    // The map's std::less<> compares a string_view directly, so a lookup builds no temporary
    // string. The returned pointer is good while the table keeps its contents.
    auto it = strings.find(key);
    return it == strings.end() ? nullptr : &it->second;
}

}  // namespace engine
