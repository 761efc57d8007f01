/*
 * Turns the bold flag into the path of an existing font file, trying the cheapest sources first.
 * An environment variable wins, then a fixed list of paths, and only when both fail is a child
 * process started and its output read through a pipe. Each candidate must name a regular file
 * before it is returned, so a stale setting falls through to the next source.
 */
#include "engine/render/sdl/FontFiles.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

extern char** environ;

namespace engine {
namespace {

bool IsFile(const std::string& p) {
    // With an error code passed in, a failed lookup gives false instead of throwing.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

/// Runs `fc-match` and returns what it prints, or "" when it cannot run.
std::string AskFontconfig(const char* pattern) {
#ifdef __EMSCRIPTEN__
    (void)pattern;  // the browser build packs the font at a known path and has no programs to run
    return {};
#else
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string format = "--format=%{file}";
    std::vector<char*> argv = {const_cast<char*>("fc-match"), format.data(), const_cast<char*>(pattern),
                               nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before the loop below: while it stays open, read
    // never reports end of file, even after the child exits.
    close(pipeFds[1]);
    std::string out;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(pipeFds[0], buf, sizeof buf)) > 0 && out.size() < 4096)
            out.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(pipeFds[0]);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
#endif
}

}  // namespace

std::string FontFiles::Find(bool bold) {
    if (const char* env = std::getenv(bold ? "FORTRESS_FONT_BOLD" : "FORTRESS_FONT"); env && IsFile(env))
        return env;
    const char* const regular[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"};
    const char* const heavy[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf", "/usr/local/share/fonts/DejaVuSans-Bold.ttf"};
    for (const char* p : bold ? heavy : regular)
        if (IsFile(p)) return p;
    std::string found = AskFontconfig(bold ? "sans-serif:bold" : "sans-serif");
    if (IsFile(found)) return found;
    // Without a bold font the whole search runs again for the regular one. That call passes false,
    // so it goes one level deep at most and ends in "".
    return bold ? Find(false) : std::string();
}

}  // namespace engine
