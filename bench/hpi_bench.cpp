// HPI archive benchmark: builds a zlib archive of game-like files (text definitions,
// run-heavy pictures, noisy sounds), then measures
//   - extraction of every file through hpi::Archive (read from disk, checksum, unscramble,
//     inflate) against plain zlib `uncompress` of the same 64 KiB chunks in the same run,
//   - LZ77 decoding (and encoding) of the same data in 64 KiB chunks.
// Usage: hpi_bench [MEGABYTES]   (default 32)

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/hpi/HpiArchive.h"

namespace {

// Both the zlib baseline and the LZ77 streams split every file at this size, so a file of 70,000
// bytes becomes one chunk of 65,536 bytes and one of 4,464.
constexpr size_t kChunk = 65536;
constexpr int kRounds = 3;

// A linear congruential generator. Next drops the low 8 bits, which repeat with short periods in
// such a generator, and returns 24-bit values. Below uses a modulo, so n must not be zero.
struct Rng {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    size_t Below(size_t n) { return Next() % n; }
};

// A unit definition: `Key=Value;` lines with numbers.
std::string TextFile(size_t size, Rng& rng) {
    // Below(12) indexes this table, so it must hold exactly 12 keys.
    static const char* const kKeys[] = {"UnitName",       "Side",          "BuildCostEnergy",
                                        "BuildCostMetal", "MaxDamage",     "MaxVelocity",
                                        "Acceleration",   "Category",      "Description",
                                        "Weapon1",        "SightDistance", "TurnRate"};
    std::string out;
    while (out.size() < size) {
        out += "\t";
        out += kKeys[rng.Below(12)];
        out += "=";
        out += std::to_string(rng.Below(5000));
        // About one value in four gets a ".5" fraction.
        out += rng.Below(4) == 0 ? ".5;\r\n" : ";\r\n";
        // About one line in twenty closes a block and starts a new [UNITINFO] section.
        if (rng.Below(20) == 0) out += "\t}\r\n[UNITINFO]\r\n\t{\r\n";
    }
    // The last line is cut off, so the text is exactly size bytes long.
    out.resize(size);
    return out;
}

// A palette picture: runs of one colour with occasional detail.
std::string PictureFile(size_t size, Rng& rng) {
    std::string out;
    while (out.size() < size) {
        const auto colour = static_cast<char>(rng.Below(256));
        // A run is 1 to 12 bytes long, or 1 to 200 bytes one time in eight. Long single-colour
        // runs are what make these files compress well.
        out.append(1 + rng.Below(rng.Below(8) == 0 ? 200 : 12), colour);
    }
    out.resize(size);
    return out;
}

// An 8-bit sound: a tone with noise, barely compressible.
std::string SoundFile(size_t size, Rng& rng) {
    std::string out(size, '\0');
    // The tone's step is between 0.010 and 0.109 radians per sample.
    const double step = 0.01 + static_cast<double>(rng.Below(100)) / 1000.0;
    for (size_t i = 0; i < size; ++i) {
        const double tone = 60.0 * std::sin(step * static_cast<double>(i));
        // The tone plus its 128 offset lies between 68 and 188, and the noise adds 0 to 23, so
        // each sample stays between 68 and 211.
        out[i] =
            static_cast<char>(static_cast<int>(128.0 + tone) + static_cast<int>(rng.Below(24)));
    }
    return out;
}

struct BenchFile {
    std::string path;
    std::string data;
};

std::vector<BenchFile> MakeFiles(size_t totalBytes) {
    // The fixed seed makes every run build the same files.
    Rng rng{12345};
    std::vector<BenchFile> files;
    size_t total = 0;
    // The loop stops only once the target is reached, so the last file can carry the total past
    // it. The counter i gives every file a unique name.
    for (int i = 0; total < totalBytes; ++i) {
        // Half of the files are text, three in ten are pictures and two in ten are sounds.
        const int kind = static_cast<int>(rng.Below(10));
        BenchFile file;
        if (kind < 5) {
            file.path = "units\\UNIT" + std::to_string(i) + ".FBI";
            file.data = TextFile(2000 + rng.Below(60000), rng);
        } else if (kind < 8) {
            file.path = "anims\\PIC" + std::to_string(i) + ".GAF";
            file.data = PictureFile(20000 + rng.Below(1500000), rng);
        } else {
            file.path = "sounds\\SND" + std::to_string(i) + ".WAV";
            file.data = SoundFile(10000 + rng.Below(400000), rng);
        }
        total += file.data.size();
        files.push_back(std::move(file));
    }
    return files;
}

// Returns the fastest of kRounds runs, not their mean. Each work lambda therefore rebuilds its own
// outputs so that it can be repeated.
double Seconds(const std::function<void()>& work) {
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// Sizes are counted in units of 1,048,576 bytes.
double MBps(size_t bytes, double seconds) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0) / seconds;
}

