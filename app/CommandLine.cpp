/*
 * Turns the command-line words into a RunOptions in two passes. A first word may choose the sim or
 * replay mode; after it, each argument is looked up in one option table whose row holds a setter
 * that checks the text and writes it into the options. When all arguments are read, rules across
 * options run against the list of names given, so the order on the command line does not matter to
 * them. The first failure ends parsing with a message and no options. The help text is printed
 * from the same table.
 */
#include "app/CommandLine.h"

#include "engine/ads/standin/StandInAdSettings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace app {
namespace {

// One row of the option table; parsing, error messages and help all read it.
struct Option {
    const char* name;
    const char* value;  // nullptr: a flag
    const char* help;
    // Receives the empty string for a flag. Returning false refuses the value; fields may already
    // be written by then, which does no harm because ParseCommandLine then returns no options at
    // all.
    std::function<bool(RunOptions&, const std::string&)> set;
};

// Accepts a number only when it fills the whole string and lies in lo to hi, both ends included.
// On refusal `out` keeps its old value.
bool ParseFloat(const std::string& s, float& out, float lo, float hi) {
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // The empty string needs its own test: strtof reads nothing, stops at the terminator and
    // returns 0, which would pass where lo is 0. `*end` refuses trailing text such as "1.5s".
    // strtof also reads "nan", and NaN fails neither range comparison, so isfinite has to catch
    // it.
    if (s.empty() || !end || *end || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// The decimal counterpart of ParseFloat, with the same whole-string and inclusive-range rules. The
// range is checked on the long, before narrowing; a number too big for long comes back as the
// largest long and falls outside the limits used here.
bool ParseInt(const std::string& s, int& out, int lo, int hi) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || !end || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

constexpr std::uintmax_t maxScriptBytes = 1 << 20;

// An input script file: a regular file (not a folder, a pipe or a device that never ends) small
// enough to be a script.
bool ReadScriptFile(const std::string& path, std::string& script) {
    // The error_code overloads report a missing or unreadable path as a plain refusal instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    // The size is checked before the buffer is allocated, so the limit also bounds the memory
    // used.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > maxScriptBytes) return false;
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::string text(static_cast<size_t>(size), '\0');
    f.read(text.data(), static_cast<std::streamsize>(size));
    // A short read, for example when the file shrank after its size was taken, is refused;
    // `script` is assigned only once the full text is in hand.
    if (f.gcount() != static_cast<std::streamsize>(size)) return false;
    script = std::move(text);
    return true;
}

// Options that mean something only together with another; given without it, they would be ignored.
struct Applies {
    // Must be spelled as in the option table, since it is compared with the names collected from
    // there.
    const char* option;
    const char* where;  // for the message: "applies to ..."
    // True when the other options chosen give this one something to act on.
    bool (*given)(const RunOptions&);
};
// Rows are tried in order and the first broken one supplies the message. With both --at-frame and
// --at-time given, the --at-frame row fails first, because atTime is then 0 or more.
const Applies appliesOnlyTo[] = {
    {"--level", "sim or --scene Playing",
     [](const RunOptions& o) { return o.sim ? !o.campaign : o.scene == "Playing"; }},
    {"--campaign", "sim", [](const RunOptions& o) { return o.sim; }},
    {"--no-powers", "sim", [](const RunOptions& o) { return o.sim; }},
    {"--no-archers", "sim", [](const RunOptions& o) { return o.sim; }},
    {"--upgrades", "sim --campaign", [](const RunOptions& o) { return o.sim && o.campaign; }},
    {"--at-frame", "--screenshot (without --at-time)", [](const RunOptions& o) { return !o.screenshot.empty() && o.atTime < 0; }},
    {"--at-time", "--screenshot (without --at-frame)", [](const RunOptions& o) { return !o.screenshot.empty() && o.atFrame < 0; }},
    {"--screenshot", "a run that is not sim", [](const RunOptions& o) { return !o.sim; }},
    {"--record", "a run that is not a replay", [](const RunOptions& o) { return o.replay.empty(); }},
};

// Built on the first call and kept until the program ends, so pointers to its rows stay valid. Row
// order is the order of the help text. Setters run in command-line order, so repeating an option
// overwrites its earlier value.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--scene", "NAME", "scene to start in (default: the first one)",
         [](RunOptions& o, const std::string& v) { o.scene = v; return !v.empty(); }},
        {"--headless", nullptr, "run without a window even when a display is there",
         [](RunOptions& o, const std::string&) { o.headless = true; return true; }},
        {"--frame-stats", nullptr, "window: print each scene's frame cost (mean, 95th percentile) at the end",
         [](RunOptions& o, const std::string&) { o.frameStats = true; return true; }},
        {"--seconds", "S", "stop after S seconds of unscaled time (0.001 to 86400)",
         [](RunOptions& o, const std::string& v) { return ParseFloat(v, o.seconds, 0.001f, 86400); }},
        {"--frame-time", "S", "headless frame time in seconds (0.001 to 0.334; default 1/60)",
         [](RunOptions& o, const std::string& v) { return ParseFloat(v, o.frameTime, 0.001f, 0.334f); }},
        {"--seed", "N", "seed of the random source, 0 to 18446744073709551615 (default 1)",
         [](RunOptions& o, const std::string& v) {
             // strtoull would take a sign or spaces, and saturate a seed past 2^64 into the same run.
             if (v.empty() || v.size() > 20 || v.find_first_not_of("0123456789") != std::string::npos)
                 return false;
             // strtoull reports overflow through errno but does not clear it on success, so an old
             // ERANGE would refuse a good seed. The length test alone is not enough:
             // 99999999999999999999 has 20 digits and still overflows.
             errno = 0;
             o.seed = std::strtoull(v.c_str(), nullptr, 10);
             return errno != ERANGE;
         }},
        {"--seeds", "A-B", "sim campaign: play the campaign once per seed A to B (at most 1000), print win rates",
         [](RunOptions& o, const std::string& v) {
             // Splits at the first dash; a second one, as in "1-2-3", lands in the last part and
             // fails the digits test.
             const size_t dash = v.find('-');
             if (dash == std::string::npos) return false;
             const std::string first = v.substr(0, dash), last = v.substr(dash + 1);
             for (const std::string* part : {&first, &last})
                 if (part->empty() || part->size() > 20 || part->find_first_not_of("0123456789") != std::string::npos)
                     return false;
             // Cleared once for both conversions: an overflow in either leaves ERANGE set for the
             // test below.
             errno = 0;
             o.seed = std::strtoull(first.c_str(), nullptr, 10);
             o.seedLast = std::strtoull(last.c_str(), nullptr, 10);
             // The order test comes before the subtraction, which is unsigned and would wrap.
             // 1-1000 differs by 999 and passes; 1-1001 differs by 1000 and is refused.
             return errno != ERANGE && o.seedLast >= o.seed && o.seedLast - o.seed < 1000;
         }},
        {"--input", "SCRIPT", "scripted input, e.g. \"1 tap 640 360; 2 key Escape\", or @FILE (a file of at most 1 MiB)",
         [](RunOptions& o, const std::string& v) {
             // Either way `o.input` ends up holding script text, not a file name. Its syntax is
             // checked later, when Run parses it.
             if (!v.empty() && v[0] == '@') return ReadScriptFile(v.substr(1), o.input);
             o.input = v;
             return true;
         }},
        {"--dev", nullptr, "developer mode: developer keys and shortcuts act",
         [](RunOptions& o, const std::string&) { o.dev = true; return true; }},
        {"--store", "FILE", "progress store file (also FORTRESS_STORE; default: the user's data folder)",
         [](RunOptions& o, const std::string& v) { o.store = v; return !v.empty(); }},
        {"--ads", "SETTINGS",
         "stand-in ad network: fill=0..1, latency=S, fail=init|loads|consent|show, "
         "consent=required|not-required, close=S, video=S (comma-separated)",
         [](RunOptions& o, const std::string& v) {
             // Parsed here just to refuse bad settings early; the text is what is kept, and
             // InstallAds parses it again. The detailed error is dropped in favour of the general
             // bad-value message.
             std::string error;
             o.ads = v;
             return engine::StandInAdSettings::Parse(v, error).has_value();
         }},
        {"--screenshot", "FILE.png", "draw off-screen and write a PNG instead of opening a window",
         [](RunOptions& o, const std::string& v) { o.screenshot = v; return !v.empty(); }},
        {"--size", "WxH", "screen size for the screenshot or window (e.g. 1280x720)",
         [](RunOptions& o, const std::string& v) {
             // "1280x720" gives width 1280 and height 720; in "1280x720x2" the height part is
             // "720x2", which ParseInt refuses.
             auto x = v.find('x');
             if (x == std::string::npos) return false;
             return ParseInt(v.substr(0, x), o.width, 16, 8192) && ParseInt(v.substr(x + 1), o.height, 16, 8192);
         }},
        {"--at-frame", "N", "take the screenshot after N frames",
         [](RunOptions& o, const std::string& v) { return ParseInt(v, o.atFrame, 0, 10000000); }},
        {"--at-time", "S", "take the screenshot at S seconds of game time",
         [](RunOptions& o, const std::string& v) { return ParseFloat(v, o.atTime, 0, 86400); }},
        {"--export-sounds", "DIR", "write every sound clip into DIR as a WAV file and exit",
         [](RunOptions& o, const std::string& v) { o.exportSounds = v; return !v.empty(); }},
        {"--export-art", "DIR", "write every picture of the art book into DIR as a PNG file and exit",
         [](RunOptions& o, const std::string& v) { o.exportArt = v; return !v.empty(); }},
        {"--level", "N", "level to play (sim, or the Playing scene; default 1)",
         [](RunOptions& o, const std::string& v) { return ParseInt(v, o.level, 1, 9999); }},
        {"--campaign", nullptr, "sim: play every level in order on one fresh store",
         [](RunOptions& o, const std::string&) { o.campaign = true; return true; }},
        {"--upgrades", nullptr, "sim campaign: buy the upgrades the coins pay for between levels",
         [](RunOptions& o, const std::string&) { o.upgrades = true; return true; }},
        {"--no-powers", nullptr, "sim: the autopilot leaves the area powers unused",
         [](RunOptions& o, const std::string&) { o.powers = false; return true; }},
        {"--no-archers", nullptr, "sim: the autopilot buys no extra archers",
         [](RunOptions& o, const std::string&) { o.archers = false; return true; }},
        {"--no-focus-pause", nullptr, "keep running when the window loses focus",
         [](RunOptions& o, const std::string&) { o.focusPause = false; return true; }},
        {"--record", "FILE", "write the command line, every frame's length and every input to FILE "
                             "(play it back with: fortress replay FILE [--headless])",
         [](RunOptions& o, const std::string& v) { o.record = v; return !v.empty(); }},
        {"--lang", "CODE", "start in this language (en, fr, de, es, vi) without changing the stored choice",
         [](RunOptions& o, const std::string& v) { o.lang = v; return !v.empty(); }},
        {"--help", nullptr, "show this text",
         [](RunOptions& o, const std::string&) { o.help = true; return true; }},
    };
    return options;
}

}  // namespace

