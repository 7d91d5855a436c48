#include "platform/registry_format.h"

#include <QHash>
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

QString decodeBytes(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid())
        return ansi.decode(bytes);
    return QString::fromLatin1(bytes);
}

// A quoted name or string starting at pos (on the opening quote). Escapes:
// \\ \" \n \r; any other backslash is kept as written. False when the text
// is not closed on this line.
bool readQuoted(const QString& line, qsizetype& pos, QString& out) {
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
                out += c;
                out += next;
            }
            continue;
        }
        out += c;
    }
    return false;
}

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
    const quint32 value = d.toUInt(&ok, 16);
    // toUInt accepts a "0x" prefix and a sign; the format has neither.
    if (!ok || d.contains(u'x', Qt::CaseInsensitive) || d.startsWith(u'+') || d.startsWith(u'-'))
        return std::nullopt;
    return QVariant(static_cast<qint32>(value));
}

bool isHexData(const QString& data) {
    static const QRegularExpression pattern(
        QStringLiteral("^hex(\\([0-9a-f]{1,8}\\))?:([0-9a-f]{2}(,[0-9a-f]{2})*)?,?$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(data).hasMatch();
}

// Section paths and full keys, merged when they differ only in case.
class KeyCanon {
public:
    QString section(const QStringList& parts) {
        QString folded;
        QString canon;
        for (const QString& part : parts) {
            const QString encoded = encodeName(part);
            folded += u'/' + encoded.toCaseFolded();
            auto it = sections_.constFind(folded);
            if (it == sections_.constEnd())
                it = sections_.insert(folded, canon.isEmpty() ? encoded : canon + u'/' + encoded);
            canon = *it;
        }
        return canon;
    }
    QString value(const QString& section, const QString& name) {
        const QString key = section + u'/' + encodeName(name);
        const QString folded = key.toCaseFolded();
        auto it = values_.constFind(folded);
        if (it == values_.constEnd())
            it = values_.insert(folded, key);
        return *it;
    }

private:
    QHash<QString, QString> sections_;
    QHash<QString, QString> values_;
};

struct Entry {
    QString name;
    QVariant value;
};

int compareNames(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded : QString::compare(a, b, Qt::CaseSensitive);
}

struct SectionLess {
    bool operator()(const QStringList& a, const QStringList& b) const {
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i)
            if (const int c = compareNames(a[i], b[i]); c != 0)
                return c < 0;
        return a.size() < b.size();
    }
};

QString dataText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
        return QStringLiteral("dword:%1").arg(static_cast<quint32>(value.toInt()), 8, 16, QLatin1Char('0'));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return quoted(value.toString());
    }
}

} // namespace

QString encodeName(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("%");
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

QSettings::SettingsMap parse(const QByteArray& bytes) {
    QSettings::SettingsMap map;
    const QStringList lines = decodeBytes(bytes).split(u'\n');
    KeyCanon canon;
    QString section; // empty while outside a usable section

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;

        if (line.startsWith(u'[')) {
            section.clear();
            // "[-...]" deletes a key on import; it holds no values.
            if (!line.endsWith(u']') || line.startsWith(u"[-"))
                continue;
            const QStringList parts = line.mid(1, line.size() - 2).split(u'\\', Qt::SkipEmptyParts);
            if (!parts.isEmpty())
                section = canon.section(parts);
            continue;
        }
        if (section.isEmpty())
            continue;

        QString name;
        qsizetype pos = 0;
        if (line.startsWith(u'@')) {
            pos = 1;
        } else if (!readQuoted(line, pos, name)) {
            continue;
        }
        while (pos < line.size() && line[pos].isSpace())
            ++pos;
        if (pos >= line.size() || line[pos] != u'=')
            continue;
        ++pos;
        while (pos < line.size() && line[pos].isSpace())
            ++pos;

        std::optional<QVariant> value;
        if (pos < line.size() && line[pos] == u'"') {
            QString text;
            if (readQuoted(line, pos, text) && onlyBlanks(line, pos))
                value = text;
        } else {
            QString data = line.mid(pos);
            if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
                value = parseDword(data.mid(6));
            } else if (data.startsWith(u"hex", Qt::CaseInsensitive)) {
                // Long data continues on the next lines after a trailing backslash.
                while (data.endsWith(u'\\') && i + 1 < lines.size()) {
                    data.chop(1);
                    data += lines[++i].trimmed();
                }
                data.remove(QRegularExpression(QStringLiteral("\\s")));
                if (isHexData(data))
                    value = data.toUtf8();
            }
        }
        if (value)
            map.insert(canon.value(section, name), *value);
    }
    return map;
}

QByteArray format(const QSettings::SettingsMap& map) {
    std::map<QStringList, std::vector<Entry>, SectionLess> sections;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        QStringList parts = it.key().split(u'/');
        if (parts.size() < 2)
            continue; // a value outside any key cannot be written
        const QString name = decodeName(parts.takeLast());
        for (QString& part : parts)
            part = decodeName(part);
        sections[parts].push_back({name, it.value()});
    }

    QString text = QString::fromLatin1(Header) + QLatin1String(LineBreak) + QLatin1String(LineBreak);
    for (auto& [path, entries] : sections) {
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return compareNames(a.name, b.name) < 0; });
        text += u'[' + path.join(u'\\') + u']' + QLatin1String(LineBreak);
        for (const Entry& entry : entries) {
            text += entry.name.isEmpty() ? QStringLiteral("@") : quoted(entry.name);
            text += u'=' + dataText(entry.value) + QLatin1String(LineBreak);
        }
        text += QLatin1String(LineBreak);
    }
    return text.toUtf8();
}

bool readDevice(QIODevice& device, QSettings::SettingsMap& map) {
    map = parse(device.readAll());
    return true;
}

bool writeDevice(QIODevice& device, const QSettings::SettingsMap& map) {
    const QByteArray bytes = format(map);
    return device.write(bytes) == bytes.size();
}

} // namespace vistrel::platform::regformat
