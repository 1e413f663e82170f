#include "common/hpi/HpiCodec.h"

#include <libdeflate.h>
#include <zlib.h>

#include <array>
#include <climits>
#include <cstring>
#include <vector>

#include "common/ReusePool.h"
#include "common/hpi/HpiFormat.h"

namespace hpi {

namespace {

using namespace format;

constexpr size_t kWindowSize = 4096;
constexpr size_t kWindowMask = kWindowSize - 1;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 17;
constexpr size_t kMaxDistance = kWindowSize - 1;
constexpr size_t kHashBits = 13;
constexpr int kMaxChainSteps = 48;

uint8_t Byte(const char* p, size_t i) {
    return static_cast<uint8_t>(p[i]);
}

bool Fail(std::string& error, const char* reason) {
    error = reason;
    return false;
}

// Sum of the payload bytes as stored (after the archive cipher, before the scramble).
uint32_t Checksum(const char* p, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i) sum += Byte(p, i);
    return sum;
}

void Unscramble(char* p, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const auto j = static_cast<uint8_t>(i & 0xFF);
        p[i] = static_cast<char>(static_cast<uint8_t>(Byte(p, i) - j) ^ j);
    }
}

void Scramble(char* p, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const auto j = static_cast<uint8_t>(i & 0xFF);
        p[i] = static_cast<char>(static_cast<uint8_t>((Byte(p, i) ^ j) + j));
    }
}

