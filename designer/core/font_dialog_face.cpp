#include "designer/core/font_dialog_face.h"

#include "designer/core/font_dialog_entry.h"
#include "platform/font_preference.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace vistrel::designer {

display::TFontSpec fontAfterDialog(const display::TFontSpec& given, const FontFace& shown, const FontFace& chosen) {
    display::TFontSpec font = given;
    if (chosen.family.compare(shown.family, Qt::CaseInsensitive) != 0 && !chosen.family.isEmpty())
        font.name = chosen.family;
    if (chosen.size > 0 && chosen.size != shown.size)
        font.size = chosen.size;
    const auto take = [](bool& value, bool shownValue, bool chosenValue) {
        if (chosenValue != shownValue)
            value = chosenValue;
    };
    take(font.bold, shown.bold, chosen.bold);
    take(font.italic, shown.italic, chosen.italic);
    take(font.underline, shown.underline, chosen.underline);
    take(font.strikeout, shown.strikeout, chosen.strikeout);
    return font;
}

namespace {

bool fitsAsStandIn(const QString& entry, bool fixedPitchOnly) {
    return !entry.isEmpty() && fontDialogOffersEveryStyle(entry) &&
           (!fixedPitchOnly || QFontDatabase::isFixedPitch(entry));
}

} // namespace

QString fontDialogFamily(const QString& family, bool fixedPitchOnly) {
    const QString installed = fontDialogEntry(family);
    if (!installed.isEmpty())
        return installed;
    const QString drawnWith = QFontInfo(QFont(family)).family();
    const QFont system =
        QFontDatabase::systemFont(fixedPitchOnly ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
    QStringList candidates = {drawnWith, QFontInfo(system).family()};
    // A fixed-pitch dialog lists fixed-pitch families only: when neither of
    // them will do, the first of those the system prefers for its fixed font.
    if (fixedPitchOnly)
        candidates += platform::preferredFontFamilies(system.family());
    // Each as the dialog lists it.
    for (QString& candidate : candidates)
        candidate = fontDialogEntry(candidate);
    for (const QString& candidate : candidates)
        if (fitsAsStandIn(candidate, fixedPitchOnly))
            return candidate;
    // Nothing installed offers every style: the family it is drawn with, or
    // for a fixed-pitch dialog the first fixed-pitch one of the candidates.
    if (fixedPitchOnly)
        for (const QString& candidate : candidates)
            if (!candidate.isEmpty() && QFontDatabase::isFixedPitch(candidate))
                return candidate;
    if (!candidates.first().isEmpty())
        return candidates.first();
    return drawnWith.isEmpty() ? family : drawnWith;
}

} // namespace vistrel::designer
