/*
 * Converts between WAV bytes and float samples. Reading loads a whole file into memory and hands
 * it to the parser, which first walks the chunks to find the format and the sample data, then
 * checks them, and only then decodes, so the two chunks may come in either order. Problems in
 * reading are thrown as runtime_error, while writing builds a 16-bit PCM image in memory and
 * reports failure by its return value.
 */
#include "audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace nitro {

namespace {

// Little-endian whatever the host. The top byte is widened first because shifting a promoted int
// of 128 or more by 24 would run into its sign bit.
uint32_t u32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xfffe;

}  // namespace

WavData WavFile::parse(const std::vector<unsigned char>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("not a RIFF WAVE file");
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // A chunk is an 8-byte header and a body padded to even length: a body of 5 bytes starting at
    // 20 puts the next header at 26. The step uses the declared size, while reads are limited to
    // the bytes present.
    while (pos + 8 <= b.size()) {
        const unsigned char* chunk = b.data() + pos;
        size_t size = u32(chunk + 4);
        size_t body = pos + 8;
        size_t avail = std::min(size, b.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (avail < 16) throw std::runtime_error("short format chunk");
            format = u16(chunk + 8);
            channels = u16(chunk + 10);
            rate = u32(chunk + 12);
            bits = u16(chunk + 22);
            // The extensible format keeps its real code at body offset 24, hence the need for 26
            // bytes.
            if (format == kExtensible && avail >= 26) format = u16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b.data() + body;
            dataSize = avail;  // a truncated file keeps what it has
        }
        pos = body + size + (size & 1);
    }
    if (!format) throw std::runtime_error("no format chunk");
    if (!data) throw std::runtime_error("no data chunk");
    if (channels < 1 || channels > 2)
        throw std::runtime_error("only mono and stereo are supported");
    if (rate < 1000 || rate > 384000) throw std::runtime_error("unsupported sample rate");
    bool ok = (format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
              (format == kFloat && bits == 32);
    if (!ok) throw std::runtime_error("unsupported sample format (PCM 8/16/24/32 or float 32)");

    WavData out;
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    size_t bytes = bits / 8;
    // Rounds down to whole frames: 11 bytes of 16-bit stereo hold 5 samples, of which 4 are kept.
    size_t count = dataSize / bytes / channels * channels;
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = data + i * bytes;
        float v = 0;
        if (format == kFloat) {
            uint32_t raw = u32(p);
            std::memcpy(&v, &raw, 4);
            // Infinities and NaNs become silence, so they cannot spread through later mixing.
            if (!std::isfinite(v)) v = 0;
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128, so 0 gives -1 and 255 gives about
            // 0.992.
            v = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<int16_t>(u16(p)) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go into the top of the word so that their sign bit lands in bit 31;
            // shifting back down then extends the sign. FF FF FF becomes -256, then -1.
            int32_t s = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 |
                                             static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24) >>
                        8;
            v = static_cast<float>(s / 8388608.0);
        } else {
            v = static_cast<float>(static_cast<int32_t>(u32(p)) / 2147483648.0);
        }
        out.samples[i] = v;
    }
    return out;
}

WavData WavFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return parse(bytes);
}

bool WavFile::write(const std::string& path, const WavData& d) {
    std::vector<unsigned char> out;
    uint32_t dataBytes = static_cast<uint32_t>(d.samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 for the WAVE tag, 24 for the format chunk
    // and 8 for the data header make 36.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, kPcm);
    put16(out, static_cast<uint16_t>(d.channels));
    put32(out, static_cast<uint32_t>(d.sampleRate));
    put32(out, static_cast<uint32_t>(d.sampleRate * d.channels * 2));
    put16(out, static_cast<uint16_t>(d.channels * 2));
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    // Full scale is lopsided: -1.0 maps to -32768, but 1.0 would give 32768 and is clamped to
    // 32767.
    for (float s : d.samples) {
        // The same scale as reading, so that a file read back gives the samples written.
        long v = std::clamp(std::lround(s * 32768.0f), -32768L, 32767L);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

}  // namespace nitro
