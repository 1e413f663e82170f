// Windows-1252 text at the window's edge, and the host's file names.

#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QString>

#include "common/MessageText.h"
#include "common/ProfileStore.h"
#include "common/gui/Cp1252.h"
#include "common/gui/QtPrompts.h"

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

// Paths cross between the windows and the core as UTF-8 only: a folder named "Größe Ω"
// (no 8-bit code page holds both) or a Cyrillic user folder keeps every character, and the
// toolkit's "/" becomes the host's separator in the core's path.
struct PathCase {
    const char16_t* toolkit;  // as a file dialog gives it
    const char* core;         // UTF-8 as the core keeps it, with "/" for the host's separator
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.core;
}

class PathConversion : public ::testing::TestWithParam<PathCase> {};

std::string HostSeparators(std::string path) {
    for (char& c : path)
        if (c == '/') c = QDir::separator().toLatin1();
    return path;
}

TEST_P(PathConversion, GoesThroughUtf8WithTheHostsSeparators) {
    const QString toolkit = QString::fromUtf16(GetParam().toolkit);
    const std::string core = HostSeparators(GetParam().core);
    EXPECT_EQ(common::gui::PathFromQString(toolkit), core);
    EXPECT_EQ(QDir::fromNativeSeparators(common::gui::PathToQString(core)), toolkit);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathConversion,
    ::testing::Values(PathCase{u"/home/j\u00fcrgen/Gr\u00f6\u00dfe \u03a9/ai.txt",
                               "/home/j\xc3\xbcrgen/Gr\xc3\xb6\xc3\x9f"
                               "e \xce\xa9/ai.txt"},
                      PathCase{u"C:/Users/\u041f\u0451\u0442\u0440/profile.vuz",
                               "C:/Users/\xd0\x9f\xd1\x91\xd1\x82\xd1\x80/profile.vuz"},
                      PathCase{u"/games/\U0001F600/ov.ini", "/games/\xf0\x9f\x98\x80/ov.ini"},
                      PathCase{u"plain/ai.txt", "plain/ai.txt"}, PathCase{u"", ""}));

// A file dialog's answer reaches the core through the same conversion, a save dialog's with
// the default extension added to a name typed without one.
TEST(FileDialogAnswer, IsTheChosenPathInUtf8) {
    common::FileDialogRequest request;
    request.defaultExt = "txt";
    const QString folder = QStringLiteral("/tmp/Gr\u00f6\u00dfe \u03a9/");
    const std::string utf8Folder = HostSeparators(
        "/tmp/Gr\xc3\xb6\xc3\x9f"
        "e \xce\xa9/");
    EXPECT_EQ(common::gui::FileDialogAnswer(folder + QStringLiteral("ai"), request, true),
              utf8Folder + "ai.txt");
    EXPECT_EQ(common::gui::FileDialogAnswer(folder + QStringLiteral("ai"), request, false),
              utf8Folder + "ai");
    EXPECT_EQ(common::gui::FileDialogAnswer(QString(), request, true), "");
}

// A message box shows each part of a message decoded once from its own kind: the game's
// Windows-1252 text ("\x80" the euro sign) and the UTF-8 path, also one no 8-bit code page
// holds, with the host's separators.
TEST(MessageToQString, DecodesEachPartFromItsOwnKind) {
    const std::string message =
        "Unit \x80"
        "1: " +
        common::MessagePath(
            "/home/zo\xc3\xab/Gr\xc3\xb6\xc3\x9f"
            "e \xce\xa9/ov.ini") +
        " (\xe9t\xe9)";
    EXPECT_EQ(common::gui::MessageToQString(message),
              QStringLiteral("Unit \u20ac1: ") +
                  QDir::toNativeSeparators(
                      QStringLiteral("/home/zo\u00eb/Gr\u00f6\u00dfe \u03a9/ov.ini")) +
                  QStringLiteral(" (\u00e9t\u00e9)"));
    EXPECT_EQ(common::gui::MessageToQString(common::StoreWriteFailure(
                  "cannot write /home/zo\xc3\xab/ov.ini: Permission denied")),
              QStringLiteral("Your change to the AI profile was not saved: cannot write "
                             "/home/zo\u00eb/ov.ini: Permission denied"));
    // A message without parts is Windows-1252 throughout; a part left open runs to the end.
    EXPECT_EQ(common::gui::MessageToQString("zo\xeb"), QStringLiteral("zo\u00eb"));
    EXPECT_EQ(common::gui::MessageToQString("a \x01zo\xc3\xab"), QStringLiteral("a zo\u00eb"));
    EXPECT_EQ(common::gui::MessageToQString(""), QString());
}

}  // namespace
