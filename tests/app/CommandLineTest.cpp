#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

TEST(CommandLineTest, TheHelpListsTheOptionsAndTheKeysOfALevel) {
    const std::string help = app::HelpText();
    for (const char* shown : {"--scene", "--input", "--dev", "--help", "keys in a level", "Escape", "  P ",
                              "Ctrl+R"})
        EXPECT_NE(help.find(shown), std::string::npos) << shown;
}

// "--seeds A-B" names a range of seeds, first to last; anything else is refused with a message.
TEST(CommandLineTest, SeedsTakeARangeFromFirstToLast) {
    struct Case {
        const char* value;
        bool ok;
        unsigned long long first, last;
    };
    for (const Case& c : {Case{"1-20", true, 1, 20}, Case{"7-7", true, 7, 7}, Case{"20-1", false, 0, 0},
                          Case{"5", false, 0, 0}, Case{"1-", false, 0, 0}, Case{"-3", false, 0, 0},
                          Case{"1--3", false, 0, 0}, Case{"1-2x", false, 0, 0}, Case{"1-5000", false, 0, 0}}) {
        std::string error;
        auto o = app::ParseCommandLine({"sim", "--campaign", "--seeds", c.value}, error);
        ASSERT_EQ(o.has_value(), c.ok) << c.value << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.value;
            continue;
        }
        EXPECT_EQ(o->seed, c.first) << c.value;
        EXPECT_EQ(o->seedLast, c.last) << c.value;
    }
}
