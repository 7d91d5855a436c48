#include "platform/text_file.h"

#include "platform/file_replace.h"
#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace vistrel::platform {

namespace {

constexpr const char* kAnsiCodec = "windows-1252";
constexpr const char* kOemCodec = "IBM850";

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LeBom("\xFF\xFE", 2);
const QByteArray kUtf16BeBom("\xFE\xFF", 2);

// Stateless: an incomplete sequence at the end is an error, not held back.
// ConvertInitialBom: the caller has already removed the one mark it honours.
constexpr auto kDecodeFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
constexpr auto kEncodeFlags = QStringConverter::Flag::Stateless;

// Unpaired surrogates (from broken UTF-16) become U+FFFD so that every later
// conversion sees well-formed text.
QString repairSurrogates(QString text) {
    const qsizetype n = text.size();
    QChar* data = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = data[i];
        if (c.isHighSurrogate() && i + 1 < n && data[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            data[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, kDecodeFlags);
    return repairSurrogates(decoder.decode(bytes));
}

// UTF-16 whose last byte has no partner: that byte becomes U+FFFD.
QString decodeUtf16(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    if (bytes.size() % 2 == 0)
        return decodeWith(encoding, bytes);
    return decodeWith(encoding, bytes.first(bytes.size() - 1)) + QChar(QChar::ReplacementCharacter);
}

// An 8-bit code page as a table built once from Qt's converter of that name.
// Bytes below 0x80 are always ASCII: some converters swap control codes
// (IBM tables exchange 0x1A, 0x1C and 0x7F), the system's code pages do not.
class ByteTable {
public:
    explicit ByteTable(const char* codec) {
        QStringDecoder probe(codec);
        for (int b = 0; b < 256; ++b) {
            char16_t u = char16_t(b); // Latin-1 when the converter is missing
            if (b >= 0x80 && probe.isValid()) {
                QStringDecoder decoder(codec, kDecodeFlags);
                const char byte = char(b);
                const QString one = decoder.decode(QByteArrayView(&byte, 1));
                if (!decoder.hasError() && one.size() == 1 && !one.at(0).isSurrogate())
                    u = one.at(0).unicode();
            }
            toUnicode_[b] = u;
            if (!fromUnicode_.contains(u))
                fromUnicode_.insert(u, uchar(b));
        }
    }

    QString decode(QByteArrayView bytes) const {
        QString text(bytes.size(), Qt::Uninitialized);
        QChar* out = text.data();
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = QChar(toUnicode_[uchar(bytes[i])]);
        return text;
    }

    // False when a character has no byte in the code page.
    bool encode(QChar c, char* byte) const {
        const auto it = fromUnicode_.constFind(c.unicode());
        if (it == fromUnicode_.cend())
            return false;
        *byte = char(it.value());
        return true;
    }

private:
    char16_t toUnicode_[256];
    QHash<char16_t, uchar> fromUnicode_;
};

const ByteTable& ansiTable() {
    static const ByteTable table(kAnsiCodec);
    return table;
}

const ByteTable& oemTable() {
    static const ByteTable table(kOemCodec);
    return table;
}

QByteArray withBom(const QByteArray& bom, const QByteArray& payload) {
    QByteArray out;
    out.reserve(bom.size() + payload.size());
    out.append(bom);
    out.append(payload);
    return out;
}

} // namespace

bool checkCodecs(QString* missing) {
    QStringList absent;
    for (const char* codec : {kAnsiCodec, kOemCodec}) {
        QStringDecoder decoder(codec);
        QStringEncoder encoder(codec);
        if (!decoder.isValid() || !encoder.isValid())
            absent << QString::fromLatin1(codec);
    }
    if (missing)
        *missing = absent.join(QStringLiteral(", "));
    return absent.isEmpty();
}

QString decodeText(const QByteArray& bytes) {
    const QByteArrayView view(bytes);
    if (bytes.startsWith(kUtf8Bom))
        return decodeWith(QStringConverter::Utf8, view.sliced(kUtf8Bom.size()));
    if (bytes.startsWith(kUtf16LeBom))
        return decodeUtf16(QStringConverter::Utf16LE, view.sliced(kUtf16LeBom.size()));
    if (bytes.startsWith(kUtf16BeBom))
        return decodeUtf16(QStringConverter::Utf16BE, view.sliced(kUtf16BeBom.size()));

    QStringDecoder utf8(QStringConverter::Utf8, kDecodeFlags);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    return ansiTable().decode(view);
}

TextEncoding detectEncoding(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf8Bom))
        return TextEncoding::Utf8Bom;
    if (bytes.startsWith(kUtf16LeBom))
        return TextEncoding::Utf16Bom;
    if (bytes.startsWith(kUtf16BeBom))
        return TextEncoding::Utf16BeBom;
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return TextEncoding::Ansi;
    QStringDecoder utf8(QStringConverter::Utf8, kDecodeFlags);
    const QString decoded = utf8.decode(QByteArrayView(bytes)); // decodes only when converted
    return utf8.hasError() ? TextEncoding::Ansi : TextEncoding::Utf8;
}