[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "hpi_bench: %s\n", what.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    const size_t megabytes = argc > 1 ? static_cast<size_t>(std::atoi(argv[1])) : 32;
    // Converts megabytes to bytes, so the default of 32 becomes 33,554,432.
    const std::vector<BenchFile> files = MakeFiles(megabytes << 20);
    size_t total = 0;
    for (const BenchFile& f : files) total += f.data.size();

    const std::filesystem::path archivePath =
        std::filesystem::temp_directory_path() / "vuz_hpi_bench.hpi";
    std::string error;
    {
        hpi::Writer writer;
        for (const BenchFile& f : files)
            if (!writer.Add(f.path, f.data, error)) Die(error);
        // Only Write is timed; adding the files to the writer is not.
        const auto start = std::chrono::steady_clock::now();
        if (!writer.Write(archivePath.string(), hpi::Compression::Zlib, error)) Die(error);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("archive: %zu files, %.1f MB, written at %.1f MB/s, %.1f MB on disk\n",
                    files.size(), static_cast<double>(total) / 1048576.0, MBps(total, took.count()),
                    static_cast<double>(std::filesystem::file_size(archivePath)) / 1048576.0);
    }

    // Baseline: the same 64 KiB chunks deflated by zlib, inflated with plain `uncompress`
    // into one buffer per file, as the archive reader does.
    std::vector<std::vector<std::string>> payloads(files.size());
    // payloads[i] holds file i's compressed chunks in order, which the timed loop relies on to
    // place each one at the right offset.
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& data = files[i].data;
        for (size_t at = 0; at < data.size(); at += kChunk) {
            const size_t n = std::min(kChunk, data.size() - at);
            // The buffer starts at the worst-case size and is shrunk to the real compressed
            // length.
            uLongf size = compressBound(static_cast<uLong>(n));
            std::string payload(size, '\0');
            compress2(reinterpret_cast<Bytef*>(payload.data()), &size,
                      reinterpret_cast<const Bytef*>(data.data() + at), static_cast<uLong>(n),
                      Z_DEFAULT_COMPRESSION);
            payload.resize(size);
            payloads[i].push_back(std::move(payload));
        }
    }
    const double inflateSeconds = Seconds([&] {
        for (size_t i = 0; i < files.size(); ++i) {
            // The output buffer is allocated inside the timed work, once per file.
            std::string out(files[i].data.size(), '\0');
            size_t at = 0;
            for (const std::string& payload : payloads[i]) {
                // The last chunk may be shorter than kChunk, so the room given to uncompress is
                // whatever the file has left.
                uLongf size = static_cast<uLongf>(std::min(kChunk, out.size() - at));
                if (uncompress(reinterpret_cast<Bytef*>(out.data() + at), &size,
                               reinterpret_cast<const Bytef*>(payload.data()),
                               static_cast<uLong>(payload.size())) != Z_OK)
                    Die("uncompress failed");
                // uncompress has set size to the bytes it wrote, which moves the offset to the
                // next chunk.
                at += size;
            }
        }
    });

    const auto archive = hpi::Archive::Open(archivePath.string(), error);
    if (!archive) Die(error);
    // One string is reused for every file; the timed loop only checks for failure, not for
    // content.
    const double extractSeconds = Seconds([&] {
        std::string out;
        for (const BenchFile& f : files) {
            if (!archive->Extract(f.path, out, error)) Die(error);
        }
    });
    // An untimed pass compares every extracted file with its original bytes and stops with exit
    // code 1 on the first mismatch.
    for (const BenchFile& f : files) {
        std::string out;
        if (!archive->Extract(f.path, out, error) || out != f.data) Die("wrong data: " + f.path);
    }
    std::filesystem::remove(archivePath);

    std::printf("plain zlib uncompress: %8.1f MB/s\n", MBps(total, inflateSeconds));
    std::printf("archive extraction:    %8.1f MB/s\n", MBps(total, extractSeconds));
    // A ratio above 1 means that extraction is slower than plain inflation of the same chunks.
    std::printf("extraction time / plain inflation time: %.2f (aim: 1.30 or less)\n",
                extractSeconds / inflateSeconds);

    // LZ77 of the same data, in independent 64 KiB streams as the archives hold it.
    std::vector<std::string> streams;
    std::vector<size_t> sizes;
    // Both vectors are cleared each round, so only the last round's streams are decoded. sizes
    // keeps each chunk's original length, which the decoder is given.
    const double encodeSeconds = Seconds([&] {
        streams.clear();
        sizes.clear();
        for (const BenchFile& f : files)
            for (size_t at = 0; at < f.data.size(); at += kChunk) {
                // substr clamps to the bytes that remain, so the last chunk is the short tail.
                const std::string_view chunk = std::string_view(f.data).substr(at, kChunk);
                streams.push_back(hpi::Lz77Compress(chunk));
                sizes.push_back(chunk.size());
            }
    });
    // packed is the total size of the LZ77 output, used for the percentage printed below.
    size_t packed = 0;
    for (const std::string& s : streams) packed += s.size();
    // Decoding reuses one output string, and any failure ends the program.
    const double decodeSeconds = Seconds([&] {
        std::string out;
        for (size_t i = 0; i < streams.size(); ++i)
            if (!hpi::Lz77Decompress(streams[i], sizes[i], out, error)) Die(error);
    });
    std::printf("LZ77 decoding:         %8.1f MB/s (output)\n", MBps(total, decodeSeconds));
    std::printf("LZ77 encoding:         %8.1f MB/s (input), %.1f%% of the original size\n",
                MBps(total, encodeSeconds),
                100.0 * static_cast<double>(packed) / static_cast<double>(total));
    return 0;
}
