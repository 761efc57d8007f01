#include "engine/render/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"
#include "engine/platform/Threads.h"

namespace engine {

namespace {

void PutBigEndian(std::string& out, uint32_t value) {
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, 4);
}

/// A chunk: its length, its type and data, and the CRC of the type and data.
void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    const auto* crcd = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    PutBigEndian(out, static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), crcd, static_cast<uInt>(4 + data.size()))));
}

bool EveryPixelOpaque(const Bitmap& picture) {
    const Pixel* p = picture.Data();
    const size_t n = static_cast<size_t>(picture.Width()) * picture.Height();
    uint8_t all = 255;
    for (size_t i = 0; i < n; ++i) all &= p[i].a;
    return all == 255;
}

/// The rows, each behind its filter byte, with or without their alpha bytes. No filter: on the
/// game's pictures (flat skies, ground and figures) the fastest deflate level packs plain rows
/// smaller than filtered ones, and a screenshot is encoded in a few milliseconds instead of the tens
/// the default level takes.
std::string PlainRows(const Bitmap& picture, bool withAlpha) {
    const size_t width = static_cast<size_t>(picture.Width());
    const size_t rowBytes = width * (withAlpha ? 4 : 3);
    std::string rows(static_cast<size_t>(picture.Height()) * (rowBytes + 1), '\0');
    char* out = rows.data();
    for (int y = 0; y < picture.Height(); ++y) {
        const Pixel* row = &picture.At(0, y);
        *out++ = 0;  // no filter
        if (withAlpha) {
            std::memcpy(out, row, rowBytes);
            out += rowBytes;
            continue;
        }
        for (size_t x = 0; x < width; ++x) {
            *out++ = static_cast<char>(row[x].r);
            *out++ = static_cast<char>(row[x].g);
            *out++ = static_cast<char>(row[x].b);
        }
    }
    return rows;
}

/// `data` as a zlib stream, packed at the fastest level. A large one is cut into bands packed side
/// by side, each a raw deflate stream of its own that ends on a byte boundary (the last one closing
/// the stream): joined, they are one stream any reader takes, a little larger than one packed whole.
/// Empty when zlib fails.
std::string Deflate(const std::string& data) {
    constexpr size_t kBandBytes = 512 << 10;
    const size_t bands = Threads::Available ? std::clamp<size_t>(data.size() / kBandBytes, 1, 4) : 1;
    const size_t bandSize = (data.size() + bands - 1) / bands;
    auto packBand = [&](size_t band) -> std::optional<std::string> {
        const size_t begin = std::min(data.size(), band * bandSize);
        const size_t size = std::min(data.size() - begin, bandSize);
        const bool last = band + 1 == bands;
        z_stream zs{};
        if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
        std::string out(deflateBound(&zs, static_cast<uLong>(size)) + 16, '\0');
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + begin));
        zs.avail_in = static_cast<uInt>(size);
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = static_cast<uInt>(out.size());
        const int rc = deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH);
        const bool done = last ? rc == Z_STREAM_END : rc == Z_OK && zs.avail_in == 0;
        out.resize(zs.total_out);
        deflateEnd(&zs);
        if (!done) return std::nullopt;
        return out;
    };
    std::vector<std::future<std::optional<std::string>>> others;
    for (size_t band = 1; band < bands; ++band) others.push_back(std::async(Threads::Background(), packBand, band));
    std::string stream("\x78\x01", 2);  // deflate with a 32 KB window, the fastest level
    bool ok = true;
    for (size_t band = 0; band < bands; ++band) {
        std::optional<std::string> packed = band == 0 ? packBand(0) : others[band - 1].get();
        ok = ok && packed;
        if (ok) stream += *packed;
    }
    if (!ok) return {};
    PutBigEndian(stream, static_cast<uint32_t>(adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()),
                                                        static_cast<uInt>(data.size()))));
    return stream;
}

}  // namespace

std::string EncodePng(const Bitmap& picture) {
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(picture.Width()));
    PutBigEndian(header, static_cast<uint32_t>(picture.Height()));
    // A screen has no see-through pixels: it is written as RGB, a quarter less to pack.
    const bool withAlpha = !EveryPixelOpaque(picture);
    header += static_cast<char>(8);                  // bits per channel
    header += static_cast<char>(withAlpha ? 6 : 2);  // RGBA or RGB
    header += std::string("\x00\x00\x00", 3);        // deflate, the standard filters, not interlaced

    const std::string rows = PlainRows(picture, withAlpha);
    const std::string packed = Deflate(rows);
    if (packed.empty()) return {};
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

bool SavePng(const Bitmap& picture, const std::string& path) {
    if (picture.Empty()) {
        Log::Error("cannot save " + path + ": the picture is empty");
        return false;
    }
    const std::string png = EncodePng(picture);
    if (png.empty()) {
        Log::Error("cannot save " + path + ": the picture could not be compressed");
        return false;
    }
    std::string error;
    if (!WriteWholeFile(path, png, error)) {
        Log::Error("cannot save " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
