/*
 * Reads and writes registry-export text. decode picks the encoding from a byte-order mark, then
 * from a pattern of NUL bytes, then tries UTF-8 and falls back to Windows-1252; encode always
 * writes UTF-8. The line helpers turn section lines into path parts and value lines into a name
 * and a QVariant (dword as qint32, hex data as its own text in a QByteArray, string as QString),
 * and turn both back into line text. parse reads through Document, so its duplicate and spelling
 * rules apply. format writes a fresh file from a settings map, with sections in sectionLess order
 * and values sorted by name.
 */
#include "platform/registry_format.h"

#include "platform/registry_document.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace vistrel::platform::regformat {

namespace {

const char* const Header = "Windows Registry Editor Version 5.00";
const char* const LineBreak = "\r\n";

// Counts NUL bytes at even and odd offsets of the first bytes.
std::optional<QStringDecoder::Encoding> utf16WithoutMark(const QByteArray& bytes) {
    // Only the first 64 KiB are sampled, in whole byte pairs, so an odd last byte is ignored;
    // fewer than two pairs give no guess.
    const qsizetype pairs = std::min<qsizetype>(bytes.size(), 64 * 1024) / 2;
    if (pairs < 2)
        return std::nullopt;
    qsizetype evenNuls = 0;
    qsizetype oddNuls = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        evenNuls += bytes[2 * i] == 0 ? 1 : 0;
        oddNuls += bytes[2 * i + 1] == 0 ? 1 : 0;
    }
    // Registry text is mostly ASCII: one byte of each pair is NUL, the other
    // almost never is. A file of NULs only is no text at all.
    if (oddNuls * 4 >= pairs * 3 && evenNuls * 8 <= pairs)
        return QStringDecoder::Utf16LE;
    if (evenNuls * 4 >= pairs * 3 && oddNuls * 8 <= pairs)
        return QStringDecoder::Utf16BE;
    return std::nullopt;
}

// The byte-order mark, when there is one, is taken off before: a second one
// is text.
DecodedText decodeWith(QStringDecoder::Encoding encoding, const QByteArray& bytes) {
    // With this flag a leading U+FEFF stays in the text as a character; encode later sees it and
    // writes a mark in front of it.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::ConvertInitialBom);
    DecodedText out;
    out.text = decoder.decode(bytes);
    const bool utf16 = encoding != QStringDecoder::Utf8;
    // An odd byte count leaves half a UTF-16 unit, so the text is not lossless even when the
    // decoder reports no error.
    out.lossless = !decoder.hasError() && !(utf16 && bytes.size() % 2 != 0);
    // UTF-16 is taken over as it is: a surrogate without its other half is
    // no character, and no UTF-8 could hold it.
    for (qsizetype i = 0; utf16 && i < out.text.size(); ++i) {
        const QChar c = out.text[i];
        // A valid pair is stepped over whole, so its low half is never taken for a lone surrogate.
        if (c.isHighSurrogate() && i + 1 < out.text.size() && out.text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            out.text[i] = QChar::ReplacementCharacter;
            out.lossless = false;
        }
    }
    return out;
}

// A quoted name or string starting at pos (on the opening quote). Escapes:
// \\ \" \n \r; any other backslash is kept as written. False when the text
// is not closed on this line.
bool readQuoted(const QString& line, qsizetype& pos, QString& out) {
    // On success pos ends just past the closing quote. A backslash at the very end of the line is
    // kept as written, and the text then counts as unclosed.
    if (pos >= line.size() || line[pos] != u'"')
        return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        const QChar c = line[pos++];
        if (c == u'"')
            return true;
        if (c == u'\\' && pos < line.size()) {
            const QChar next = line[pos++];
            if (next == u'\\' || next == u'"')
                out += next;
            else if (next == u'n')
                out += u'\n';
            else if (next == u'r')
                out += u'\r';
            else {
                // An unknown escape keeps both characters: a\tb reads as the four characters a, \,
                // t, b.
                out += c;
                out += next;
            }
            continue;
        }
        out += c;
    }
    return false;
}

// Writes the same four escapes that readQuoted reads.
QString quoted(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        if (c == u'\\')
            out += u"\\\\";
        else if (c == u'"')
            out += u"\\\"";
        else if (c == u'\n')
            out += u"\\n";
        else if (c == u'\r')
            out += u"\\r";
        else
            out += c;
    }
    out += u'"';
    return out;
}

bool onlyBlanks(const QString& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i)
        if (!text[i].isSpace())
            return false;
    return true;
}

