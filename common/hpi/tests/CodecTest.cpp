// LZ77 streams and the version 1 cipher key, checked against the documented worked
// examples and against a literal-only encoder that shares no code with the library.

#include <gtest/gtest.h>

#include "common/hpi/HpiArchive.h"
#include "common/hpi/tests/HpiTestArchives.h"

namespace {

// Lets tests spell a stream byte by byte, including zero bytes that would end a string literal
// early.
std::string Bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (const unsigned v : values) out.push_back(static_cast<char>(v));
    return out;
}

// The whole stream is compared, so a change in which references the compressor picks fails here
// even if the new output still decodes.
TEST(Lz77, EncodesTheWorkedExample) {
    // Three literals, one reference (window index 1, length 9), the end marker.
    EXPECT_EQ(hpi::Lz77Compress("abcabcabcabc"),
              Bytes({0x18, 0x61, 0x62, 0x63, 0x17, 0x00, 0x00, 0x00}));
}

TEST(Lz77, DecodesTheWorkedExample) {
    std::string out;
    std::string error;
    // The stated size 12 must equal the decoded length exactly; the refusal cases below show that
    // both a shorter and a longer result are rejected.
    ASSERT_TRUE(hpi::Lz77Decompress(Bytes({0x18, 0x61, 0x62, 0x63, 0x17, 0x00, 0x00, 0x00}), 12,
                                    out, error))
        << error;
    EXPECT_EQ(out, "abcabcabcabc");
}

struct RoundTripCase {
    const char* name;
    std::string data;
};

// Lets gtest print a failing case by its name rather than dumping its data bytes.
std::ostream& operator<<(std::ostream& os, const RoundTripCase& c) {
    return os << c.name;
}

// Cycles one block of `period` noise bytes and cuts the result to `size`, so every byte equals the
// one `period` positions earlier; e.g. Periodic(4096, 20000) is four whole copies plus 3616 bytes.
std::string Periodic(size_t period, size_t size) {
    const std::string unit = hpitest::NoiseData(period, 7);
    std::string out;
    while (out.size() < size) out += unit;
    out.resize(size);
    return out;
}

class Lz77RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(Lz77RoundTrip, DecodesToTheInput) {
    const std::string& data = GetParam().data;
    const std::string stream = hpi::Lz77Compress(data);
    std::string out;
    std::string error;
    ASSERT_TRUE(hpi::Lz77Decompress(stream, data.size(), out, error)) << error;
    // EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print two strings of up to 200000
    // bytes.
    EXPECT_TRUE(out == data);
}

// Repeats a window (4095 bytes) apart or further are the edge of what a reference reaches;
// 4095 + 1 puts a match start in window slot 0, which must not be referenced.
INSTANTIATE_TEST_SUITE_P(
    Data, Lz77RoundTrip,
    testing::Values(RoundTripCase{"empty", ""}, RoundTripCase{"one_byte", "x"},
                    RoundTripCase{"zeros_64k", std::string(65536, '\0')},
                    RoundTripCase{"text_64k", hpitest::TextData(65536, 1)},
                    RoundTripCase{"noise_64k", hpitest::NoiseData(65536, 2)},
                    RoundTripCase{"period_4094", Periodic(4094, 20000)},
                    RoundTripCase{"period_4095", Periodic(4095, 20000)},
                    RoundTripCase{"period_4096", Periodic(4096, 20000)},
                    RoundTripCase{"period_4097", Periodic(4097, 20000)},
                    RoundTripCase{"longer_than_a_chunk", hpitest::TextData(200000, 3)}),
    [](const testing::TestParamInfo<RoundTripCase>& tp) { return tp.param.name; });

// The bounds are loose: the text must shrink below a third of its 65536 bytes, and a run of one
// letter below 65536 / 7 = 9362 bytes.
TEST(Lz77, CompressesRepetitiveData) {
    const std::string text = hpitest::TextData(65536, 4);
    EXPECT_LT(hpi::Lz77Compress(text).size(), text.size() / 3);
    EXPECT_LT(hpi::Lz77Compress(std::string(65536, 'a')).size(), 65536u / 7);
}

TEST(Lz77, DecodesLiteralOnlyStreams) {
    // The sizes sit around the eight-item tag group: at 7 and 9 the end marker takes a free bit of
    // the last tag, while at 0 and 8 it needs a tag byte of its own.
    for (const size_t size : {0u, 1u, 7u, 8u, 9u, 1000u}) {
        const std::string data = hpitest::NoiseData(size, 9);
        std::string out;
        std::string error;
        // The streams come from the literal-only encoder, so the decoder is checked against bytes
        // that the library's own compressor did not produce.
        ASSERT_TRUE(hpi::Lz77Decompress(hpitest::LiteralLz77(data), size, out, error))
            << size << ": " << error;
        EXPECT_EQ(out, data);
    }
}

