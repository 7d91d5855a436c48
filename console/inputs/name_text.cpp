/*
 * Converts console name bytes to text through a 256-entry table built once, on first use. Bytes
 * 0x20..0x7E map to themselves, other control bytes map to blanks, and high bytes go through the
 * Windows-1252 decoder.
 */
#include "console/inputs/name_text.h"

#include <QStringDecoder>
#include <array>

namespace vistrel::console {

namespace {

const std::array<char16_t, 256>& table() {
    static const std::array<char16_t, 256> t = [] {
        std::array<char16_t, 256> m{};
        for (int b = 0; b < 256; ++b) {
            char16_t u = char16_t(b);
            if (b < 0x20 || b == 0x7F) {
                u = u' ';
            } else if (b >= 0x80) {
                // Each byte is decoded alone by a stateless decoder. If decoding fails or does not
                // give exactly one character, the byte keeps its own value as a code point.
                QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
                const char byte = char(b);
                const QString one = decoder.decode(QByteArrayView(&byte, 1));
                if (!decoder.hasError() && one.size() == 1)
                    u = one.at(0).unicode();
                // The bytes the code page leaves undefined come out as C1
                // controls: blanks, as the other controls.
                if (isControlCharacter(u))
                    u = u' ';
            }
            m[size_t(b)] = u;
        }
        return m;
    }();
    return t;
}

} // namespace

QChar nameChar(unsigned char byte) {
    return QChar(table()[byte]);
}

QString nameText(const unsigned char* bytes, int count) {
    QString text;
    if (!bytes || count <= 0)
        return text;
    text.reserve(count);
    // Stops at count or at the first zero byte: "AB\0C" with count 4 gives "AB".
    for (int i = 0; i < count && bytes[i] != 0; ++i)
        text += nameChar(bytes[i]);
    return text;
}

QString blankControlCharacters(QString text) {
    for (QChar& ch : text)
        if (isControlCharacter(ch.unicode()))
            ch = u' ';
    return text;
}

} // namespace vistrel::console