std::optional<QVariant> parseDword(const QString& digits) {
    const QString d = digits.trimmed();
    if (d.isEmpty() || d.size() > 8)
        return std::nullopt;
    bool ok = false;
    // Up to eight hex digits are read into 32 bits and stored as a signed int, so ffffffff becomes
    // -1.
    const quint32 value = d.toUInt(&ok, 16);
    // toUInt accepts a "0x" prefix and a sign; the format has neither.
    if (!ok || d.contains(u'x', Qt::CaseInsensitive) || d.startsWith(u'+') || d.startsWith(u'-'))
        return std::nullopt;
    return QVariant(static_cast<qint32>(value));
}

bool isHexData(const QString& data) {
    // Runs after whitespace is removed. It accepts an empty list and a trailing comma: "hex:" and
    // "hex(7):41,00," both match.
    static const QRegularExpression pattern(
        QStringLiteral("^hex(\\([0-9a-f]{1,8}\\))?:([0-9a-f]{2}(,[0-9a-f]{2})*)?,?$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(data).hasMatch();
}

QString dataText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
        // Written as eight zero-padded lowercase digits through quint32: -1 gives dword:ffffffff
        // and 10 gives dword:0000000a.
        return QStringLiteral("dword:%1").arg(static_cast<quint32>(value.toInt()), 8, 16, QLatin1Char('0'));
    case QMetaType::QByteArray:
        // The hex text read from the file, with its whitespace removed, is written back as is, so
        // data that once went over several lines comes out as one line.
        return QString::fromUtf8(value.toByteArray());
    default:
        return quoted(value.toString());
    }
}

// Reads the name of a value line ("name" or @) and the '=' after it; the
// position where its data starts.
std::optional<qsizetype> dataStart(const QString& line, QString& name) {
    qsizetype pos = 0;
    name.clear();
    // @ stands for the unnamed value, whose name stays empty. The returned position may be the end
    // of the line, which means the data is empty.
    if (line.startsWith(u'@'))
        pos = 1;
    else if (!readQuoted(line, pos, name))
        return std::nullopt;
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    if (pos >= line.size() || line[pos] != u'=')
        return std::nullopt;
    ++pos;
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    return pos;
}

} // namespace

QString encodeName(const QString& name) {
    // The empty name becomes a lone %, which cannot clash with a real %, because that is written
    // as %25. Example: a/b% becomes a%2Fb%25.
    if (name.isEmpty())
        return QStringLiteral("%");
    if (!name.contains(u'%') && !name.contains(u'/'))
        return name;
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'%')
            out += u"%25";
        else if (c == u'/')
            out += u"%2F";
        else
            out += c;
    }
    return out;
}

QString decodeName(const QString& encoded) {
    if (encoded == u"%")
        return QString();
    QString out;
    out.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const QStringView rest = QStringView(encoded).mid(i);
        // %2F is matched in either case. Any other percent text stays as written, so %41 remains
        // %41.
        if (rest.startsWith(u"%25")) {
            out += u'%';
            i += 2;
        } else if (rest.startsWith(u"%2F", Qt::CaseInsensitive)) {
            out += u'/';
            i += 2;
        } else {
            out += encoded[i];
        }
    }
    return out;
}

