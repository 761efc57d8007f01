/*
 * Keeps one fact, that the form was answered, in memory and, if a path is given, as one line in a
 * file. `RememberAnswer` sets the memory flag before touching the disk, so `Answered` holds for
 * this run even when the write fails.
 */
#include "engine/ads/standin/ConsentStorage.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* answerLine = "consent: answered";
}

ConsentStorage::ConsentStorage(std::filesystem::path path) : file(std::move(path)) {}

bool ConsentStorage::Answered() const {
    if (answeredThisRun || file.empty()) return answeredThisRun;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file);
    std::string line;
    // An empty file or a different first line counts as not answered.
    return std::getline(in, line) && line == answerLine;
}

bool ConsentStorage::RememberAnswer() {
    answeredThisRun = true;
    if (file.empty()) return true;
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        Log::Error("ads: the consent answer is not kept: " + file.string() + " is not a regular file");
        return false;
    }
    std::filesystem::path temporary = file;
    // Written beside the target and then renamed over it, so a write that fails partway leaves the
    // earlier file as it was.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << answerLine << '\n';
        out.flush();
        if (!out) {
            Log::Error("ads: the consent answer could not be written to " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Log::Error("ads: the consent answer could not be kept in " + file.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
