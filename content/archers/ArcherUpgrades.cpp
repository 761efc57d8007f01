/*
 * Loads archer type records from JSON files and copies an accepted record onto scene objects.
 * `ReadFolder` lists and sorts the files and hands each to `Read`, which parses it through
 * `DataFile` and then runs `Check` on the values. Both build their result in a local and move it
 * to the caller's output as the last step, so a failure sets the error text and leaves the output
 * as it was. Nothing is cached, so each call reads the disk again.
 */
#include "content/archers/ArcherUpgrades.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/data/DataFile.h"

namespace content {
namespace {

// An empty `path` drops out together with its colon: "a.json: price: must not be negative" against
// "a.json: <reason>" for a fault of the whole file.
std::string Where(const std::string& file, const std::string& path, const std::string& reason) {
    return file + ": " + (path.empty() ? "" : path + ": ") + reason;
}

/// The checks that the field types cannot make.
bool Check(const game::UpgradedCharacterData& type, std::string& path, std::string& reason) {
    if (type.ID.empty()) {
        path = "ID";
        reason = "must not be empty (it names the type's stored upgrades)";
        return false;
    }
    if (type.price < 0) {
        path = "price";
        reason = "must not be negative";
        return false;
    }
    // The range is negated as a whole so that a NaN, for which both comparisons are false, would
    // be refused too. 0 and 100 themselves pass.
    if (!(type.criticalDamagePercent >= 0 && type.criticalDamagePercent <= 100)) {
        path = "criticalDamagePercent";
        reason = "must be a percentage between 0 and 100";
        return false;
    }
    // Compared as an int because an enum variable can hold a number that matches none of its
    // enumerators.
    int arrows = static_cast<int>(type.numberOfArrow);
    if (arrows != static_cast<int>(game::NumberArrow::Single) &&
        arrows != static_cast<int>(game::NumberArrow::Double)) {
        path = "numberOfArrow";
        reason = "expected 0 (single) or 1 (double)";
        return false;
    }
    std::string field;
    if (!type.weaponEffect.IsValid(field, reason)) {
        path = "weaponEffect." + field;
        return false;
    }
    for (size_t i = 0; i < type.UpgradeSteps.size(); ++i) {
        const game::UpgradeStep& step = type.UpgradeSteps[i];
        std::string at = "UpgradeSteps[" + std::to_string(i) + "].";
        // Picks the first negative field in the order price, range damage, critical; null means
        // the step passes. A second step with price -5 is reported as "UpgradeSteps[1].price".
        const char* negative = step.price < 0             ? "price"
                               : step.rangeDamageStep < 0 ? "rangeDamageStep"
                               : step.criticalStep < 0    ? "criticalStep"
                                                          : nullptr;
        if (negative) {
            path = at + negative;
            reason = "must not be negative";
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ArcherUpgrades::Folder() {
    return std::string(FORTRESS_ASSETS_DIR) + "/archers";
}

bool ArcherUpgrades::Read(const std::string& path, game::UpgradedCharacterData& type, std::string& error) {
    game::UpgradedCharacterData read;
    engine::DataError err;
    if (!engine::DataFile::Load(path, read, err)) {
        error = Where(err.file, err.path, err.reason);
        return false;
    }
    std::string field, reason;
    if (!Check(read, field, reason)) {
        error = Where(path, field, reason);
        return false;
    }
    type = std::move(read);
    return true;
}

bool ArcherUpgrades::ReadFolder(const std::string& folder, std::vector<game::UpgradedCharacterData>& types,
                                std::string& error) {
    // With an error code, a folder that cannot be opened gives an empty iteration instead of an
    // exception, so `ec` is tested after the loop. Subfolders are not entered.
    std::error_code ec;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().string());
    if (ec) {
        error = folder + ": cannot list the folder (" + ec.message() + ")";
        return false;
    }
    if (files.empty()) {
        error = folder + ": no archer types (*.json)";
        return false;
    }
    // Directory iteration has no fixed order; sorting keeps the order of the types, and which file
    // a duplicate ID is blamed on, the same everywhere.
    std::sort(files.begin(), files.end());

    std::vector<game::UpgradedCharacterData> read(files.size());
    std::map<std::string, std::string> fileOfId;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!Read(files[i], read[i], error)) return false;
        // `emplace` does not overwrite, so on a duplicate `it->second` still names the earlier
        // file that claimed the ID.
        auto [it, fresh] = fileOfId.emplace(read[i].ID, files[i]);
        if (!fresh) {
            error =
                Where(files[i], "ID",
                      "\"" + read[i].ID + "\" is the ID of " + it->second + " too; each type needs its own");
            return false;
        }
    }
    types = std::move(read);
    return true;
}

const game::UpgradedCharacterData* ArcherUpgrades::Find(const std::vector<game::UpgradedCharacterData>& types,
                                                        const std::string& id) {
    // The result points into `types` and dangles once that vector is changed or destroyed.
    for (const auto& t : types)
        if (t.ID == id) return &t;
    return nullptr;
}

game::UpgradedCharacterParameter& ArcherUpgrades::Attach(engine::SceneObject& object,
                                                         const game::UpgradedCharacterData& type) {
    auto& record = object.AddComponent<game::UpgradedCharacterParameter>();
    // Assigns only the data part of the component; the cast selects the base's assignment and
    // leaves whatever else the component holds alone.
    static_cast<game::UpgradedCharacterData&>(record) = type;
    return record;
}

}  // namespace content
