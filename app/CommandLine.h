#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Everything the command line can set.
struct RunOptions {
    bool sim = false;          // `fortress sim`: headless, as fast as possible, prints what happened
    bool headless = false;     // no window even when a display is there
    std::string scene;         // first scene; empty: the first registered one
    float seconds = -1;        // stop after this much unscaled time; < 0: the mode's default
    float frameTime = 1.0f / 60.0f;
    unsigned long long seed = 1;
    unsigned long long seedLast = 0;  // sim campaign: `--seeds A-B` plays seeds seed..seedLast (0: one)
    std::string input;         // scripted input text
    bool dev = false;          // developer mode (developer keys)
    std::string store;         // progress store file; empty: the default place (sim: in memory)
    std::string ads;           // settings of the stand-in ad network ("fill=0.5,latency=1,...")
    std::string screenshot;    // PNG to write instead of running a window
    int width = 1280, height = 720;
    int atFrame = -1;          // the screenshot's moment, in frames...
    float atTime = -1;         // ...or in scaled seconds
    std::string exportSounds;  // folder to write every clip into as WAV
    std::string exportArt;     // folder to write every picture into as PNG
    int level = 1;
    bool campaign = false;
    bool upgrades = false;
    bool powers = true;        // sim: the autopilot uses the area powers
    bool archers = true;       // sim: the autopilot buys extra archers
    bool focusPause = true;
    bool frameStats = false;   // print what the window's frames cost, per scene, at the end
    bool help = false;
    std::string record;        // write a recording of the run here
    std::string replay;        // `fortress replay FILE`: play a recording back
    std::string lang;          // language code to start in, leaving the stored choice alone
};

/// Parses argv. On a bad option or value returns nothing and sets `error`.
std::optional<RunOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
/// The text `--help` prints.
std::string HelpText();

}  // namespace app
