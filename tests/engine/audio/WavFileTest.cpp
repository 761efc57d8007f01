/*
 * Writes clips to disk, reads them back and compares samples, then checks that an unwritable path
 * and missing or damaged files make the calls return a false result. Both tests work in a folder
 * that TempDir creates on demand and the test body removes at its end.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

using engine::AudioClip;
using engine::WavFile;
namespace fs = std::filesystem;

namespace {
// The process id in the name keeps test processes running side by side out of each other's files.
fs::path TempDir() {
    fs::path dir = fs::temp_directory_path() / ("wavfile-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TEST(WavFile, RoundTripsMonoAndStereoWithinOneStepAndClampsOverload) {
    fs::path dir = TempDir();
    for (int channels : {1, 2}) {
        std::vector<float> samples;
        for (int i = 0; i < 200; ++i) samples.push_back(std::sin(static_cast<float>(i) * 0.1f) * 0.9f);
        // One sample beyond full scale: it is expected back as 1.0, while its neighbours stay
        // within 0.9 either way.
        samples[5] = 1.7f;
        AudioClip clip("Tone", channels, samples);
        fs::path path = dir / ("tone" + std::to_string(channels) + ".wav");
        ASSERT_TRUE(WavFile::Write(path, clip));
        // 44 bytes of header plus 200 samples of two bytes. The 200 counts samples over all
        // channels, so the stereo clip has 100 frames and the same file size.
        EXPECT_EQ(fs::file_size(path), 44u + 200u * 2u);
        auto back = WavFile::Read(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Channels(), channels);
        ASSERT_EQ(back->Samples().size(), clip.Samples().size());
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(back->Samples()[i], std::min(samples[i], 1.0f), 1.0f / 16000.0f) << i;
    }
    fs::remove_all(dir);
}

TEST(WavFile, FailuresAreReportedNotHidden) {
    engine::LogCapture log;
    AudioClip clip("Tone", 1, std::vector<float>(10, 0.1f));
    EXPECT_FALSE(WavFile::Write("/nonexistent-dir/x/tone.wav", clip));
    EXPECT_TRUE(log.Contains("could not write", engine::LogLevel::Error));

    fs::path dir = TempDir();
    fs::path good = dir / "good.wav";
    ASSERT_TRUE(WavFile::Write(good, clip));
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto writeFile = [&](const char* name, const std::string& content) {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(dir / name, std::ios::binary) << content;
        return dir / name;
    };
    EXPECT_FALSE(WavFile::Read(writeFile("text.wav", "hello, not audio")));
    // Ten mono samples make 20 data bytes after the 44 of the header; cutting at 50 leaves only 6
    // of them.
    EXPECT_FALSE(WavFile::Read(writeFile("cut.wav", bytes.substr(0, 50))))
        << "data chunk claims more than there is";
    EXPECT_FALSE(WavFile::Read(dir / "missing.wav"));
    fs::remove_all(dir);
}