QByteArray encodeText(const QString& text, TextEncoding encoding) {
    const QString clean = repairSurrogates(text);
    switch (encoding) {
    case TextEncoding::Utf16Bom: {
        QStringEncoder encoder(QStringConverter::Utf16LE, kEncodeFlags);
        return withBom(kUtf16LeBom, encoder.encode(clean));
    }
    case TextEncoding::Utf16BeBom: {
        QStringEncoder encoder(QStringConverter::Utf16BE, kEncodeFlags);
        return withBom(kUtf16BeBom, encoder.encode(clean));
    }
    case TextEncoding::Utf8:
        // A leading U+FEFF would be read back as a mark and dropped.
        if (!clean.startsWith(QChar(QChar::ByteOrderMark)))
            return clean.toUtf8();
        break;
    case TextEncoding::Ansi: {
        QByteArray bytes(clean.size(), Qt::Uninitialized);
        bool representable = true;
        for (qsizetype i = 0; i < clean.size() && representable; ++i)
            representable = ansiTable().encode(clean.at(i), &bytes[i]);
        // Bytes that happen to form valid UTF-8 would be read back as UTF-8.
        if (representable && decodeText(bytes) == clean)
            return bytes;
        break; // UTF-8 with mark below, so nothing is lost
    }
    case TextEncoding::Utf8Bom:
        break;
    }
    return withBom(kUtf8Bom, clean.toUtf8());
}

QByteArray toOem(const QString& text) {
    const QString clean = repairSurrogates(text);
    QByteArray out;
    out.reserve(clean.size());
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const QChar c = clean.at(i);
        char byte = '?';
        if (c.isHighSurrogate())
            ++i; // the pair is one character, and none of the code page
        else
            oemTable().encode(c, &byte);
        out.append(byte);
    }
    return out;
}

QString fromOem(const QByteArray& bytes) {
    return oemTable().decode(bytes);
}

QString readTextFile(const QString& path, FileKind kind, TextEncoding* encoding) {
    const QByteArray bytes = readRegularFile(path, kind);
    if (encoding)
        *encoding = detectEncoding(bytes);
    return decodeText(bytes);
}

QString readTextFile(const QString& path, TextEncoding* encoding) {
    return readTextFile(path, FileKind::Design, encoding);
}

void writeTextFile(const QString& path, const QString& text, TextEncoding encoding) {
    ReplaceOptions options;
    // A writable file in a folder that takes no new files is still written.
    options.inPlaceWhenFolderIsClosed = true;
    const QString error = replaceFile(path, encodeText(text, encoding), options);
    if (!error.isEmpty())
        throw FileError(QStringLiteral("Cannot write file \"%1\": %2").arg(path, error).toStdString());
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    // Room for every line at once: a large file is not copied as the list grows.
    qsizetype count = 0;
    forEachLine(text, [&count](QStringView) { ++count; });
    lines.reserve(count);
    forEachLine(text, [&](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QString joinLines(const QStringList& lines) {
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines) {
        text.append(line);
        text.append(QLatin1String("\r\n"));
    }
    return text;
}

qsizetype cutLength(QStringView line, qsizetype max) {
    if (line.size() <= max)
        return line.size();
    return max > 0 && line.at(max - 1).isHighSurrogate() ? max - 1 : max;
}

QString cutLine(QStringView line, qsizetype max) {
    const qsizetype keep = cutLength(line, max);
    if (keep == line.size())
        return line.toString();
    return line.first(keep).toString() + QStringLiteral(" … %1 characters not shown").arg(line.size() - keep);
}

QStringList readLines(const QString& path, FileKind kind, TextEncoding* encoding) {
    return splitLines(readTextFile(path, kind, encoding));
}

QStringList readLines(const QString& path, TextEncoding* encoding) {
    return splitLines(readTextFile(path, encoding));
}

void writeLines(const QString& path, const QStringList& lines, TextEncoding encoding) {
    writeTextFile(path, joinLines(lines), encoding);
}

} // namespace vistrel::platform
