#include "fuzz/FuzzEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

// Every saved input of the fuzzers, replayed through the same entries in the normal build: an input
// that once crashed stays a test once it is fixed, and the seeds keep the entries working.
TEST(FuzzCorpus, EverySavedInputGoesThroughItsReaderWithoutHarm) {
    namespace fs = std::filesystem;
    engine::LogCapture quiet;  // most inputs are refused, each with its error line
    for (const fuzz::Target& target : fuzz::Targets()) {
        SCOPED_TRACE(target.name);
        const fs::path folder = fs::path(FORTRESS_FUZZ_CORPUS) / target.name;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        int inputs = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().filename().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            target.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << "each reader keeps seeds of its own";
    }
}
