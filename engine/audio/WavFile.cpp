/*
 * Converts clips to and from 16-bit PCM WAV bytes. Write() builds the whole file in memory, a
 * 44-byte header and then the samples, and passes it to WriteWholeFile(). Read() loads the file
 * and walks its chunks up to the first data chunk, using the values that an earlier format chunk
 * left behind. The Put and Get helpers fix the byte order as little-endian, whatever the host's
 * is.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

namespace engine {
namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
uint32_t Get16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}
uint32_t Get32(const uint8_t* p) {
    return Get16(p) | Get16(p + 2) << 16;
}
}  // namespace

bool WavFile::Write(const std::filesystem::path& path, const AudioClip& clip) {
    const auto samples = clip.Samples();
    const uint32_t channels = static_cast<uint32_t>(clip.Channels());
    const uint64_t dataBytes = samples.size() * 2;
    // WAV sizes are 32-bit fields and the header adds 36 to this one, so the limit keeps the casts
    // below from wrapping.
    if (dataBytes > 0xFFFFFF00ull) {
        Log::Error("WavFile: '" + clip.Name() + "' is too long for a WAV file");
        return false;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts everything after this field: 4 bytes for the WAVE tag, 24 for the format chunk and 8
    // for the data chunk's header, then the samples.
    Put32(bytes, static_cast<uint32_t>(36 + dataBytes));
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, channels);
    Put32(bytes, AudioClip::SampleRate);
    // Bytes per second, followed by bytes per frame, which is 4 for stereo.
    Put32(bytes, AudioClip::SampleRate * channels * 2);
    Put16(bytes, channels * 2);
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, static_cast<uint32_t>(dataBytes));
    for (float s : samples) {
        // Scaling by 32767 keeps both signs symmetric: 1 gives 32767 and -1 gives -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(bytes, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }

    std::string error;
    if (!WriteWholeFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error)) {
        Log::Error("WavFile: could not write " + path.string() + ": " + error);
        return false;
    }
    return true;
}

std::optional<AudioClip> WavFile::Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that could not be opened yields no bytes and is refused by the size check below.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto refuse = [&](const char* why) -> std::optional<AudioClip> {
        Log::Warning("WavFile: " + path.string() + ": " + why);
        return std::nullopt;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4))
        return refuse("not a WAV file");
    uint32_t channels = 0, rate = 0, bits = 0, format = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        uint32_t size = Get32(chunk + 4);
        // The loop condition guarantees that 8 header bytes are there, so the subtraction cannot
        // go below zero, and no sum with an untested `size` is needed.
        if (size > bytes.size() - at - 8) return refuse("truncated chunk");
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = Get16(chunk + 8);
            channels = Get16(chunk + 10);
            rate = Get32(chunk + 12);
            bits = Get16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // When no format chunk came before the data, `format` is still 0 and the file is
            // refused here.
            if (format != 1 || bits != 16) return refuse("only 16-bit PCM is read");
            if (rate != AudioClip::SampleRate) return refuse("sample rate is not the game's");
            if (channels != 1 && channels != 2) return refuse("only mono or stereo is read");
            std::vector<int16_t> samples(size / 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<int16_t>(static_cast<uint16_t>(Get16(chunk + 8 + 2 * i)));
            return AudioClip::FromInt16(path.stem().string(), static_cast<int>(channels), samples);
        }
        // Chunks are padded to an even length: one of size 5 takes 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return refuse("no data chunk");
}

}  // namespace engine
