#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/KeyValueStore.h"
#include "game/level/GlobalValue.h"

namespace testing_support {

/// Gives each test a fresh, empty progress store in memory and fresh run values, and puts the
/// previous store back afterwards.
class FreshStore {
  public:
    FreshStore() : previous(engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory())) {
        game::GlobalValue::ResetRunValues();
    }
    ~FreshStore() {
        engine::KeyValueStore::SetCurrent(std::move(previous));
        game::GlobalValue::ResetRunValues();
    }
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;

    engine::KeyValueStore& Store() const { return engine::KeyValueStore::Current(); }

  private:
    std::unique_ptr<engine::KeyValueStore> previous;
};

}  // namespace testing_support
