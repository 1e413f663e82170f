// Speed of the INI component on a profile store of 10,000 sections of 3 keys, used the
// way the programs use it: one instance, set section, set key, read or write one value.
//
// Figures (ms, best and median of several rounds):
//   load         first read of the store: read and index the whole file
//   read all     30,000 reads, each checking the file on disk as every read does
//   ... in batch the same inside one batch, which checks the file once
//   batch write  30,000 writes in one batch, the file written once at its end
//   one write    one write outside a batch, the whole file written; "settled" when the
//                file was last written more than a clock tick before, "just written"
//                right after another write (the file's bytes are then compared once)
// Aims on the 2-core reference machine: read all < 50, batch write < 50, one write < 5.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/Files.h"
#include "common/ini/IniFile.h"

namespace {

constexpr int kSections = 10'000;
const char* const kKeys[] = {"Name", "Speed", "Damage"};
constexpr int kRounds = 7;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string SectionName(int i) {
    return "Profile" + std::to_string(i);
}

std::string MakeStore() {
    std::string text;
    for (int i = 0; i < kSections; ++i) {
        text += "[" + SectionName(i) + "]\r\n";
        text += "Name=Unit " + std::to_string(i) + "\r\n";
        text += "Speed=" + std::to_string(i % 97) + "\r\n";
        text += "Damage=" + std::to_string(i * 7 % 1000) + "\r\n";
        text += "\r\n";
    }
    return text;
}

// A file written just now is checked by content until its stamp can be trusted; a
// store on disk is normally older than that.
void LetStampSettle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

struct Figure {
    std::vector<double> ms;
    void print(const char* name) {
        std::sort(ms.begin(), ms.end());
        std::printf("%-26s best %8.2f ms   median %8.2f ms\n", name, ms.front(), ms[ms.size() / 2]);
    }
};

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("ini_bench_" + std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "profiles.ini").string();
    const std::string store = MakeStore();
    if (!common::WriteFileAtomic(path, store)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("store: %d sections, %d values, %zu bytes\n", kSections, kSections * 3,
                store.size());
    LetStampSettle();

    std::vector<std::string> sections;
    for (int i = 0; i < kSections; ++i) sections.push_back(SectionName(i));

    ini::IniFile file(path);
    size_t checksum = 0;

    Figure load;
    {
        const auto start = Clock::now();
        checksum += file.read(sections[0], "Name").size();
        load.ms.push_back(MsSince(start));
    }

    Figure readAll;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        for (const std::string& section : sections) {
            file.setSection(section);
            for (const char* key : kKeys) {
                file.setKey(key);
                checksum += file.value().size();
            }
        }
        readAll.ms.push_back(MsSince(start));
    }

    Figure readAllInBatch;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        {
            ini::Batch batch;
            for (const std::string& section : sections) {
                file.setSection(section);
                for (const char* key : kKeys) {
                    file.setKey(key);
                    checksum += file.value().size();
                }
            }
        }
        readAllInBatch.ms.push_back(MsSince(start));
    }

    Figure batchWrite;
    bool ok = true;
    for (int round = 0; round < kRounds; ++round) {
        const std::string value = "v" + std::to_string(round);
        const auto start = Clock::now();
        {
            ini::Batch batch;
            for (const std::string& section : sections) {
                file.setSection(section);
                for (const char* key : kKeys) {
                    file.setKey(key);
                    ok = file.setValue(value) && ok;
                }
            }
            ok = batch.commit() && ok;
        }
        batchWrite.ms.push_back(MsSince(start));
    }

    Figure oneWriteSettled;
    Figure oneWriteJustWritten;
    for (int round = 0; round < kRounds; ++round) {
        LetStampSettle();
        file.setSection(sections[static_cast<size_t>(round) * 1000]);
        file.setKey("Speed");
        auto start = Clock::now();
        ok = file.setValue(round) && ok;
        oneWriteSettled.ms.push_back(MsSince(start));

        file.setKey("Damage");
        start = Clock::now();
        ok = file.setValue(round) && ok;
        oneWriteJustWritten.ms.push_back(MsSince(start));
    }

    load.print("load");
    readAll.print("read all (30,000)");
    readAllInBatch.print("read all, in batch");
    batchWrite.print("batch write (30,000)");
    oneWriteSettled.print("one write, settled");
    oneWriteJustWritten.print("one write, just written");
    std::printf("(checksum %zu)\n", checksum);

    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!ok) {
        std::fprintf(stderr, "a write failed: %s\n", file.lastError().c_str());
        return 1;
    }
    return 0;
}
