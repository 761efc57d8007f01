#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

TEST(CommandLineTest, TheHelpListsTheOptionsAndTheKeysOfALevel) {
    const std::string help = app::HelpText();
    for (const char* shown : {"--scene", "--input", "--dev", "--help", "keys in a level", "Escape", "  P ",
                              "Ctrl+R"})
        EXPECT_NE(help.find(shown), std::string::npos) << shown;
}