TEST(Lz77, UnwrittenWindowSlotsReadAsZero) {
    // A reference to window index 5 before anything was written there, then the end.
    std::string out;
    std::string error;
    ASSERT_TRUE(hpi::Lz77Decompress(Bytes({0x03, 0x50, 0x00, 0x00, 0x00}), 2, out, error)) << error;
    EXPECT_EQ(out, std::string(2, '\0'));
}

struct BadStream {
    const char* name;
    std::string stream;
    size_t expected;
    const char* error;
};

std::ostream& operator<<(std::ostream& os, const BadStream& c) {
    return os << c.name;
}

class Lz77Refuses : public testing::TestWithParam<BadStream> {};

TEST_P(Lz77Refuses, WithAReason) {
    // The output is seeded with a sentinel, and a refused stream must leave it as it was rather
    // than partly decoded.
    std::string out = "unchanged";
    std::string error;
    EXPECT_FALSE(hpi::Lz77Decompress(GetParam().stream, GetParam().expected, out, error));
    // Only a substring of the message is required, so the wording around the key phrase may
    // change.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(out, "unchanged");
}

// These are the worked example's bytes, which decode to 12 bytes; the cases below cut them short
// or pair them with stated sizes 11, 13 and one past the limit.
const std::string kExample = Bytes({0x18, 0x61, 0x62, 0x63, 0x17, 0x00, 0x00, 0x00});

INSTANTIATE_TEST_SUITE_P(
    Streams, Lz77Refuses,
    testing::Values(
        BadStream{"empty_input", "", 0, "no end marker"},
        BadStream{"tag_only", Bytes({0x00}), 1, "no end marker"},
        BadStream{"literal_cut_off", Bytes({0x00, 'a'}), 2, "no end marker"},
        BadStream{"reference_word_cut_off", Bytes({0x01, 0x17}), 9, "no end marker"},
        BadStream{"end_marker_cut_off", kExample.substr(0, 7), 12, "no end marker"},
        BadStream{"literal_past_stated_size", Bytes({0x00, 'a', 'b', 'c'}), 2, "longer"},
        BadStream{"reference_past_stated_size", kExample, 11, "longer"},
        BadStream{"shorter_than_stated", kExample, 13, "shorter"},
        BadStream{"stated_size_above_limit", kExample, size_t{hpi::kMaxFileSize} + 1, "too large"}),
    [](const testing::TestParamInfo<BadStream>& tp) { return tp.param.name; });

// Cases 0x100 and 0x1C0 show that bits above the low byte are ignored; e.g. for 0x7D, (0x7D << 2)
// | (0x7D >> 6) = 0x1F5, which is masked to 0xF5.
TEST(Cipher, KeyIsTheLowByteRotatedLeftByTwo) {
    struct Case {
        uint32_t headerKey;
        uint8_t key;
    };
    for (const Case c : {Case{0x7D, 0xF5}, Case{0x00, 0x00}, Case{0x01, 0x04}, Case{0x40, 0x01},
                         Case{0xFF, 0xFF}, Case{0x100, 0x00}, Case{0x1C0, 0x03}})
        EXPECT_EQ(hpi::CipherKey(c.headerKey), c.key) << std::hex << c.headerKey;
}

TEST(Cipher, RootCountOfTheWorkedExampleDecrypts) {
    // A one-entry archive encrypted with header key 0x7D stores its root entry count at
    // 0x14 as E0 E0 E3 E2, the bytes seen in a real encrypted archive.
    const hpitest::Built built =
        hpitest::BuildTa({{"readme.txt", "hello", 0, false, {}}}, {0x7D, 0, {}});
    // With the root header at 0x14, the count 1 is stored as 01 00 00 00, and each byte is XORed
    // with the low byte of its offset and with key 0xF5: 0x01 ^ 0x14 ^ 0xF5 = 0xE0, 0x00 ^ 0x15 ^
    // 0xF5 = 0xE0, and then 0xE3 and 0xE2.
    EXPECT_EQ(built.bytes.substr(0x14, 4), Bytes({0xE0, 0xE0, 0xE3, 0xE2}));
    std::string error;
    const auto archive = hpi::Archive::OpenMemory(built.bytes, error);
    ASSERT_TRUE(archive) << error;
    ASSERT_EQ(archive->Entries().size(), 1u);
    std::string out;
    // Extraction by name shows that the name, the file record and the data were all decrypted at
    // the right offsets, not just the count.
    ASSERT_TRUE(archive->Extract("readme.txt", out, error)) << error;
    EXPECT_EQ(out, "hello");
}

}  // namespace
