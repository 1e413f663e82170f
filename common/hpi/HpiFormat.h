#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Byte layout of HPI archives: the offsets of every field the reader and the writer use,
// and little-endian access. Internal to the archive library.
namespace hpi::format {

inline constexpr uint32_t kMarker = 0x49504148;       // "HAPI"
inline constexpr uint32_t kVersionTa = 0x00010000;    // Total Annihilation
inline constexpr uint32_t kVersionTak = 0x00020000;   // TA: Kingdoms
inline constexpr uint32_t kSavedGame = 0x4B4E4142;    // "BANK": a saved game
inline constexpr uint32_t kChunkMarker = 0x48535153;  // "SQSH"

// Both versions start with the marker and the version word.
inline constexpr size_t kMarkerAt = 0;
inline constexpr size_t kVersionAt = 4;

// Version 1 header (never encrypted).
inline constexpr size_t kTaHeaderSize = 20;
inline constexpr size_t kTaDirEndAt = 8;  // end of the directory, counted from file start
inline constexpr size_t kTaHeaderKeyAt = 12;
inline constexpr size_t kTaStartAt = 16;  // offset of the root directory header

// Version 1 directory header.
inline constexpr size_t kDirHeaderSize = 8;
inline constexpr size_t kDirCountAt = 0;
inline constexpr size_t kDirListAt = 4;

// Version 1 directory entry.
inline constexpr size_t kEntrySize = 9;
inline constexpr size_t kEntryNameAt = 0;
inline constexpr size_t kEntryDataAt = 4;
inline constexpr size_t kEntryIsFolderAt = 8;

// Version 1 file record.
inline constexpr size_t kFileRecordSize = 9;
inline constexpr size_t kFileStartAt = 0;
inline constexpr size_t kFileSizeAt = 4;
inline constexpr size_t kFileMethodAt = 8;

// Version 2 header.
inline constexpr size_t kTakHeaderSize = 32;
inline constexpr size_t kTakDirOffsetAt = 8;
inline constexpr size_t kTakDirSizeAt = 12;
inline constexpr size_t kTakNameOffsetAt = 16;
inline constexpr size_t kTakNameSizeAt = 20;

// Version 2 directory record (offsets into the directory block, names into the name block).
inline constexpr size_t kTakDirRecordSize = 20;
inline constexpr size_t kTakDirNameAt = 0;
inline constexpr size_t kTakDirSubdirsAt = 4;
inline constexpr size_t kTakDirSubdirCountAt = 8;
inline constexpr size_t kTakDirFilesAt = 12;
inline constexpr size_t kTakDirFileCountAt = 16;

// Version 2 file record.
inline constexpr size_t kTakFileRecordSize = 24;
inline constexpr size_t kTakFileNameAt = 0;
inline constexpr size_t kTakFileDataAt = 4;
inline constexpr size_t kTakFileSizeAt = 8;
inline constexpr size_t kTakFileCompressedAt = 12;

// SQSH chunk header.
inline constexpr size_t kChunkHeaderSize = 19;
inline constexpr size_t kChunkVersionAt = 4;
inline constexpr size_t kChunkMethodAt = 5;
inline constexpr size_t kChunkScrambleAt = 6;
inline constexpr size_t kChunkCompressedAt = 7;
inline constexpr size_t kChunkUncompressedAt = 11;
inline constexpr size_t kChunkChecksumAt = 15;
inline constexpr uint8_t kChunkFormatVersion = 2;

// Version 1 splits compressed files into chunks of this many uncompressed bytes.
inline constexpr size_t kChunkSize = 65536;

// A name is one path component, and the programs write extracted files under it: only
// plain file names that cannot leave their folder are accepted, by the reader and writer.
inline bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\' || c == '/' || c == ':') return false;
    }
    return true;
}

inline uint32_t GetU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

inline void PutU32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void AppendU32(std::string& out, uint32_t v) {
    char b[4];
    PutU32(b, v);
    out.append(b, 4);
}

}  // namespace hpi::format
