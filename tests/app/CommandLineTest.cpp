/*
 * Checks the command line in two ways: in process, by handing words to the parser and reading its
 * result or error text, and from outside, by running the built game through a shell and reading
 * its exit code and output. Most cases sit in tables walked by one loop, with the arguments in the
 * failure trace. The outside runs of a test share one TempFolder for the store and the captured
 * output, so they must follow one another.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/store/TempFolder.h"

using testing_support::TempFolder;

namespace {

// Splits on white space and knows no quotes, so a value with a blank in it would become several
// words; the case that needs one goes through RunFortress, where the shell handles the quotes.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

struct Finished {
    int code = -1;
    std::string out, err;
};

// Runs the game itself with `args`, on a store file of the test's own unless the args name one (the
// player's may be in use).
Finished RunFortress(const std::string& args, const TempFolder& folder) {
    const std::string outFile = (folder / "stdout.txt").string();
    const std::string errFile = (folder / "stderr.txt").string();
    // The variables set in front of the command hold for that run alone, and the dummy video
    // driver lets it start without a display. args goes in as it is, so the shell splits it and "1
    // jump" in quotes arrives as one value.
    const std::string cmd = "SDL_VIDEODRIVER=dummy FORTRESS_STORE=" + (folder / "progress.db").string() + " " +
                            std::string(FORTRESS_BINARY) + " " + args + " >" + outFile + " 2>" + errFile;
    const int status = std::system(cmd.c_str());
    Finished f;
    // std::system gives a wait status, not an exit code. A command that did not end by exiting
    // gives -1, which no case expects.
    f.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    f.out = TempFolder::ReadAll(outFile);
    f.err = TempFolder::ReadAll(errFile);
    return f;
}

}  // namespace

TEST(CommandLine, RefusesWhatItCannotUseAndSaysWhy) {
    TempFolder folder;
    // 1048577 bytes, one more than 1 MiB, for the case that expects the input file to be refused.
    TempFolder::WriteAll(folder / "big.txt", std::string((1 << 20) + 1, '#'));
    TempFolder::WriteAll(folder / "script.txt", "1 tap 640 360");
    const std::string dir = folder.Path().string();
    struct Case {
        std::string args;
        std::string error;  // empty: accepted
    };
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value, so the next number up
    // must be refused rather than wrapped to 0. /dev/zero has no end, so a reader without a limit
    // would never come back from it.
    const Case cases[] = {
        {"--bogus", "unknown option \"--bogus\""},
        {"--seed", "--seed needs a value"},
        {"--seed -1", "bad value \"-1\" for --seed"},
        {"--seed +5", "bad value \"+5\" for --seed"},
        {"--seed 18446744073709551615", ""},
        {"--seed 18446744073709551616", "bad value \"18446744073709551616\" for --seed"},
        {"--seed 99999999999999999999999", "bad value"},
        {"--input @/dev/zero", "bad value \"@/dev/zero\" for --input"},
        {"--input @" + dir, "bad value"},
        {"--input @" + dir + "/big.txt", "bad value"},
        {"--input @" + dir + "/missing.txt", "bad value"},
        {"--input @" + dir + "/script.txt", ""},
        {"--campaign", "--campaign applies to sim only"},
        {"--upgrades", "--upgrades applies to sim --campaign only"},
        {"sim --upgrades", "--upgrades applies to sim --campaign only"},
        {"--level 2", "--level applies to sim or --scene Playing only"},
        {"--scene Menu --level 2", "--level applies to sim or --scene Playing only"},
        {"sim --campaign --level 2", "--level applies to sim or --scene Playing only"},
        {"--scene Playing --level 20", ""},
        {"sim --campaign --upgrades", ""},
        {"--at-time 3", "--at-time applies to --screenshot"},
        {"--at-frame 3 --headless", "--at-frame applies to --screenshot"},
        {"--screenshot a.png --at-frame 3 --at-time 1", "applies to --screenshot (without"},
        {"sim --screenshot a.png", "--screenshot applies to a run that is not sim only"},
        {"--screenshot a.png --at-time 3", ""},
        {"--frame-time 0", "bad value \"0\" for --frame-time"},
        {"--size 10x10", "bad value"},
        {"--headless=yes", "--headless takes no value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string error;
        const auto parsed = app::ParseCommandLine(Words(c.args), error);
        EXPECT_EQ(parsed.has_value(), c.error.empty());
        if (!c.error.empty()) {
            // A part of the message is enough, so the table can name the fault without the full
            // wording.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    std::string error;
    // The @ form yields the content of the file, not its path.
    auto parsed = app::ParseCommandLine(Words("--input @" + dir + "/script.txt"), error);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->input, "1 tap 640 360");
}

// 0 means the run did what was asked, 2 that the request was refused, as for an unknown option,
// scene or level, and 1 that the work was tried and failed, as with a store, an export or a
// screenshot that could not be written.
TEST(CommandLine, TheExitCodeSaysWhatHappened) {
    TempFolder folder;
    // An ordinary file where two export cases need a directory: no folder can be made below it,
    // whatever rights the test runs with.
    TempFolder::WriteAll(folder / "plain-file", "x");
    const std::string dir = folder.Path().string();
    struct Case {
        std::string args;
        int code;
        std::string says;  // part of what it writes to stderr, or else to stdout
    };
    const Case cases[] = {
        {"--headless --seconds 0.05 --scene Menu", 0, ""},
        {"--bogus", 2, "unknown option"},
        {"--campaign", 2, "applies to sim only"},
        {"--headless --input @/dev/zero", 2, "--input"},
        {"--headless --scene Nowhere", 2, "there is no scene \"Nowhere\""},
        {"--headless --input \"1 jump\"", 2, ""},
        {"sim --level 500", 2, "there is no level 500"},
        {"--headless --scene Playing --level 31", 2, "there is no level 31 (the campaign has 30)"},
        {"--headless --scene Playing --level 0", 2, "bad value \"0\" for --level"},
        {"--scene Playing --level 20 --at-time 0.5 --screenshot " + dir + "/boss.png", 0, "scene Playing (level 20)"},
        // Progress that could not be saved is no success, even when the level was played.
        {"sim --level 1 --seconds 2 --store /dev/null", 1, "was not saved"},
        {"sim --level 1 --seconds 2 --store " + dir, 1, "was not saved"},
        {"--export-sounds " + dir + "/plain-file/sub", 1, "sound clips"},
        {"--export-art " + dir + "/plain-file/sub", 1, "pictures"},
        {"--scene Menu --at-frame 1 --screenshot " + dir + "/no/such/x.png", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Finished f = RunFortress(c.args, folder);
        EXPECT_EQ(f.code, c.code) << f.err;
        if (!c.says.empty()) {
            EXPECT_NE((f.code == 0 ? f.out : f.err).find(c.says), std::string::npos) << f.out << f.err;
        }
    }
    EXPECT_EQ(std::filesystem::file_size(folder / "plain-file"), 1u) << "the file in the way is left alone";

    // A level started directly has its sounds before its units are made.
    const Finished level = RunFortress("--headless --scene Playing --level 20 --seconds 0.1", folder);
    EXPECT_EQ(level.code, 0) << level.err;
    EXPECT_EQ(level.err.find("no clip named"), std::string::npos) << level.err;
}

TEST(CommandLineTest, TheHelpListsTheOptionsAndTheKeysOfALevel) {
    const std::string help = app::HelpText();
    // The blanks around P keep that entry from matching a P inside another word.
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
    // "7-7" is a valid range of one seed, while "20-1" runs backwards. "1-5000" is well formed and
    // in order, yet refused as well, so form and order alone are not enough.
    for (const Case& c : {Case{"1-20", true, 1, 20}, Case{"7-7", true, 7, 7}, Case{"20-1", false, 0, 0},
                          Case{"5", false, 0, 0}, Case{"1-", false, 0, 0}, Case{"-3", false, 0, 0},
                          Case{"1--3", false, 0, 0}, Case{"1-2x", false, 0, 0}, Case{"1-5000", false, 0, 0}}) {
        std::string error;
        auto o = app::ParseCommandLine({"sim", "--campaign", "--seeds", c.value}, error);
        // An ASSERT, since the lines below read through o, which holds nothing when parsing
        // failed.
        ASSERT_EQ(o.has_value(), c.ok) << c.value << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.value;
            continue;
        }
        EXPECT_EQ(o->seed, c.first) << c.value;
        EXPECT_EQ(o->seedLast, c.last) << c.value;
    }
}