// A zlib inflater taken from a pool and reset for every chunk. A scan inflates thousands of
// small files; starting a fresh inflater each time allocates and frees its state every time.
class Inflater {
public:
    Inflater() { ready_ = inflateInit(&zs_) == Z_OK; }
    ~Inflater() {
        if (ready_) inflateEnd(&zs_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // The stream, ready for a new zlib stream; nullptr when zlib could not start.
    z_stream* Fresh() {
        if (!ready_ || inflateReset(&zs_) != Z_OK) return nullptr;
        return &zs_;
    }

private:
    z_stream zs_{};
    bool ready_ = false;
};

// libdeflate's decompressor, one a thread, made at the first chunk the thread inflates. A
// scan inflates thousands of small streams, and libdeflate builds a stream's decoding
// tables and inflates it in about half the work zlib does. Only streams that inflate
// cleanly to their stated size are taken from it; anything else is read again by zlib,
// so a damaged chunk is told as before.
class FastInflater {
public:
    FastInflater() : decompressor_(libdeflate_alloc_decompressor()) {}
    ~FastInflater() {
        if (decompressor_) libdeflate_free_decompressor(decompressor_);
    }
    FastInflater(const FastInflater&) = delete;
    FastInflater& operator=(const FastInflater&) = delete;

    // True when `in` begins with a zlib stream of exactly `expected` bytes (what follows
    // the stream is passed over, as zlib passes over it), inflated into `dest`.
    bool Inflate(const char* in, size_t inSize, char* dest, size_t expected) {
        if (!decompressor_) return false;
        size_t produced = 0;
        size_t consumed = 0;
        return libdeflate_zlib_decompress_ex(decompressor_, in, inSize, dest, expected, &consumed,
                                             &produced) == LIBDEFLATE_SUCCESS &&
               produced == expected;
    }

private:
    libdeflate_decompressor* decompressor_;
};

bool InflateExact(const char* in, size_t inSize, char* dest, size_t expected, std::string& error) {
    if (inSize > UINT_MAX || expected > UINT_MAX) return Fail(error, "zlib chunk too large");
    thread_local FastInflater fast;
    if (fast.Inflate(in, inSize, dest, expected)) return true;
    static common::ReusePool<Inflater> inflaters;
    const common::ReusePool<Inflater>::Lease inflater(inflaters);
    z_stream* stream = inflater->Fresh();
    if (!stream) return Fail(error, "cannot start zlib");
    z_stream& zs = *stream;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    zs.avail_in = static_cast<uInt>(inSize);
    zs.next_out = reinterpret_cast<Bytef*>(dest);
    zs.avail_out = static_cast<uInt>(expected);
    // The whole output buffer is there, so one call either ends the stream or stops at
    // the stated size; a stream that wants more than that is refused, not followed.
    const int ret = inflate(&zs, Z_FINISH);
    const uLong produced = zs.total_out;
    if (ret == Z_STREAM_END) {
        if (produced != expected) return Fail(error, "zlib chunk shorter than its stated size");
        return true;
    }
    if (ret == Z_BUF_ERROR && zs.avail_out == 0)
        return Fail(error, "zlib chunk longer than its stated size");
    if (ret == Z_BUF_ERROR) return Fail(error, "zlib chunk cut off");
    return Fail(error, "corrupt zlib chunk");
}

}  // namespace

uint8_t CipherKey(uint32_t headerKey) {
    // Only the low byte of the key counts; rotated left by 2 within 8 bits.
    const auto h = static_cast<uint8_t>(headerKey & 0xFF);
    return static_cast<uint8_t>((h << 2) | (h >> 6));
}

std::string Lz77Compress(std::string_view data) {
    const char* in = data.data();
    const size_t n = data.size();
    std::string out;
    out.reserve(n + n / 8 + 8);
    size_t tagPos = 0;
    int bit = 8;
    auto flag = [&](bool reference) {
        if (bit == 8) {
            tagPos = out.size();
            out.push_back('\0');
            bit = 0;
        }
        if (reference) out[tagPos] = static_cast<char>(Byte(out.data(), tagPos) | (1u << bit));
        ++bit;
    };

    // Hash chains over 3-byte prefixes. `prev` is indexed by position within the window:
    // a position is only followed while it is less than a window back, so its slot still
    // holds its own link.
    std::vector<int64_t> head(size_t{1} << kHashBits, -1);
    std::array<int64_t, kWindowSize> prev{};
    auto hash = [&](size_t pos) {
        const uint32_t v = Byte(in, pos) | static_cast<uint32_t>(Byte(in, pos + 1)) << 8 |
                           static_cast<uint32_t>(Byte(in, pos + 2)) << 16;
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    auto insert = [&](size_t pos) {
        if (pos + kMinMatch > n) return;
        const uint32_t h = hash(pos);
        prev[pos & kWindowMask] = head[h];
        head[h] = static_cast<int64_t>(pos);
    };

    size_t q = 0;
    while (q < n) {
        size_t bestLen = 0;
        size_t bestPos = 0;
        if (q + kMinMatch <= n) {
            const size_t limit = std::min(kMaxMatch, n - q);
            int64_t cand = head[hash(q)];
            for (int steps = 0; cand >= 0 && steps < kMaxChainSteps; ++steps) {
                const auto s = static_cast<size_t>(cand);
                if (q - s > kMaxDistance) break;
                // Position s lives in window slot s + 1; slot 0 cannot be referenced
                // because index 0 is the end marker.
                if (((s + 1) & kWindowMask) != 0) {
                    size_t len = 0;
                    while (len < limit && in[s + len] == in[q + len]) ++len;
                    if (len > bestLen) {
                        bestLen = len;
                        bestPos = s;
                        if (len == limit) break;
                    }
                }
                cand = prev[s & kWindowMask];
            }
        }
        if (bestLen >= kMinMatch) {
            flag(true);
            const auto word =
                static_cast<uint32_t>(((bestPos + 1) & kWindowMask) << 4 | (bestLen - 2));
            out.push_back(static_cast<char>(word & 0xFF));
            out.push_back(static_cast<char>(word >> 8));
            for (size_t k = 0; k < bestLen; ++k) insert(q + k);
            q += bestLen;
        } else {
            flag(false);
            out.push_back(in[q]);
            insert(q);
            ++q;
        }
    }
    flag(true);
    out.append(2, '\0');
    return out;
}

bool Lz77Decompress(std::string_view stream, size_t expectedSize, std::string& out,
                    std::string& error) {
    if (expectedSize > kMaxFileSize) return Fail(error, "LZ77 output too large");
    std::string result(expectedSize, '\0');
    if (!codec::Lz77Decode(reinterpret_cast<const unsigned char*>(stream.data()), stream.size(),
                           result.data(), expectedSize, error))
        return false;
    out = std::move(result);
    return true;
}

namespace codec {

void ApplyCipher(char* data, size_t size, uint64_t filePos, uint8_t key) {
    if (key == 0) return;
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(Byte(data, i) ^ ((filePos + i) & 0xFF) ^ key);
}

bool Lz77Decode(const unsigned char* in, size_t inSize, char* dest, size_t expected,
                std::string& error) {
    // Unwritten window slots read as zero; valid streams never read them.
    std::array<char, kWindowSize> window{};
    size_t w = 1;
    size_t i = 0;
    size_t q = 0;
    for (;;) {
        if (i >= inSize) return Fail(error, "LZ77 stream has no end marker");
        const unsigned tag = in[i++];
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (((tag >> bit) & 1u) == 0) {
                if (i >= inSize) return Fail(error, "LZ77 stream has no end marker");
                if (q >= expected) return Fail(error, "LZ77 chunk longer than its stated size");
                const auto b = static_cast<char>(in[i++]);
                dest[q++] = b;
                window[w] = b;
                w = (w + 1) & kWindowMask;
                continue;
            }
            if (inSize - i < 2) return Fail(error, "LZ77 stream has no end marker");
            const unsigned word = in[i] | static_cast<unsigned>(in[i + 1]) << 8;
            i += 2;
            size_t o = word >> 4;
            if (o == 0) {
                if (q != expected) return Fail(error, "LZ77 chunk shorter than its stated size");
                return true;
            }
            const size_t count = (word & 0x0F) + 2;
            if (count > expected - q) return Fail(error, "LZ77 chunk longer than its stated size");
            for (size_t k = 0; k < count; ++k) {
                const char b = window[o];  // read before the write: overlapping copies
                dest[q++] = b;
                window[w] = b;
                o = (o + 1) & kWindowMask;
                w = (w + 1) & kWindowMask;
            }
        }
    }
}

uint64_t MaxOutput(uint8_t method, uint64_t compressedSize) {
    if (method == 0) return compressedSize;
    if (method == 1) return compressedSize * 8 + 17;
    return compressedSize * 1032;
}

bool ParseChunkHeader(const char* p, ChunkHeader& header, std::string& error) {
    if (GetU32(p) != kChunkMarker) return Fail(error, "chunk without SQSH marker");
    if (Byte(p, kChunkVersionAt) != kChunkFormatVersion)
        return Fail(error, "unknown chunk format version");
    header.method = Byte(p, kChunkMethodAt);
    if (header.method > 2) return Fail(error, "unknown chunk compression method");
    header.scrambled = Byte(p, kChunkScrambleAt) != 0;
    header.compressedSize = GetU32(p + kChunkCompressedAt);
    header.uncompressedSize = GetU32(p + kChunkUncompressedAt);
    header.checksum = GetU32(p + kChunkChecksumAt);
    if (header.method == 0 && header.compressedSize != header.uncompressedSize)
        return Fail(error, "stored chunk with differing sizes");
    if (header.uncompressedSize > MaxOutput(header.method, header.compressedSize))
        return Fail(error, "chunk claims more data than it can hold");
    return true;
}

namespace {

// Decodes a payload whose scramble is already undone.
bool DecodeUnscrambled(const ChunkHeader& header, const char* payload, char* dest,
                       std::string& error) {
    const size_t size = header.compressedSize;
    switch (header.method) {
        case 0:
            std::memcpy(dest, payload, size);
            return true;
        case 1:
            return Lz77Decode(reinterpret_cast<const unsigned char*>(payload), size, dest,
                              header.uncompressedSize, error);
        default:
            return InflateExact(payload, size, dest, header.uncompressedSize, error);
    }
}

}  // namespace

bool DecodeChunkPayload(const ChunkHeader& header, char* payload, char* dest, std::string& error) {
    const size_t size = header.compressedSize;
    if (Checksum(payload, size) != header.checksum) return Fail(error, "chunk checksum mismatch");
    if (header.scrambled) Unscramble(payload, size);
    return DecodeUnscrambled(header, payload, dest, error);
}

bool DecodeChunkPayloadFrom(const ChunkHeader& header, const char* payload, char* dest,
                            std::string& scratch, std::string& error) {
    const size_t size = header.compressedSize;
    if (!header.scrambled) {
        if (Checksum(payload, size) != header.checksum)
            return Fail(error, "chunk checksum mismatch");
        return DecodeUnscrambled(header, payload, dest, error);
    }
    // The checksum is of the scrambled bytes: summed while they are copied and unscrambled.
    scratch.resize(size);
    char* plain = scratch.data();
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = Byte(payload, i);
        const auto j = static_cast<uint8_t>(i & 0xFF);
        sum += b;
        plain[i] = static_cast<char>(static_cast<uint8_t>(b - j) ^ j);
    }
    if (sum != header.checksum) return Fail(error, "chunk checksum mismatch");
    return DecodeUnscrambled(header, plain, dest, error);
}

std::string EncodeChunk(std::string_view plain, Compression method, bool scramble) {
    std::string payload;
    if (method == Compression::Lz77) {
        payload = Lz77Compress(plain);
    } else if (method == Compression::Zlib) {
        uLongf size = compressBound(static_cast<uLong>(plain.size()));
        payload.resize(size);
        if (compress2(reinterpret_cast<Bytef*>(payload.data()), &size,
                      reinterpret_cast<const Bytef*>(plain.data()),
                      static_cast<uLong>(plain.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
            return {};
        payload.resize(size);
    } else {
        payload.assign(plain);
    }
    if (scramble) Scramble(payload.data(), payload.size());

    std::string chunk(kChunkHeaderSize, '\0');
    PutU32(chunk.data(), kChunkMarker);
    chunk[kChunkVersionAt] = static_cast<char>(kChunkFormatVersion);
    chunk[kChunkMethodAt] = static_cast<char>(method);
    chunk[kChunkScrambleAt] = static_cast<char>(scramble ? 1 : 0);
    PutU32(chunk.data() + kChunkCompressedAt, static_cast<uint32_t>(payload.size()));
    PutU32(chunk.data() + kChunkUncompressedAt, static_cast<uint32_t>(plain.size()));
    PutU32(chunk.data() + kChunkChecksumAt, Checksum(payload.data(), payload.size()));
    chunk += payload;
    return chunk;
}

}  // namespace codec

}  // namespace hpi