// Expects the arguments without the program name. Run calls it for the real command line and again
// for the one stored in a recording, so both obey the same rules. `error` is written only on
// failure.
std::optional<RunOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    // Records which options were typed, since a value equal to its default would not show that in
    // `o`.
    std::vector<std::string> given;
    size_t i = 0;
    // The mode word counts in first place only; later on it is looked up as an option and refused
    // as unknown.
    if (i < args.size() && args[i] == "sim") {
        o.sim = true;
        o.headless = true;
        ++i;
    } else if (i < args.size() && args[i] == "replay") {
        // An empty file name is refused too, because an empty `replay` means that no replay was
        // asked for.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = "replay needs the recording to play: fortress replay FILE [--headless]";
            return std::nullopt;
        }
        o.replay = args[i + 1];
        i += 2;
    }
    for (; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Cuts at the first '=', so a value may contain more of them: "--ads=fill=0.5" becomes
        // "--ads" with "fill=0.5". The separate flag tells "--scene=", an empty value, from
        // "--scene", whose value is the next argument.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Option* found = nullptr;
        for (const Option& opt : Options())
            if (arg == opt.name) found = &opt;
        if (!found) {
            error = "unknown option \"" + args[i] + "\" (see --help)";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, and the index moves past
        // it. WithoutOption strips an option in these same two forms, so a change here must be
        // made there as well.
        if (found->value && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = std::string(found->name) + " needs a value: " + found->value;
                return std::nullopt;
            }
            value = args[++i];
        } else if (!found->value && inlineValue) {
            error = std::string(found->name) + " takes no value";
            return std::nullopt;
        }
        if (!found->set(o, value)) {
            error = "bad value \"" + value + "\" for " + found->name + " (" + (found->value ? found->value : "") +
                    ": " + found->help + ")";
            return std::nullopt;
        }
        given.push_back(found->name);
    }
    // Runs before the general rules, so a replay gets this message for any extra option.
    // --headless is let through because Run combines it with the recorded setting.
    if (!o.replay.empty())
        for (const std::string& name : given)
            if (name != "--headless") {
                error = name + " does not apply to replay: the recording holds the run's own options";
                return std::nullopt;
            }
    for (const Applies& rule : appliesOnlyTo) {
        // Rules for options that were not typed are skipped, so defaults cannot break them.
        const bool present = std::find(given.begin(), given.end(), rule.option) != given.end();
        if (present && !rule.given(o)) {
            error = std::string(rule.option) + " applies to " + rule.where + " only (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

// Lists the options straight from the table, so a new row appears here without further work.
std::string HelpText() {
    std::string text =
        "Fortress Defence\n\n"
        "usage: fortress [OPTIONS]         play (a window when a display is there, else headless)\n"
        "       fortress sim [OPTIONS]     run headless as fast as possible and print what happened\n"
        "       fortress replay FILE [--headless]   play back a run recorded with --record\n\n"
        "options:\n";
    for (const Option& opt : Options()) {
        std::string left = std::string("  ") + opt.name + (opt.value ? std::string(" ") + opt.value : "");
        // Pads the left column so descriptions line up: "  --scene NAME" has 14 characters and
        // gains 12 spaces. The size test keeps resize from cutting a longer entry short.
        if (left.size() < 26) left.resize(26, ' ');
        text += left + " " + opt.help + "\n";
    }
    text +=
        "\nkeys in a level:\n"
        "  Escape                     pause, or close the top panel; leave a finished level\n"
        "  P                          pause or resume\n"
        "  (in the menu, Escape closes the top panel)\n"
        "  with --dev: R reloads the scene, Ctrl+R wipes the progress first, Ctrl+U opens every level\n";
    return text;
}

}  // namespace app
