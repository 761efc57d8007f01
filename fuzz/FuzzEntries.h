#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// The game's readers of outside input, one entry per kind, each taking one input as bytes and running
/// it through the code the game itself uses. The fuzzers (fuzz/FuzzMain.cpp, the "fuzz" preset) call
/// them with generated inputs; the corpus test replays the saved inputs of fuzz/corpus/ through them in
/// every build. An input may be refused; none may crash, hang or leak.
namespace fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

/// assets/levels/campaign.json
void CampaignFile(const uint8_t* data, size_t size);
/// assets/enemies/*.json
void EnemyFile(const uint8_t* data, size_t size);
/// assets/archers/*.json
void ArcherFile(const uint8_t* data, size_t size);
/// assets/wall/upgrades.json
void WallUpgradesFile(const uint8_t* data, size_t size);
/// assets/wall/levels.json
void WallLevelsFile(const uint8_t* data, size_t size);
/// --input scripts
void InputScript(const uint8_t* data, size_t size);
/// the command line, arguments separated by NUL bytes
void CommandLine(const uint8_t* data, size_t size);
/// whatever the store finds at its path when it opens
void StoreFile(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // also the corpus folder under fuzz/corpus/
    Entry entry;
};
const std::vector<Target>& Targets();

}  // namespace fuzz
