#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/web/BrowserPage.h"

extern char** environ;

namespace engine {

bool Application::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool Application::OpenURL(std::string_view url) {
    std::string address(url);
    if (!IsWebAddress(url)) {
        Log::Error("refusing to open \"" + address + "\": only http and https addresses are opened");
        return false;
    }
    if (headless) {
        Log::Info("open address: " + address);
        return false;
    }
#ifdef __EMSCRIPTEN__
    return BrowserPage::OpenAddress(address);  // a new tab of the player's browser
#else
    // posix_spawnp runs the opener directly with the address as one argument: no shell sees it.
    const char* opener = "xdg-open";
    char* argv[] = {const_cast<char*>(opener), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
        Log::Error("could not start the browser for " + address);
        return false;
    }
    // The opener exits quickly; reap earlier ones now so that no zombies pile up.
    static std::vector<pid_t> started;
    started.push_back(pid);
    std::erase_if(started, [](pid_t p) {
        int status = 0;
        return waitpid(p, &status, WNOHANG) != 0;
    });
    return true;
#endif
}

}  // namespace engine
