#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/hpi/HpiArchive.h"

// The byte-level transforms of HPI data: the version 1 cipher, SQSH chunks (checksum,
// per-chunk scramble, LZ77 or zlib payload). Internal to the archive library.
namespace hpi::codec {

// XORs the version 1 cipher into `size` bytes that sit at file offset `filePos`.
// Its own inverse. Does nothing for key 0.
void ApplyCipher(char* data, size_t size, uint64_t filePos, uint8_t key);

struct ChunkHeader {
    uint8_t method = 0;
    bool scrambled = false;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t checksum = 0;
};

// The most bytes `compressedSize` bytes of data of `method` can decode to: stored 1:1, LZ77
// 17 bytes per 2-byte reference and its flag bit, deflate 1032:1. A size claimed beyond it
// is refused before anything is allocated for it.
uint64_t MaxOutput(uint8_t method, uint64_t compressedSize);

// Reads the 19-byte chunk header at `p`: marker, format version, method and the
// plausibility of its sizes checked.
bool ParseChunkHeader(const char* p, ChunkHeader& header, std::string& error);

// Decodes the `header.compressedSize` payload bytes at `payload` (modified in place: the
// scramble is undone there) into exactly `header.uncompressedSize` bytes at `dest`.
// Checks the checksum and that the payload produces exactly the stated size.
bool DecodeChunkPayload(const ChunkHeader& header, char* payload, char* dest, std::string& error);

// The same for a payload that stays as it is (an archive held in memory): a scrambled
// payload is unscrambled into `scratch` on the way, a plain one decoded where it lies.
bool DecodeChunkPayloadFrom(const ChunkHeader& header, const char* payload, char* dest,
                            std::string& scratch, std::string& error);

// One complete chunk (header and payload) holding `plain`; empty if zlib fails.
std::string EncodeChunk(std::string_view plain, Compression method, bool scramble);

// LZ77 decoding into a buffer of exactly `expected` bytes.
bool Lz77Decode(const unsigned char* in, size_t inSize, char* dest, size_t expected,
                std::string& error);

}  // namespace hpi::codec
