// Reading unit files from one listing of their folder, and the cache file that keeps what
// was read from one run to the next.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/Files.h"
#include "common/Text.h"
#include "common/ini/FileStamp.h"
#include "common/ini/tests/IniTestSupport.h"
#include "kelvrin/catalogue/UnitFile.h"
#include "kelvrin/catalogue/UnitFileCache.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using kelvrin::CachedUnitFile;
using kelvrin::UnitFileReader;
using kelvrin::UnitFolderListing;
using kelvrin::UnitKeys;

std::string UnitText(const std::string& id, const std::string& name) {
    return "[UNITINFO]\r\n{\r\n\tobjectname = " + id + ";\r\n\tname = " + name +
           ";\r\n\ttedclass = Aramon;\r\n\tcategory = ARA MAGIC;\r\n}\r\n";
}

// What reading every file of a listing gave: "name: OBJECTNAME/Name" or "name: reason".
using Outcome = std::vector<std::string>;

// A units folder of three unit files and one that is none, and its cache file beside it.
class UnitFolderTest : public ::testing::Test {
protected:
    UnitFolderTest() {
        fs::create_directories(dir.path() / "units");
        Write("aramage.fbi", UnitText("ARAMAGE", "Mage"));
        Write("arasage.fbi", UnitText("ARASAGE", "Sage"));
        Write("broken.fbi", "[UNITINFO]\r\n{\r\n\tobjectname = BROKEN;\r\n}\r\n");
        Write("zhon1.fbi", UnitText("ZHON1", "Raptor"));
        // Settled: the stamps' times then lie more than the clock margin before any listing.
        initest::WaitForStampToSettle();
    }

    void Write(const std::string& name, const std::string& bytes) const {
        testsupport::writeFile(dir.path() / "units" / name, bytes);
    }

    // One listing of the folder and a read of each of its files by `reader`.
    Outcome ReadAll(UnitFileReader& reader, bool save = true) const {
        const UnitFolderListing listing = reader.List(units, cacheFile);
        Outcome outcome;
        for (const ini::detail::ListedStamp& file : listing.files) {
            UnitKeys keys;
            std::string reason;
            const bool ok = reader.Read(listing, file, keys, reason);
            outcome.push_back(common::FileNameOf(file.path) + ": " +
                              (ok ? keys.objectname + "/" + keys.name : reason));
        }
        if (save) {
            EXPECT_TRUE(reader.SaveCache(listing));
        }
        return outcome;
    }

    testsupport::TempDir dir;
    std::string units = (dir.path() / "units").string();
    std::string cacheFile = (dir.path() / "unitfiles.cache").string();
    const Outcome fresh = {"aramage.fbi: ARAMAGE/Mage", "arasage.fbi: ARASAGE/Sage",
                           "broken.fbi: no \"name\" in [UNITINFO]", "zhon1.fbi: ZHON1/Raptor"};
};

TEST_F(UnitFolderTest, OnlyAFileChangedSinceTheLastListingIsOpenedAgain) {
    UnitFileReader reader;
    EXPECT_EQ(ReadAll(reader), fresh);
    EXPECT_EQ(reader.ParseCount(), 4u);
    EXPECT_EQ(ReadAll(reader), fresh);
    EXPECT_EQ(reader.ParseCount(), 4u);  // nothing changed: nothing opened

    Write("aramage.fbi", UnitText("ARAMAGE", "Magi"));  // the same size
    initest::WaitForStampToSettle();
    Outcome changed = fresh;
    changed[0] = "aramage.fbi: ARAMAGE/Magi";
    EXPECT_EQ(ReadAll(reader), changed);
    EXPECT_EQ(reader.ParseCount(), 5u);
}

// A stamp that has not settled cannot tell a rewrite within the clock tick: such a file
// is read again at every listing, and its content decides.
TEST_F(UnitFolderTest, AFileWhoseStampHasNotSettledIsReadAgain) {
    UnitFileReader reader;
    EXPECT_EQ(ReadAll(reader), fresh);
    // A clock so coarse that every listing finds the files written this very tick: their
    // stamps cannot settle, and a same-size rewrite keeps them.
    static std::vector<ini::detail::ListedStamp> frozen;
    frozen = ini::detail::ListStamps(units, "*");
    for (ini::detail::ListedStamp& file : frozen)
        file.stamp.modifiedNs = file.stamp.changedNs = ini::detail::NowNs();
    const auto previous =
        ini::detail::SetListingReader([](const std::string&, std::string_view) { return frozen; });
    Outcome first = ReadAll(reader);
    Write("aramage.fbi", UnitText("ARAMAGE", "Magi"));  // same size, same frozen stamp
    Outcome second = ReadAll(reader);
    ini::detail::SetListingReader(previous);
    EXPECT_EQ(first, fresh);
    Outcome changed = fresh;
    changed[0] = "aramage.fbi: ARAMAGE/Magi";
    EXPECT_EQ(second, changed);
    EXPECT_EQ(reader.ParseCount(), 12u);  // every file of all three listings
}

