#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

extern char** environ;

namespace {

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

/// A child process started directly (no shell), its output going to a file; killed when dropped.
class Child {
  public:
    Child(std::vector<std::string> args, const std::vector<std::string>& extraEnv,
          const std::string& output) {
        // The extra settings replace inherited ones of the same name.
        std::vector<std::string> env = extraEnv;
        for (char** e = environ; *e; ++e) {
            std::string kv = *e, key = kv.substr(0, kv.find('=') + 1);
            bool replaced = false;
            for (const auto& x : extraEnv) replaced = replaced || x.rfind(key, 0) == 0;
            if (!replaced) env.push_back(kv);
        }
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid > 0 && !done) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    bool Started() const { return pid > 0; }
    /// Waits up to `seconds`; true when the process has ended (its exit code in `code`).
    bool Wait(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                done = true;
                code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done;
    }
    int code = -1;

  private:
    pid_t pid = -1;
    bool done = false;
};

std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

/// Where the UI demo's quit button is in a 1280×720 window, in window pixels from the top left.
std::pair<int, int> QuitButtonInWindow() {
    engine::Engine e;
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    content::RegisterAll(e);
    e.LoadScene("UiDemo", false);
    e.Frame(0);
    engine::Vec2 c =
        engine::FindObject("Quit Button")->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    return {static_cast<int>(c.x), 720 - static_cast<int>(c.y)};
}

}  // namespace

TEST(SdlWindow, AClickInTheRealWindowReachesTheButtonsHandler) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    auto dir = std::filesystem::temp_directory_path() / ("fortress-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string xlog = (dir / "xvfb.log").string(), glog = (dir / "game.log").string();
    const std::string tool = (dir / "xdotool.log").string();

    // A free display number: one whose lock file does not exist yet.
    int display = 90 + getpid() % 100;
    while (std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock")) ++display;
    std::string name = ":" + std::to_string(display);
    Child xvfb({"Xvfb", name, "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {}, xlog);
    ASSERT_TRUE(xvfb.Started());
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(socket)) << ReadFile(xlog);

    auto [x, y] = QuitButtonInWindow();
    // The display libraries keep a few allocations to the end of the process; a sanitizer build
    // would report them as leaks of the game's and fail the run.
    // A store of its own: the player's, or another run's, may be in use, and that would fail the exit code.
    const std::vector<std::string> env = {"DISPLAY=" + name, "SDL_AUDIODRIVER=dummy",
                                          "ASAN_OPTIONS=detect_leaks=0",
                                          "FORTRESS_STORE=" + (dir / "progress.db").string()};
    Child game({FORTRESS_BINARY, "--scene", "UiDemo", "--seconds", "30"}, env, glog);
    ASSERT_TRUE(game.Started());
    {
        Child find({"xdotool", "search", "--sync", "--name", "Fortress Defence"}, env, tool);
        ASSERT_TRUE(find.Wait(15)) << "no window appeared\n" << ReadFile(glog);
    }
    std::string window = ReadFile(tool);
    window = window.substr(0, window.find('\n'));
    // Click until the game quits: the first clicks may land while the scene still fades in.
    for (int attempt = 0; attempt < 30 && !game.Wait(0.5); ++attempt) {
        Child click(
            {"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"},
            env, tool);
        click.Wait(5);
    }
    ASSERT_TRUE(game.Wait(5)) << ReadFile(glog);
    EXPECT_EQ(game.code, 0) << ReadFile(glog);
    EXPECT_NE(ReadFile(glog).find("ui demo: quit button clicked"), std::string::npos) << ReadFile(glog);
    std::filesystem::remove_all(dir);
}

namespace {

/// SDL's event queue without a display: window events are pushed by hand.
class SdlEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static void Push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
    engine::SdlWindow window;
};

}  // namespace

TEST_F(SdlEvents, TimeStopsWhileTheWindowIsUnfocusedOrMinimisedButAWindowNeverFocusedRuns) {
    EXPECT_TRUE(window.PumpEvents());
    EXPECT_TRUE(window.ShouldRun());  // never had focus (a window started behind others)
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    window.PumpEvents();
    EXPECT_TRUE(window.ShouldRun());
    EXPECT_FALSE(window.TakeResumed());
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    window.PumpEvents();
    EXPECT_FALSE(window.ShouldRun());
    EXPECT_FALSE(window.TakeResumed());
    window.pauseWhenUnfocused = false;  // the option keeps it running
    EXPECT_TRUE(window.ShouldRun());
    EXPECT_TRUE(window.TakeResumed());  // once, so the loop restarts its clock
    EXPECT_FALSE(window.TakeResumed());
    Push(SDL_WINDOWEVENT_MINIMIZED);
    window.PumpEvents();
    EXPECT_FALSE(window.ShouldRun());  // minimised always stops time
    Push(SDL_WINDOWEVENT_RESTORED);
    window.PumpEvents();
    EXPECT_TRUE(window.ShouldRun());
}

TEST_F(SdlEvents, MouseButtonsBecomeThePrimaryPointerWithTheOriginAtTheBottomLeft) {
    engine::Screen::height = 720;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 20;
    SDL_PushEvent(&e);
    window.PumpEvents();
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_EQ(engine::Input::MousePosition(), (engine::Vec2{100, 700}));
}

TEST_F(SdlEvents, ClosingTheWindowEndsThePump) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(window.PumpEvents());
}
