#include "engine/render/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <future>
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

/// Rows `first` to `last` (not included), each behind its filter byte, with or without their alpha
/// bytes. No filter: on the game's pictures (flat skies, ground and figures) the fastest deflate
/// level packs plain rows smaller than filtered ones, in a fraction of the default level's time.
std::string PlainRows(const Bitmap& picture, bool withAlpha, int first, int last) {
    const size_t width = static_cast<size_t>(picture.Width());
    const size_t rowBytes = width * (withAlpha ? 4 : 3);
    std::string rows(static_cast<size_t>(last - first) * (rowBytes + 1), '\0');
    char* out = rows.data();
    for (int y = first; y < last; ++y) {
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

/// One band of rows packed at the fastest level as a raw deflate stream that ends on a byte
/// boundary (the last band closes the stream), with the checksum of what it packed.
struct PackedBand {
    std::string bytes;
    uLong adler = 0;
    uLong size = 0;
    bool ok = false;
};

PackedBand PackBand(const Bitmap& picture, bool withAlpha, int first, int last, bool closes) {
    PackedBand band;
    const std::string rows = PlainRows(picture, withAlpha, first, last);
    band.size = static_cast<uLong>(rows.size());
    band.adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(rows.data()), static_cast<uInt>(rows.size()));
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return band;
    band.bytes.resize(deflateBound(&zs, band.size) + 16);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rows.data()));
    zs.avail_in = static_cast<uInt>(rows.size());
    zs.next_out = reinterpret_cast<Bytef*>(band.bytes.data());
    zs.avail_out = static_cast<uInt>(band.bytes.size());
    const int rc = deflate(&zs, closes ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = closes ? rc == Z_STREAM_END : rc == Z_OK && zs.avail_in == 0;
    band.bytes.resize(zs.total_out);
    deflateEnd(&zs);
    return band;
}

/// The picture's rows as one zlib stream. A large picture is cut into up to four bands of rows,
/// made and packed side by side and joined: one stream any reader takes, a little larger than one
/// packed whole. Empty when zlib fails.
std::string PackedRows(const Bitmap& picture, bool withAlpha) {
    constexpr size_t kBandBytes = 512 << 10;
    const size_t bytes = static_cast<size_t>(picture.Width()) * (withAlpha ? 4 : 3) * picture.Height();
    const int bands = Threads::Available ? static_cast<int>(std::clamp<size_t>(bytes / kBandBytes, 1, 4)) : 1;
    const int h = picture.Height();
    auto packBand = [&](int band) {
        return PackBand(picture, withAlpha, h * band / bands, h * (band + 1) / bands, band + 1 == bands);
    };
    std::vector<std::future<PackedBand>> others;
    for (int band = 1; band < bands; ++band) others.push_back(std::async(Threads::Background(), packBand, band));
    std::string stream("\x78\x01", 2);  // deflate with a 32 KB window, the fastest level
    uLong adler = adler32(0, nullptr, 0);
    bool ok = true;
    for (int band = 0; band < bands; ++band) {
        const PackedBand packed = band == 0 ? packBand(0) : others[static_cast<size_t>(band - 1)].get();
        ok = ok && packed.ok;
        stream += packed.bytes;
        adler = adler32_combine(adler, packed.adler, static_cast<z_off_t>(packed.size));
    }
    if (!ok) return {};
    PutBigEndian(stream, static_cast<uint32_t>(adler));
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

    const std::string packed = PackedRows(picture, withAlpha);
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