DecodedText decode(const QByteArray& bytes) {
    // The mark is checked first: UTF-8 (three bytes), then UTF-16 LE and BE (two bytes). Each is
    // cut off before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringDecoder::Utf8, bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWith(QStringDecoder::Utf16LE, bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWith(QStringDecoder::Utf16BE, bytes.mid(2));
    if (const auto utf16 = utf16WithoutMark(bytes))
        return decodeWith(*utf16, bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {text, true};
    // Every byte has a meaning in Windows-1252 (the five it leaves undefined
    // become control characters), so this reads everything.
    QStringDecoder ansi("windows-1252");
    // Both fallbacks report the text as lossless, because every byte maps to some character.
    if (ansi.isValid())
        return {ansi.decode(bytes), true};
    return {QString::fromLatin1(bytes), true};
}

QByteArray encode(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // A U+FEFF at the start would be taken as a mark and lost on the next read, and NUL-heavy text
    // could be guessed as UTF-16. A UTF-8 mark in front prevents both.
    if (text.startsWith(QChar(0xFEFF)) || utf16WithoutMark(bytes))
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

std::optional<QStringList> sectionLine(const QString& line) {
    // A line starting with [- deletes a key and is not a section. Empty parts are skipped, so []
    // and [\] give nothing.
    if (!line.startsWith(u'[') || !line.endsWith(u']') || line.startsWith(u"[-"))
        return std::nullopt;
    const QStringList parts = line.mid(1, line.size() - 2).split(u'\\', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    return parts;
}

QString sectionLineText(const QStringList& parts) {
    // A first part starting with - gets a leading backslash, so the line does not read as a
    // deletion; sectionLine drops that empty part again. Example: -x, y becomes [\-x\y].
    const bool deletionLike = !parts.isEmpty() && parts.first().startsWith(u'-');
    return (deletionLike ? QStringLiteral("[\\") : QStringLiteral("[")) + parts.join(u'\\') + u']';
}

std::optional<ValueLine> valueLine(const QString& line) {
    ValueLine out;
    const auto start = dataStart(line, out.name);
    if (!start)
        return std::nullopt;
    qsizetype pos = *start;

    if (pos < line.size() && line[pos] == u'"') {
        QString text;
        // A closed string must be followed by nothing but blanks. Otherwise the line is not
        // understood and stays untouched.
        if (!readQuoted(line, pos, text) || !onlyBlanks(line, pos))
            return std::nullopt;
        out.value = text;
        return out;
    }
    QString data = line.mid(pos);
    if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const auto number = parseDword(data.mid(6));
        if (!number)
            return std::nullopt;
        out.value = *number;
        return out;
    }
    if (data.startsWith(u"hex", Qt::CaseInsensitive)) {
        // Document joins the lines that continue; removing whitespace here lets spaces around
        // commas pass the pattern.
        data.remove(QRegularExpression(QStringLiteral("\\s")));
        if (!isHexData(data))
            return std::nullopt;
        out.value = data.toUtf8();
        return out;
    }
    return std::nullopt;
}

std::optional<QString> valueName(const QString& line) {
    QString name;
    if (!dataStart(line, name))
        return std::nullopt;
    return name;
}

bool continuesOnNextLine(const QString& line) {
    // Only a hex value ends a line with a backslash to continue. A string or dword ending in a
    // backslash does not.
    if (!line.endsWith(u'\\'))
        return false;
    QString name;
    const auto data = dataStart(line, name);
    return data && QStringView(line).mid(*data).startsWith(u"hex", Qt::CaseInsensitive);
}

QString valueLineText(const QString& name, const QVariant& value) {
    return (name.isEmpty() ? QStringLiteral("@") : quoted(name)) + u'=' + dataText(value);
}

QString headerLine() {
    return QString::fromLatin1(Header);
}

int compareNames(const QString& a, const QString& b) {
    // Case-insensitive first, with case as a tie-break, so A and a still get a fixed order.
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded : QString::compare(a, b, Qt::CaseSensitive);
}

bool sectionLess(const QStringList& a, const QStringList& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (const int c = compareNames(a[i], b[i]); c != 0)
            return c < 0;
    // On a shared prefix the shorter path sorts first: [a] comes before [a\b].
    return a.size() < b.size();
}

SettingsMap parse(const QByteArray& bytes) {
    return Document(bytes).values();
}

namespace {

struct Entry {
    QString name;
    QVariant value;
};

struct SectionOrder {
    bool operator()(const QStringList& a, const QStringList& b) const { return sectionLess(a, b); }
};

} // namespace

QByteArray format(const SettingsMap& map) {
    std::map<QStringList, std::vector<Entry>, SectionOrder> sections;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        QStringList parts = it.key().split(u'/');
        // The last part is the value name and the rest is the section path; each part is
        // percent-decoded.
        if (parts.size() < 2)
            continue; // a value outside any key cannot be written
        const QString name = decodeName(parts.takeLast());
        for (QString& part : parts)
            part = decodeName(part);
        // SectionOrder breaks ties on case, so paths that differ only in letter case become
        // separate sections here.
        sections[parts].push_back({name, it.value()});
    }

    // A header, a blank line, then each section with its sorted values and a blank line after it,
    // all with CR LF breaks.
    QString text = headerLine() + QLatin1String(LineBreak) + QLatin1String(LineBreak);
    for (auto& [path, entries] : sections) {
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return compareNames(a.name, b.name) < 0; });
        text += sectionLineText(path) + QLatin1String(LineBreak);
        for (const Entry& entry : entries)
            text += valueLineText(entry.name, entry.value) + QLatin1String(LineBreak);
        text += QLatin1String(LineBreak);
    }
    return encode(text);
}

} // namespace vistrel::platform::regformat
