#include <gtest/gtest.h>

#include "content/strings/StringTables.h"
#include "engine/localization/Localization.h"

namespace {

/// Every test starts with the game's own tables in English, as the game does: the scenes and
/// components under test show their texts through them.
class ShippedStrings : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(content::LoadStringTables(error)) << error;
        engine::Localization::SelectLocale(0);
    }
};

[[maybe_unused]] ::testing::Environment* const shipped = ::testing::AddGlobalTestEnvironment(new ShippedStrings);

}  // namespace
