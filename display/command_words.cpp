/*
 * Parsers and clamps for display command lines. Words are found by scanning for blanks in
 * QStringView slices, without building new texts. Numbers go through the platform integer parser
 * with 0 as the fallback, and sizes, positions and font points are clamped in 64-bit before they
 * are narrowed to int. Paths go to the platform resolver unless they hold a colon or a NUL, and
 * result codes map to fixed texts.
 */
#include "display/command_words.h"

#include "display/vcl_types.h"
#include "platform/numbers.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace vistrel::display {

bool namesProgramWindow(QStringView line) {
    const QStringView object = commandWord(line, 1);
    // Example: "Client Visible 0" names the program window; "Client Color 5" and "Label1 Visible
    // 1" do not.
    return object == u"Application" || (object == u"Client" && commandWord(line, 2) == u"Visible");
}

QStringView commandWord(QStringView line, int n) {
    // Example: in "Label1  Text", word 2 is empty (two blanks) and word 3 is "Text"; in "A B",
    // word 5 is "B", because removal stops when no blank is left.
    for (int i = 1; i < n; ++i) {
        const qsizetype blank = line.indexOf(u' ');
        if (blank < 0)
            break; // nothing left to remove: the last word repeats
        line = line.mid(blank + 1);
    }
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? line : line.left(blank);
}

QString GetWord(const QString& line, int n) {
    return commandWord(line, n).toString();
}

QStringView restOfLine(QStringView line, QStringView property) {
    // Search for the word followed by one blank without building a new text.
    const qsizetype len = property.size();
    qsizetype from = 0;
    while (true) {
        // Example: in "Label1 TextColor 5 Text hi", "Text" first matches inside "TextColor", where
        // a 'C' follows, so the search resumes one character later and the next match gives "hi".
        const qsizetype at = line.indexOf(property, from);
        if (at < 0 || at + len >= line.size())
            return {};
        if (line[at + len] == u' ')
            return line.mid(at + len + 1);
        from = at + 1;
    }
}

qint32 integerValue(QStringView word) {
    return platform::parseInt(word).value_or(0);
}

bool switchValue(QStringView word) {
    return integerValue(word) != 0;
}

int clampSize(qint64 value) {
    // The clamp is done in qint64, so an out-of-range value is bounded before the cast; -5 gives
    // 0.
    return int(std::clamp<qint64>(value, 0, MaxControlSize));
}

int clampPosition(qint64 value) {
    // Positions may lie up to four times the largest size from the origin, in either direction.
    constexpr qint64 limit = qint64(MaxControlSize) * 4;
    return int(std::clamp<qint64>(value, -limit, limit));
}

int clampFontPoints(qint64 points) {
    // pixels = round(points * 96 / 72); 3000 pt is 4000 px, -4000 is 4000 px.
    constexpr qint64 maxPoints = qint64(MaxFontPixelSize) * 72 / 96;
    return int(std::clamp<qint64>(points, -qint64(MaxFontPixelSize), maxPoints));
}

QString resolveCommandPath(const QString& path) {
    // A NUL character cannot be part of a file name: such a path is not found.
    if (path.contains(u':') || path.contains(QChar(0)))
        return path;
    return platform::resolvePath(path);
}

bool fileExists(const QString& path) {
    // Empty paths and paths containing a NUL get false before the file system is asked.
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    return QFileInfo(path).isFile();
}

QString GetResultText(int code) {
    // Codes outside 0..17, negative ones included, fall to the default text.
    switch (code) {
    case 0:
        return QStringLiteral("Ok, no Error");
    case 1:
        return QStringLiteral("Wrong Client Command");
    case 2:
        return QStringLiteral("Wrong Alignment Command");
    case 3:
        return QStringLiteral("Wrong Label Command");
    case 4:
        return QStringLiteral("Wrong Label Command: Seetings ignored by Client");
    case 5:
        return QStringLiteral("Wrong Label Parmeter");
    case 6:
        return QStringLiteral("Wrong Shape Command");
    case 7:
        return QStringLiteral("Wrong Shape Parmeter");
    case 8:
        return QStringLiteral("Wrong Image Command");
    case 9:
        return QStringLiteral("Wrong Image Parmeter");
    case 10:
        return QStringLiteral("Wrong Video Command");
    case 11:
        return QStringLiteral("Wrong Webpage Command");
    case 12:
        return QStringLiteral("Wrong Application Command");
    case 13:
        return QStringLiteral("Wrong Application Window State Command");
    case 14:
        return QStringLiteral("Could not load file. wrong format?");
    case 15:
        return QStringLiteral("File not found");
    case 16:
        return QStringLiteral("Wrong Line Command");
    case 17:
        return QStringLiteral("Command Error: Unknown Object");
    default:
        return QStringLiteral("Unknown Error");
    }
}

} // namespace vistrel::display
