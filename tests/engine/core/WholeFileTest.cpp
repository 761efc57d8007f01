/*
 * Runs WriteWholeFile on a table of scenes, each in its own temporary folder, and checks the
 * result, the error text and what is on disk afterwards. A scene's target function prepares the
 * folder and returns the path to write. What stood at that path is recorded before the write, so
 * that a failed write can be compared with it.
 */
#include "engine/core/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/engine/store/TempFolder.h"

using testing_support::TempFolder;

TEST(WriteWholeFile, LeavesTheWholeFileOrNoneAndKeepsWhatWasThere) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<fs::path(const TempFolder&)> target;  // sets the scene, gives the path to write
        bool written;
    };
    const Case cases[] = {
        {"a fresh file", [](const TempFolder& f) { return f / "shot.png"; }, true},
        {"over an old file",
         [](const TempFolder& f) {
             TempFolder::WriteAll(f / "shot.png", "old");
             return f / "shot.png";
         },
         true},
        {"a full disk",
         [](const TempFolder& f) {
             // Every byte written to this device fails as on a full disk, and only when flushed.
             TempFolder::WriteAll(f / "shot.png", "old");
             // Relies on the writer using the target's name plus .part for its unfinished file:
             // the link at that name leads its bytes to /dev/full. With another temporary name
             // this scene would no longer fail.
             fs::create_symlink("/dev/full", f / "shot.png.part");
             return f / "shot.png";
         },
         false},
        {"a folder that is not there", [](const TempFolder& f) { return f / "missing" / "shot.png"; }, false},
        {"a folder at the path",
         [](const TempFolder& f) {
             // A file cannot be renamed over a folder, so this write must fail and leave the file
             // inside as it was.
             fs::create_directory(f / "shot.png");
             TempFolder::WriteAll(f / "shot.png" / "inside", "kept");
             return f / "shot.png";
         },
         false},
    };
    const std::string picture(100000, 'p');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path path = c.target(folder);
        const bool existed = fs::exists(path);
        const std::string before = fs::is_regular_file(path) ? TempFolder::ReadAll(path) : "";
        std::string error;
        EXPECT_EQ(engine::WriteWholeFile(path, picture, error), c.written) << error;
        EXPECT_EQ(error.empty(), c.written);
        // symlink_status looks at the link and not at what it points to, so a left-over link would
        // be noticed even if it led nowhere.
        EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(path.string() + ".part"))))
            << "no half-written file is left behind";
        if (c.written)
            EXPECT_EQ(TempFolder::ReadAll(path), picture);
        else if (existed && fs::is_regular_file(path))
            EXPECT_EQ(TempFolder::ReadAll(path), before);
        else if (existed)
            EXPECT_EQ(TempFolder::ReadAll(path / "inside"), "kept");
        else
            EXPECT_FALSE(fs::exists(path));
    }
}
