/*
 * Passes arbitrary bytes to the program's readers, one entry point for each format. Most entries
 * write the bytes to a scratch file, because their reader takes a path, and then call it; the
 * input script and the command line are parsed from memory. Results and error texts are dropped,
 * as a rejected input is a normal outcome. Targets pairs each entry with a name by which it can be
 * picked. The engine and the scratch folder are made on first use and shared by later calls.
 */
#include "fuzz/FuzzEntries.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "app/CommandLine.h"
#include "content/archers/ArcherUpgrades.h"
#include "content/enemies/EnemyKinds.h"
#include "content/level/CampaignUpgrades.h"
#include "content/level/LevelData.h"
#include "content/wall/WallBuilder.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/store/KeyValueStore.h"

namespace fuzz {
namespace {

// A folder of this process's own: the readers take files, and the store renames what it sets aside.
const std::filesystem::path& Scratch() {
    // The process id in the name keeps processes running side by side from overwriting each
    // other's files.
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("fortress-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string AsFile(const uint8_t* data, size_t size, const std::string& name) {
    const std::string path = (Scratch() / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a reader opens the path. Truncation matters when a shorter input follows a longer one under
    // the same name.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// The campaign names unit templates; an engine with the shipped names registered resolves them.
void EnsureEngine() {
    // Built once and kept until the process ends, so later inputs skip the setup.
    static engine::Engine* instance = [] {
        auto* e = new engine::Engine();
        // The builders are empty because only the names have to resolve.
        for (const char* unit : {"Enemy.SwordFighter", "Enemy.Flyer", "Enemy.Gunner", "Enemy.Brute"})
            e->RegisterResource(unit, [](engine::SceneObject&) {});
        return e;
    }();
    (void)instance;
}

}  // namespace

void CampaignFile(const uint8_t* data, size_t size) {
    // Has to come before the read, so that unit names in the file can be looked up.
    EnsureEngine();
    content::CampaignData campaign;
    std::string error;
    content::ReadCampaign(AsFile(data, size, "campaign.json"), campaign, error);
}

void EnemyFile(const uint8_t* data, size_t size) {
    EnsureEngine();
    content::EnemyTuning kind;
    std::string error;
    content::EnemyKinds::Read(AsFile(data, size, "enemy.json"), kind, error);
}

void ArcherFile(const uint8_t* data, size_t size) {
    EnsureEngine();
    game::UpgradedCharacterData type;
    std::string error;
    content::ArcherUpgrades::Read(AsFile(data, size, "archer.json"), type, error);
}

void WallUpgradesFile(const uint8_t* data, size_t size) {
    EnsureEngine();
    content::WallUpgradeData wall;
    std::string error;
    content::CampaignUpgrades::ReadWall(AsFile(data, size, "upgrades.json"), wall, error);
}

void WallLevelsFile(const uint8_t* data, size_t size) {
    EnsureEngine();
    content::WallLevelsData levels;
    std::string error;
    content::ReadWallLevels(AsFile(data, size, "levels.json"), levels, error);
}

void InputScript(const uint8_t* data, size_t size) {
    engine::InputScript script;
    std::string error;
    script.Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
}

void CommandLine(const uint8_t* data, size_t size) {
    // Starts with one empty argument, so args.back() is valid from the first byte. Each zero byte
    // opens another: the bytes "a", 0, "b" give two arguments, "a" and "b", and an empty input
    // gives a single empty one.
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::string error;
    app::ParseCommandLine(args, error);
}

void StoreFile(const uint8_t* data, size_t size) {
    EnsureEngine();
    std::error_code ec;
    // Opening a store may leave renamed files beside it; clearing the folder lets every input
    // start from the same state.
    std::filesystem::remove_all(Scratch() / "store", ec);
    std::filesystem::create_directories(Scratch() / "store", ec);
    const std::filesystem::path file = Scratch() / "store" / "progress.db";
    // Needs the folder made above, since AsFile creates no directories.
    AsFile(data, size, "store/progress.db");
    auto store = engine::KeyValueStore::Open(file);
    // Reads one key of each type through the loaded data, then writes and syncs, so that saving is
    // also run on top of whatever the input left.
    store->GetInt("Coins", 200);
    store->GetFloat("StrongWallExtra", 0);
    store->GetString("Name", "");
    store->SetInt("Coins", 321);
    store->Sync();
}

const std::vector<Target>& Targets() {
    // The names are what a caller selects by; the table is built once, so the returned reference
    // stays valid.
    static const std::vector<Target> targets = {
        {"campaign", &CampaignFile},         {"enemy", &EnemyFile},
        {"archer", &ArcherFile},             {"wall_upgrades", &WallUpgradesFile},
        {"wall_levels", &WallLevelsFile},    {"input_script", &InputScript},
        {"command_line", &CommandLine},      {"store", &StoreFile},
    };
    return targets;
}

}  // namespace fuzz
