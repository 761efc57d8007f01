/*
 * Ties the abstract store to its SQLite implementation and owns the process-wide store.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/store/sqlite/SqliteKeyValueStore.h"

namespace engine {
namespace {
// A function-local static is built on first call, so the slot exists even during static
// initialisation.
std::unique_ptr<KeyValueStore>& CurrentSlot() {
    static std::unique_ptr<KeyValueStore> current;
    return current;
}
}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& path) {
    return SqliteKeyValueStore::OpenFile(path);
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    return SqliteKeyValueStore::OpenMemory();
}

KeyValueStore& KeyValueStore::Current() {
    auto& current = CurrentSlot();
    if (!current) current = OpenInMemory();
    return *current;
}

// Moving the old store out first keeps the assignment from destroying it; the result is null if no
// store was installed or used yet.
std::unique_ptr<KeyValueStore> KeyValueStore::SetCurrent(std::unique_ptr<KeyValueStore> store) {
    std::unique_ptr<KeyValueStore> previous = std::move(CurrentSlot());
    CurrentSlot() = std::move(store);
    return previous;
}

}  // namespace engine