TEST_F(UnitFolderTest, TheCacheFileSparesTheNextRunEveryUnchangedFile) {
    UnitFileReader first;
    EXPECT_EQ(ReadAll(first), fresh);
    ASSERT_TRUE(fs::is_regular_file(cacheFile));

    UnitFileReader second;  // a new run
    EXPECT_EQ(ReadAll(second), fresh);
    EXPECT_EQ(second.ParseCount(), 0u);

    Write("zhon1.fbi", UnitText("ZHON1", "Raptor Lord"));
    initest::WaitForStampToSettle();
    UnitFileReader third;
    Outcome changed = fresh;
    changed[3] = "zhon1.fbi: ZHON1/Raptor Lord";
    EXPECT_EQ(ReadAll(third), changed);
    EXPECT_EQ(third.ParseCount(), 1u);

    // The third run wrote what it learnt: a fourth opens nothing.
    UnitFileReader fourth;
    EXPECT_EQ(ReadAll(fourth), changed);
    EXPECT_EQ(fourth.ParseCount(), 0u);
}

TEST(UnitFileCache, EntriesRoundTripByteForByte) {
    CachedUnitFile mage;
    mage.name =
        "\xDC"
        "bung.fbi";  // names and keys are the game's 8-bit bytes
    mage.stamp.kind = ini::detail::FileStamp::Kind::Regular;
    mage.stamp.listed = true;
    mage.stamp.device = 0xFFFFFFFFFFFFFFFFull;
    mage.stamp.inode = 42;
    mage.stamp.size = 1234;
    mage.stamp.modifiedNs = -5;
    mage.stamp.changedNs = INT64_MAX;
    mage.confirmedAtNs = 1'700'000'000'000'000'000;
    mage.ok = true;
    mage.keys = {"ARAMAGE", "M\xE4ge", "Aramon", "ARA MAGIC"};
    CachedUnitFile broken;
    broken.name = "broken.fbi";
    broken.stamp = mage.stamp;
    broken.reason = "no \"name\" in [UNITINFO]";
    broken.keys.objectname = "BROKEN";
    const std::vector<CachedUnitFile> files = {mage, broken};

    std::vector<CachedUnitFile> read;
    std::string error;
    ASSERT_TRUE(kelvrin::DecodeUnitFileCache(kelvrin::EncodeUnitFileCache(files), read, error))
        << error;
    EXPECT_EQ(read, files);
    ASSERT_TRUE(kelvrin::DecodeUnitFileCache(kelvrin::EncodeUnitFileCache({}), read, error));
    EXPECT_TRUE(read.empty());
}

// A cache that must not be trusted, made from a sound one that would give every file the
// wrong keys: taken in, it would show.
struct DamageCase {
    const char* label;
    std::function<void(std::vector<CachedUnitFile>& entries, std::string& bytes)> damage;
};

