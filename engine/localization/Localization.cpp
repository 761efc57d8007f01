/*
 * Holds the installed tables, the list of locales and the selection in one static state, and
 * answers key lookups from the selected table. A folder load reads and checks every table into a
 * local list before passing it to Install, so a fault leaves the installed set alone. Installing
 * tables or switching locale raises the generation before the bindings are refreshed, because each
 * binding records that number as it writes its label. A formatted lookup finds the text first and
 * fills in its placeholders second.
 */
#include "engine/localization/Localization.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

// `tables` and `locales` run in parallel, so one index serves both, and `selected` is -1 exactly
// when they are empty.
struct State {
    std::vector<StringTable> tables;
    std::vector<Locale> locales;
    int selected = -1;
    uint64_t generation = 0;
    std::set<std::string, std::less<>> reported;  // "code/key" of the missing keys already logged
};

State& S() {
    static State state;
    return state;
}

// Without an engine this does nothing, so tables can be installed before one is created.
void RefreshBindings() {
    if (!Engine::Exists()) return;
    for (LocalizeStringEvent* binding : FindObjectsOfType<LocalizeStringEvent>()) binding->RefreshString();
}

}  // namespace

bool Localization::LoadFolder(const std::string& folder, DataError& error) {
    const std::string listPath = folder + "/locales.json";
    std::string text;
    if (!DataFile::ReadText(listPath, text, error)) return false;
    // With exceptions switched off by the last argument, a syntax error comes back as a discarded
    // value, which the next test catches.
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array() || list.empty()) {
        error = {listPath, "", "expected a non-empty list of locale codes"};
        return false;
    }
    std::vector<StringTable> tables;
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        if (!list[i].is_string() || list[i].get<std::string>().empty()) {
            error = {listPath, at, "expected a locale code"};
            return false;
        }
        const std::string code = list[i].get<std::string>();
        // Codes name files: keep them to plain letters, digits, '-' and '_'.
        if (code.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") !=
            std::string::npos) {
            error = {listPath, at, "\"" + code + "\" is not a locale code"};
            return false;
        }
        // `second` is false when the code was already in the set. IndexOf returns the first match,
        // so a second entry with the same code could not be reached by code.
        if (!seen.insert(code).second) {
            error = {listPath, at, "\"" + code + "\" is listed twice"};
            return false;
        }
        StringTable table;
        if (!StringTable::Load(folder + "/" + code + ".json", table, error)) return false;
        if (table.GetLocale().code != code) {
            error = {folder + "/" + code + ".json", "code",
                     "\"" + table.GetLocale().code + "\" does not match the file's code \"" + code + "\""};
            return false;
        }
        tables.push_back(std::move(table));
    }
    Install(std::move(tables));
    return true;
}

void Localization::Install(std::vector<StringTable> tables) {
    State& s = S();
    s.tables = std::move(tables);
    s.locales.clear();
    for (const StringTable& t : s.tables) s.locales.push_back(t.GetLocale());
    // The earlier selection is not carried over; a caller that wants another language selects it
    // after installing.
    s.selected = s.tables.empty() ? -1 : 0;
    s.reported.clear();
    ++s.generation;
    RefreshBindings();
}

const std::vector<Locale>& Localization::AvailableLocales() {
    return S().locales;
}

int Localization::LocaleCount() {
    return static_cast<int>(S().locales.size());
}

int Localization::SelectedIndex() {
    return S().selected;
}

const Locale* Localization::SelectedLocale() {
    const State& s = S();
    // The pointer leads into the state's own list, so it must not be kept across an Install.
    return s.selected < 0 ? nullptr : &s.locales[static_cast<size_t>(s.selected)];
}

bool Localization::SelectLocale(int index) {
    State& s = S();
    if (index < 0 || index >= LocaleCount()) return false;
    // Selecting the current locale succeeds without raising the generation, so no label is
    // rewritten.
    if (index == s.selected) return true;
    s.selected = index;
    ++s.generation;
    RefreshBindings();
    return true;
}

int Localization::IndexOf(std::string_view code) {
    const auto& locales = S().locales;
    for (size_t i = 0; i < locales.size(); ++i)
        if (locales[i].code == code) return static_cast<int>(i);
    return -1;
}

const StringTable* Localization::Table(int index) {
    const State& s = S();
    return index < 0 || index >= LocaleCount() ? nullptr : &s.tables[static_cast<size_t>(index)];
}

std::string Localization::GetString(std::string_view key) {
    State& s = S();
    const StringTable* table = Table(s.selected);
    if (table)
        if (const std::string* found = table->Find(key)) return *found;
    // The tag looks like "fr/pause.title", or "-/pause.title" with no table. A key missing from
    // two locales therefore makes two tags and is logged once for each.
    std::string tag = (table ? table->GetLocale().code : std::string("-")) + "/" + std::string(key);
    if (s.reported.insert(tag).second)
        Log::Warning("missing text \"" + std::string(key) + "\" in the " +
                     (table ? "\"" + table->GetLocale().code + "\" table" : "string tables (none loaded)"));
    return std::string(key);
}

std::string Localization::Format(std::string_view key, const std::vector<std::string>& arguments) {
    return Substitute(GetString(key), arguments);
}

// Works in one pass and does not scan inserted text again, so an argument that itself reads "{1}"
// comes out unchanged.
std::string Localization::Substitute(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t j = i + 1;
            size_t n = 0;
            // Reads at most three digits, which keeps `n` from overflowing. In "{1000}" the scan
            // stops at the last 0, finds no closing brace there and the text stays as written.
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i < 4)
                n = n * 10 + static_cast<size_t>(pattern[j++] - '0');
            // The first test rejects "{}". On any mismatch just the brace is copied and scanning
            // resumes at the next character, so "{{0}" with the argument "x" gives "{x".
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && n < arguments.size()) {
                out += arguments[n];
                // Lands on the closing brace, which the loop's own increment then steps past.
                i = j;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

// Asks the table directly, so unlike GetString it does not log a missing key.
bool Localization::Has(std::string_view key) {
    const StringTable* table = Table(S().selected);
    return table && table->Find(key);
}

uint64_t Localization::Generation() {
    return S().generation;
}

}  // namespace engine
