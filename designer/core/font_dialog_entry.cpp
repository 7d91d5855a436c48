/*
 * Maps font families to the font dialog's family-list entries, which may carry a " [foundry]" tag.
 * splitFoundryTag parses a tag, and fontDialogEntryFamily accepts it only when
 * platform::fontFoundries lists that foundry for the family. fontDialogEntry looks for the
 * family's plain name first; otherwise it collects the family's tagged entries and picks one,
 * preferring the entry font matching draws with and then one with every style.
 */
#include "designer/core/font_dialog_entry.h"

#include "platform/font_preference.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace vistrel::designer {

std::optional<FoundryTag> splitFoundryTag(const QString& entry) {
    if (!entry.endsWith(QLatin1Char(']')))
        return std::nullopt;
    // The last " [" is used, and open <= 0 rejects an empty family. Example: "Nimbus Sans [urw]"
    // (17 chars) gives open 11 and foundry mid(13, 3) = "urw".
    const qsizetype open = entry.lastIndexOf(QLatin1String(" ["));
    if (open <= 0)
        return std::nullopt;
    const QString foundry = entry.mid(open + 2, entry.size() - open - 3);
    if (foundry.isEmpty() || foundry.contains(QLatin1Char('[')) || foundry.contains(QLatin1Char(']')))
        return std::nullopt;
    return FoundryTag{entry.left(open), foundry};
}

QString fontDialogEntryFamily(const QString& entry) {
    const std::optional<FoundryTag> tag = splitFoundryTag(entry);
    if (!tag)
        return entry;
    for (const QString& foundry : platform::fontFoundries(tag->family))
        if (foundry.compare(tag->foundry, Qt::CaseInsensitive) == 0)
            return tag->family;
    return entry;
}

bool fontDialogOffersEveryStyle(const QString& entry) {
    bool faces[2][2] = {};
    for (const QString& style : QFontDatabase::styles(entry)) {
        const QFont face = QFontDatabase::font(entry, style, 12);
        // Styles that resolve to the same bold/italic combination fill the same cell, so only
        // coverage of the four cells matters.
        faces[face.bold() ? 1 : 0][face.italic() ? 1 : 0] = true;
    }
    return faces[0][0] && faces[0][1] && faces[1][0] && faces[1][1];
}

QString fontDialogEntry(const QString& family) {
    if (family.isEmpty())
        return {};
    const QStringList listed = QFontDatabase::families();
    if (listed.contains(family, Qt::CaseInsensitive))
        return family;
    QStringList entries; // the family's entries by foundry
    for (const QString& entry : listed) {
        const std::optional<FoundryTag> tag = splitFoundryTag(entry);
        // The third test drops entries whose bracketed part is not a foundry of this family.
        if (tag && tag->family.compare(family, Qt::CaseInsensitive) == 0 && fontDialogEntryFamily(entry) != entry)
            entries << entry;
    }
    if (entries.isEmpty())
        return QFontDatabase::hasFamily(family) ? family : QString();
    // The font matching names the entry it draws the family with.
    const QString drawnWith = QFontInfo(QFont(family)).family();
    // Moving the drawn-with entry to the front lets it win when it, too, offers every style.
    if (entries.removeAll(drawnWith) > 0)
        entries.prepend(drawnWith);
    for (const QString& entry : entries)
        if (fontDialogOffersEveryStyle(entry))
            return entry;
    // No entry offers every style: the first one, which is the drawn-with entry when it was
    // listed.
    return entries.first();
}

} // namespace vistrel::designer