void PutU32At(std::string& bytes, size_t offset, std::uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Flip(std::string& bytes, size_t offset, int bits) {
    bytes[offset] = static_cast<char>(bytes[offset] ^ bits);
}

std::vector<DamageCase> DamageCases() {
    using Entries = std::vector<CachedUnitFile>;
    auto reencode = [](Entries& entries, std::string& bytes) {
        bytes = kelvrin::EncodeUnitFileCache(entries);
    };
    return {
        {"empty", [](Entries&, std::string& bytes) { bytes.clear(); }},
        {"truncated to half", [](Entries&, std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"last byte cut", [](Entries&, std::string& bytes) { bytes.pop_back(); }},
        {"cut inside an entry, sealed again",
         [](Entries&, std::string& bytes) {
             bytes.resize(bytes.size() - 40);
             kelvrin::SealUnitFileCache(bytes);
         }},
        {"a byte after the entries, sealed again",
         [](Entries&, std::string& bytes) {
             bytes.insert(bytes.size() - kelvrin::kUnitCacheChecksumSize, 1, '\0');
             kelvrin::SealUnitFileCache(bytes);
         }},
        {"garbage", [](Entries&, std::string& bytes) { bytes.assign(5000, '\x5A'); }},
        {"one byte of a key changed",
         [](Entries&, std::string& bytes) { Flip(bytes, bytes.size() / 2, 0x20); }},
        {"another magic", [](Entries&, std::string& bytes) { bytes[0] = 'X'; }},
        {"another version, sealed again",
         [](Entries&, std::string& bytes) {
             PutU32At(bytes, kelvrin::kUnitCacheVersionOffset, kelvrin::kUnitCacheVersion + 1);
             kelvrin::SealUnitFileCache(bytes);
         }},
        {"another host, sealed again",
         [](Entries&, std::string& bytes) {
             Flip(bytes, kelvrin::kUnitCacheHostOffset, 1);
             kelvrin::SealUnitFileCache(bytes);
         }},
        {"a huge count, sealed again",
         [](Entries&, std::string& bytes) {
             PutU32At(bytes, kelvrin::kUnitCacheCountOffset, 0xFFFFFFFFu);
             kelvrin::SealUnitFileCache(bytes);
         }},
        {"one more entry counted, sealed again",
         [](Entries& entries, std::string& bytes) {
             PutU32At(bytes, kelvrin::kUnitCacheCountOffset,
                      static_cast<std::uint32_t>(entries.size() + 1));
             kelvrin::SealUnitFileCache(bytes);
         }},
        {"an entry naming a path with \"..\"",
         [reencode](Entries& entries, std::string& bytes) {
             entries.push_back(entries[0]);
             entries.back().name = "../aramage.fbi";
             reencode(entries, bytes);
         }},
        {"an entry named \"..\"",
         [reencode](Entries& entries, std::string& bytes) {
             entries.back().name = "..";
             reencode(entries, bytes);
         }},
        {"an entry naming a sub-folder's file",
         [reencode](Entries& entries, std::string& bytes) {
             entries.back().name = "sub\\zhon1.fbi";
             reencode(entries, bytes);
         }},
        {"a file named twice",
         [reencode](Entries& entries, std::string& bytes) {
             entries.push_back(entries[0]);
             reencode(entries, bytes);
         }},
    };
}

TEST_F(UnitFolderTest, ADamagedCacheIsIgnoredWhollyAndWrittenAnew) {
    // Entries with the listing's own settled stamps and the wrong keys.
    std::vector<CachedUnitFile> poisoned;
    {
        UnitFileReader lister;
        const UnitFolderListing listing = lister.List(units);
        for (const ini::detail::ListedStamp& file : listing.files) {
            CachedUnitFile& entry = poisoned.emplace_back();
            entry.name = common::FileNameOf(file.path);
            entry.stamp = file.stamp;
            entry.confirmedAtNs = listing.takenAtNs;
            entry.ok = true;
            entry.keys = {"POISON", "Poison", "Aramon", "ARA"};
        }
    }
    // The sound cache is taken in, so each damage below is what keeps it out.
    testsupport::writeFile(cacheFile, kelvrin::EncodeUnitFileCache(poisoned));
    {
        UnitFileReader reader;
        const Outcome trusted = ReadAll(reader, false);
        EXPECT_EQ(reader.ParseCount(), 0u);
        EXPECT_EQ(trusted[0], "aramage.fbi: POISON/Poison");
    }

    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.label);
        std::vector<CachedUnitFile> entries = poisoned;
        std::string bytes = kelvrin::EncodeUnitFileCache(entries);
        c.damage(entries, bytes);
        std::vector<CachedUnitFile> decoded;
        std::string error;
        EXPECT_FALSE(kelvrin::DecodeUnitFileCache(bytes, decoded, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(decoded.empty());

        testsupport::writeFile(cacheFile, bytes);
        UnitFileReader reader;
        EXPECT_EQ(ReadAll(reader), fresh);
        EXPECT_EQ(reader.ParseCount(), 4u);
        // Written anew from what was read: the next run trusts it.
        UnitFileReader next;
        EXPECT_EQ(ReadAll(next), fresh);
        EXPECT_EQ(next.ParseCount(), 0u);
    }
}

// Sound caches whose entries may not be trusted: each such file is read.
TEST_F(UnitFolderTest, AnEntryIsTrustedOnlyWithASettledStampEqualToTheListings) {
    UnitFileReader lister;
    const UnitFolderListing listing = lister.List(units);
    std::vector<CachedUnitFile> entries;
    for (const ini::detail::ListedStamp& file : listing.files) {
        CachedUnitFile& entry = entries.emplace_back();
        entry.name = common::FileNameOf(file.path);
        entry.stamp = file.stamp;
        entry.confirmedAtNs = listing.takenAtNs;
        entry.ok = true;
        entry.keys = {"POISON", "Poison", "Aramon", "ARA"};
    }
    entries[0].stamp.size += 1;                                           // another stamp
    entries[1].confirmedAtNs = entries[1].stamp.modifiedNs;               // not settled then
    entries[2].confirmedAtNs = ini::detail::NowNs() + 3'600'000'000'000;  // a clock set back
    testsupport::writeFile(cacheFile, kelvrin::EncodeUnitFileCache(entries));
    UnitFileReader reader;
    Outcome outcome = ReadAll(reader);
    EXPECT_EQ(reader.ParseCount(), 3u);
    Outcome expected = fresh;
    expected[3] = "zhon1.fbi: POISON/Poison";  // the one entry that may be trusted
    EXPECT_EQ(outcome, expected);
}

TEST_F(UnitFolderTest, ACacheFileThatIsAFolderIsReadAroundAndLeftAlone) {
    fs::create_directories(cacheFile);
    UnitFileReader reader;
    const UnitFolderListing listing = reader.List(units, cacheFile);
    for (const ini::detail::ListedStamp& file : listing.files) {
        UnitKeys keys;
        std::string reason;
        reader.Read(listing, file, keys, reason);
    }
    std::string error;
    EXPECT_FALSE(reader.SaveCache(listing, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(cacheFile));
    EXPECT_EQ(reader.ParseCount(), 4u);
}

}  // namespace
