/*
 * Converts text one character per byte between Windows-1252 and Qt strings, and turns core
 * messages and paths into Qt text. FromCp1252 maps each byte through UnicodeOf, and ToCp1252
 * reverses that mapping, searching the 0x80-0x9F table for anything outside the Latin-1 ranges.
 * MessageToQString walks a message and decodes its plain stretches with FromCp1252 and its marked
 * stretches with PathToQString. Paths go straight to and from UTF-8.
 */
#include "common/gui/Cp1252.h"

#include <QDir>
#include <array>
#include "common/MessageText.h"

namespace common::gui {

namespace {

// Unicode of the bytes 0x80-0x9F; the unassigned ones map to themselves.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes 0x80-0x9F index the table at byte - 0x80, so 0x85 reads entry 5. Every other byte is its
// own code point.
char16_t UnicodeOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[static_cast<size_t>(byte - 0x80)];
    return static_cast<char16_t>(byte);
}

}  // namespace

QString FromCp1252(std::string_view bytes) {
    // The string is sized to the byte count up front and then filled in place, so its length
    // always equals bytes.size().
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) *out++ = QChar(UnicodeOf(static_cast<unsigned char>(c)));
    return text;
}

std::string ToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += static_cast<char>(u);
            continue;
        }
        // The table maps unassigned bytes to themselves, so U+0081 finds entry 1 and comes back as
        // byte 0x81. Each QChar is one UTF-16 unit, so a character outside the BMP gives two "?".
        char found = '?';
        for (size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] == u) {
                found = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes += found;
    }
    return bytes;
}

QString FromCp1252Lines(std::string_view bytes) {
    QString text = FromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString MessageToQString(std::string_view message) {
    QString text;
    size_t at = 0;
    while (at < message.size()) {
        // Each marker is taken as one character: the UTF-8 stretch starts just after the start
        // marker and ends just before the end marker. The loop then resumes after the end marker.
        const size_t start = message.find(common::kUtf8Start, at);
        text += FromCp1252(
            message.substr(at, start == std::string_view::npos ? message.npos : start - at));
        if (start == std::string_view::npos) break;
        // If a start marker has no end marker, the whole rest of the message is decoded as UTF-8
        // and the loop stops.
        const size_t end = message.find(common::kUtf8End, start + 1);
        const size_t length = end == std::string_view::npos ? message.npos : end - start - 1;
        text += PathToQString(message.substr(start + 1, length));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return text;
}

QString PathToQString(std::string_view path) {
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

std::string PathFromQString(const QString& path) {
    // Separators are made native before encoding, so "C:/Users" reaches the core as "C:\Users" on
    // Windows.
    const QByteArray utf8 = QDir::toNativeSeparators(path).toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

}  // namespace common::gui
