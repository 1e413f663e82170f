#pragma once

// The least any catalogue scan has to do, written as plainly as a small C program would:
// read each archive of the game folder with one read, walk its directory to the files of
// "units" and "download", and inflate the FBI and TDF files there. Knows only what the
// generated installation uses (unencrypted version 1 archives, zlib chunks); checks only
// what keeps it inside its buffers. The benchmarks measure the scan against it.
#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

namespace baseline {

inline uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline bool EndsWithNoCase(const char* name, const char* suffix) {
    const size_t n = std::strlen(name);
    const size_t s = std::strlen(suffix);
    if (n < s) return false;
    for (size_t i = 0; i < s; ++i)
        if (std::tolower(static_cast<unsigned char>(name[n - s + i])) != suffix[i]) return false;
    return true;
}

inline bool IsArchiveName(const std::string& name) {
    for (const char* kind : {".hpi", ".xhpi", ".ccx", ".xccx", ".ufo", ".xufo"})
        if (EndsWithNoCase(name.c_str(), kind)) return true;
    return false;
}

struct Reader {
    z_stream zs{};
    std::vector<unsigned char> file;
    std::vector<char> out;
    size_t inflated = 0;

    Reader() { inflateInit(&zs); }
    ~Reader() { inflateEnd(&zs); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Has(uint64_t at, uint64_t length) const {
        return at <= file.size() && length <= file.size() - at;
    }

    // One file: its chunk table, then each chunk's header, unscramble, inflate.
    void InflateFile(uint32_t record) {
        if (!Has(record, 9)) return;
        const uint32_t start = U32(&file[record]);
        const uint32_t size = U32(&file[record + 4]);
        if (file[record + 8] != 2) return;
        const uint32_t chunks = (size + 65535) / 65536;
        if (!Has(start, uint64_t{chunks} * 4)) return;
        out.resize(size);
        uint64_t pos = start + uint64_t{chunks} * 4;
        size_t done = 0;
        for (uint32_t c = 0; c < chunks; ++c) {
            const uint32_t length = U32(&file[start + 4 * c]);
            if (length < 19 || !Has(pos, length)) return;
            unsigned char* chunk = &file[pos];
            const uint32_t packed = length - 19;
            unsigned char* payload = chunk + 19;
            if (chunk[6] != 0)
                for (uint32_t i = 0; i < packed; ++i) {
                    const auto j = static_cast<unsigned char>(i);
                    payload[i] = static_cast<unsigned char>((payload[i] - j) ^ j);
                }
            inflateReset(&zs);
            zs.next_in = payload;
            zs.avail_in = packed;
            zs.next_out = reinterpret_cast<Bytef*>(out.data() + done);
            zs.avail_out = static_cast<uInt>(size - done);
            inflate(&zs, Z_FINISH);
            done = size - zs.avail_out;
            pos += length;
        }
        inflated += done;
    }

    // The files of one folder whose names end in `suffix`.
    void InflateFolder(uint32_t folder, const char* suffix) {
        if (!Has(folder, 8)) return;
        const uint32_t count = U32(&file[folder]);
        const uint32_t list = U32(&file[folder + 4]);
        if (!Has(list, uint64_t{count} * 9)) return;
        for (uint32_t i = 0; i < count; ++i) {
            const unsigned char* entry = &file[list + 9 * i];
            const uint32_t name = U32(entry);
            if (entry[8] != 0 || name >= file.size() ||
                std::memchr(&file[name], 0, file.size() - name) == nullptr)
                continue;
            if (EndsWithNoCase(reinterpret_cast<const char*>(&file[name]), suffix))
                InflateFile(U32(entry + 4));
        }
    }

    void ReadArchive(const std::string& path) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return;
        std::fseek(f, 0, SEEK_END);
        const long length = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        file.resize(length > 0 ? static_cast<size_t>(length) : 0);
        const size_t got = std::fread(file.data(), 1, file.size(), f);
        std::fclose(f);
        if (got != file.size() || file.size() < 20 || U32(&file[4]) != 0x00010000) return;
        const uint32_t root = U32(&file[16]);
        if (!Has(root, 8)) return;
        const uint32_t count = U32(&file[root]);
        const uint32_t list = U32(&file[root + 4]);
        if (!Has(list, uint64_t{count} * 9)) return;
        for (uint32_t i = 0; i < count; ++i) {
            const unsigned char* entry = &file[list + 9 * i];
            const uint32_t name = U32(entry);
            if (entry[8] != 1 || name >= file.size()) continue;
            const char* text = reinterpret_cast<const char*>(&file[name]);
            if (std::memchr(text, 0, file.size() - name) == nullptr) continue;
            if (EndsWithNoCase(text, "units") && std::strlen(text) == 5)
                InflateFolder(U32(entry + 4), ".fbi");
            else if (EndsWithNoCase(text, "download") && std::strlen(text) == 8)
                InflateFolder(U32(entry + 4), ".tdf");
        }
    }
};

}  // namespace baseline

// Reads every archive of `game` and returns the number of bytes inflated.
inline size_t ReadAndInflate(const std::string& game) {
    baseline::Reader reader;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(game, ec)) {
        const std::string path = item.path().string();
        if (baseline::IsArchiveName(item.path().filename().string())) reader.ReadArchive(path);
    }
    return reader.inflated;
}

}  // namespace bench
