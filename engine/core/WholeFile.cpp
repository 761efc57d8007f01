/*
 * Saves a file by writing a temporary one beside it and renaming that over the target, so a failed
 * write never touches the target.
 */
#include "engine/core/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::filesystem::path part = path;
    part += ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Taken before fclose, which may change errno.
    if (!ok) error = std::strerror(errno);
    // A full disk often shows only when the buffered bytes are flushed, at close.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(part, path, ec);
        if (ec) {
            ok = false;
            error = ec.message();
        }
    }
    // What remove puts in ec is ignored, since error already holds the first cause.
    if (!ok) std::filesystem::remove(part, ec);
    return ok;
}

}  // namespace engine
