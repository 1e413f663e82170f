// Windows-1252 text at the window's edge, and the host's file names.

#include <gtest/gtest.h>

#include <ostream>

#include <QString>

#include "common/gui/Cp1252.h"

namespace {

using common::gui::FromCp1252;
using common::gui::ToCp1252;

TEST(Cp1252, EveryByteComesBackAsItWent) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
}

struct Pair {
    unsigned char byte;
    char16_t unicode;
};

void PrintTo(const Pair& pair, std::ostream* out) {
    *out << "byte" << static_cast<int>(pair.byte);
}

class Cp1252Character : public ::testing::TestWithParam<Pair> {};

TEST_P(Cp1252Character, MapsToItsUnicodeCharacter) {
    const std::string byte(1, static_cast<char>(GetParam().byte));
    EXPECT_EQ(FromCp1252(byte), QString(QChar(GetParam().unicode)));
    EXPECT_EQ(ToCp1252(QString(QChar(GetParam().unicode))), byte);
}

// Where the code page differs from Latin-1, and where it agrees.
INSTANTIATE_TEST_SUITE_P(Characters, Cp1252Character,
                         ::testing::Values(Pair{0x80, 0x20AC}, Pair{0x8A, 0x0160},
                                           Pair{0x93, 0x201C}, Pair{0x96, 0x2013},
                                           Pair{0x99, 0x2122}, Pair{0x9F, 0x0178},
                                           Pair{0x81, 0x0081}, Pair{0xE9, 0x00E9},
                                           Pair{0xA0, 0x00A0}, Pair{'A', u'A'}));

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(ToCp1252(QStringLiteral("Zo\u00eb \u4e2d \u0101")), "Zo\xeb ? ?");
    EXPECT_EQ(ToCp1252(QString()), "");
}

// A text box shows each CR LF as one line break; a lone CR or LF stays, and the
// Windows-1252 bytes convert as ever.
TEST(Cp1252, LinesEndedWithCrLfBecomeLineBreaks) {
    EXPECT_EQ(common::gui::FromCp1252Lines("a\r\nb\x80\r\n"), QStringLiteral("a\nb\u20AC\n"));
    EXPECT_EQ(common::gui::FromCp1252Lines("a\rb\nc\r\r\n"), QStringLiteral("a\rb\nc\r\n"));
    EXPECT_EQ(common::gui::FromCp1252Lines(""), QString());
}

TEST(HostPaths, GoThroughTheHostsFileNameEncoding) {
    const std::string path = "/games/Total Annihilation/\xc3\xa9t\xc3\xa9";  // UTF-8 "été"
    EXPECT_EQ(common::gui::PathFromQString(common::gui::PathToQString(path)), path);
}

}  // namespace
