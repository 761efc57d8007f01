/*
 * Checks that a recorded run can be played again with the same result. Two tests run the built
 * game from a shell: one records a scripted sim level and compares its result line with that of
 * the replay, the other feeds the game faulty recordings and options. The last drives ReplayPlayer
 * in process, where Load comes before Args and Frame, and a Frame call sets the frame length and
 * fills the static input queue. Input and the quit request are shared by the whole process, so
 * that test resets them.
 */
#include "app/Replay.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "tests/engine/store/TempFolder.h"

using testing_support::TempFolder;

namespace {

struct Finished {
    int code = -1;
    std::string out, err;
};

Finished RunFortress(const std::string& args, const TempFolder& folder) {
    // Each run in a folder writes over the same two files, so their text is read into the result
    // before the next run starts.
    const std::string out = (folder / "stdout.txt").string(), err = (folder / "stderr.txt").string();
    const std::string cmd = "SDL_VIDEODRIVER=dummy FORTRESS_STORE=" + (folder / "progress.db").string() + " " +
                            std::string(FORTRESS_BINARY) + " " + args + " >" + out + " 2>" + err;
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempFolder::ReadAll(out), TempFolder::ReadAll(err)};
}

// The sim line without its wall-clock time, which no two runs share.
std::string Outcome(const std::string& line) {
    // A line ending in "71.2 s simulated, 0.41 s wall" is cut after "simulated"; one without ", "
    // is kept whole, as rfind then gives npos.
    return line.substr(0, line.rfind(", "));
}

}  // namespace

TEST(Replay, ARecordedScriptedLevelPlaysBackToTheSameEnd) {
    TempFolder folder;
    const std::string recording = (folder / "level.rec").string();
    // The player taps the boost buttons while the autopilot plays; the seed is not the default.
    const Finished recorded = RunFortress(
        "sim --level 3 --seed 11 --input \"4 tap 1060 660; 12 tap 1140 660; 20 tap 1220 660\" --record " + recording,
        folder);
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    ASSERT_NE(recorded.out.find("level 3: "), std::string::npos) << recorded.out;
    EXPECT_NE(TempFolder::ReadAll(recording).find(" b 0 1 "), std::string::npos) << "the taps are in it";

    // No level, seed or taps are given again: they come from the recording, which holds the
    // command line as well as the input.
    const Finished replayed = RunFortress("replay " + recording + " --headless", folder);
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(Outcome(replayed.out), Outcome(recorded.out));
}

TEST(Replay, RefusesWhatIsNoRecordingOfOurs) {
    TempFolder folder;
    TempFolder::WriteAll(folder / "text.rec", "hello\n");
    TempFolder::WriteAll(folder / "event.rec", "fortress-replay 1\narg sim\nf 0x1p-6 z 1\n");
    TempFolder::WriteAll(folder / "length.rec", "fortress-replay 1\narg sim\nf 1e9\n");
    TempFolder::WriteAll(folder / "empty.rec", "fortress-replay 1\narg sim\n");
    // A recording whose own command line is a replay; accepting it would let one recording start
    // another.
    TempFolder::WriteAll(folder / "nested.rec", "fortress-replay 1\narg replay\narg x.rec\nf 0x1p-6\n");
    // Valid in itself, with one frame of 1/64 s, so its two cases can be refused only for the
    // option added to them.
    TempFolder::WriteAll(folder / "good.rec", "fortress-replay 1\narg sim\nf 0x1p-6\n");
    const std::string dir = folder.Path().string();
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"replay", "replay needs the recording"},
        {"replay " + dir, "is not a recording"},
        {"replay /dev/zero", "is not a recording"},
        {"replay " + dir + "/text.rec", "the first line must be"},
        {"replay " + dir + "/event.rec", "line 3: a malformed event \"z\""},
        {"replay " + dir + "/length.rec", "line 3: a frame length of 0 to 1 s"},
        {"replay " + dir + "/empty.rec", "holds no frame"},
        {"replay " + dir + "/nested.rec", "the recorded command line is refused"},
        {"replay " + dir + "/good.rec --seed 3", "--seed does not apply to replay"},
        {"replay " + dir + "/good.rec --record " + dir + "/again.rec", "does not apply to replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Finished f = RunFortress(c.args, folder);
        EXPECT_EQ(f.code, 2) << f.err;
        EXPECT_NE(f.err.find(c.says), std::string::npos) << f.err;
    }
}

TEST(ReplayPlayer, GivesEachFrameItsLengthAndInputThenAsksToQuit) {
    TempFolder folder;
    // Hex floats carry exact values: 0x1p-4 is 0.0625 s and 0x1p+4 is 16, so the checks below can
    // compare with EXPECT_EQ. The second frame, 0x1p-5 or 0.03125 s, has no events.
    TempFolder::WriteAll(folder / "r.rec",
                         "fortress-replay 1\narg --scene\narg Menu\nf 0x1p-4 b 0 1 0x1p+4 0x1p+5 k 5 1\nf 0x1p-5\n");
    app::ReplayPlayer player;
    std::string error;
    ASSERT_TRUE(player.Load((folder / "r.rec").string(), error)) << error;
    EXPECT_EQ(player.Args(), (std::vector<std::string>{"--scene", "Menu"}));
    engine::Application::ResetQuit();
    engine::Input::QueueKey(engine::KeyCode::Q, true);  // from the device: not part of the recorded run
    float length = 0.5f;
    player.Frame(length);
    EXPECT_EQ(length, 0.0625f);
    // Two events, not three: the Q queued above was dropped.
    ASSERT_EQ(engine::Input::Queued().size(), 2u);
    EXPECT_EQ(engine::Input::Queued()[0].kind, engine::Input::QueuedEvent::Button);
    EXPECT_EQ(engine::Input::Queued()[0].position.x, 16.0f);
    EXPECT_EQ(engine::Input::Queued()[1].code, 5);
    player.Frame(length);
    EXPECT_EQ(length, 0.03125f);
    EXPECT_TRUE(engine::Input::Queued().empty());
    EXPECT_FALSE(engine::Application::QuitRequested());
    // The quit comes on the call after the last recorded frame, so that the last frame is still
    // played.
    player.Frame(length);
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::ResetQuit();
    engine::Input::Reset();
}
