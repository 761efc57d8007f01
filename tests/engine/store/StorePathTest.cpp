/*
 * Checks how the store's path is picked from an explicit option, then the environment, then a
 * default built from home folders. Each case changes the real process environment through
 * ScopedEnvironment, whose destructor puts it back, so the tests stay independent of the order
 * they run in.
 */
#include "engine/store/StorePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using engine::StorePath;

namespace {

// Sets (or unsets) environment variables for one test and puts the old values back.
class ScopedEnvironment {
  public:
    void Set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        // The old value is copied before Apply runs, because setenv and unsetenv may invalidate
        // the pointer getenv returned. The name is kept as a bare pointer, so it must outlive this
        // object, as string literals do.
        saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Apply(name, value);
    }
    ~ScopedEnvironment() {
        // Undoing backwards matters when one variable is set twice: FORTRESS_STORE goes from its
        // original to a path to "", and the last restore must be the original.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) Apply(it->first, it->second);
    }

  private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

struct DefaultCase {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

}  // namespace

TEST(StorePath, DefaultFollowsXdgThenHomeAndIgnoresRelativeFolders) {
    const DefaultCase cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/fortress/progress.db"},
        {std::nullopt, "/home/p", "/home/p/.local/share/fortress/progress.db"},
        {"", "/home/p", "/home/p/.local/share/fortress/progress.db"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/fortress/progress.db"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "relative-home", ""},
    };
    for (const auto& c : cases) {
        // Made anew in each pass, so one case is undone before the next begins.
        ScopedEnvironment environment;
        environment.Set("XDG_DATA_HOME", c.xdgDataHome);
        environment.Set("HOME", c.home);
        EXPECT_EQ(StorePath::Default().string(), c.expected)
            << "XDG_DATA_HOME=" << c.xdgDataHome.value_or("<unset>")
            << " HOME=" << c.home.value_or("<unset>");
    }
}

TEST(StorePath, OptionBeatsEnvironmentWhichBeatsDefault) {
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", "/data/xdg");
    environment.Set("FORTRESS_STORE", "/elsewhere/from-env.db");
    EXPECT_EQ(StorePath::Resolve("/cli/option.db").string(), "/cli/option.db");
    EXPECT_EQ(StorePath::Resolve("").string(), "/elsewhere/from-env.db");
    // An empty variable counts as unset, so the XDG default wins.
    environment.Set("FORTRESS_STORE", "");
    EXPECT_EQ(StorePath::Resolve("").string(), "/data/xdg/fortress/progress.db");
}
