#include "designer/core/font_dialog_face.h"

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

// True when the family has a regular, a bold, an italic and a bold italic
// face among its styles, as the dialog gives them back (oblique counting as
// italic).
bool offersEveryStyle(const QString& family) {
    bool faces[2][2] = {};
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, style, 12);
        faces[face.bold() ? 1 : 0][face.italic() ? 1 : 0] = true;
    }
    return faces[0][0] && faces[0][1] && faces[1][0] && faces[1][1];
}

bool fitsAsStandIn(const QString& family, bool fixedPitchOnly) {
    return !family.isEmpty() && QFontDatabase::hasFamily(family) && offersEveryStyle(family) &&
           (!fixedPitchOnly || QFontDatabase::isFixedPitch(family));
}

} // namespace

QString fontDialogFamily(const QString& family, bool fixedPitchOnly) {
    if (QFontDatabase::hasFamily(family))
        return family;
    const QString drawnWith = QFontInfo(QFont(family)).family();
    const QFont system =
        QFontDatabase::systemFont(fixedPitchOnly ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
    QStringList candidates = {drawnWith, QFontInfo(system).family()};
    // A fixed-pitch dialog lists fixed-pitch families only: when neither of
    // them will do, the first of those the system prefers for its fixed font.
    if (fixedPitchOnly)
        candidates += platform::preferredFontFamilies(system.family());
    for (const QString& candidate : candidates)
        if (fitsAsStandIn(candidate, fixedPitchOnly))
            return candidate;
    // Nothing installed offers every style: the family it is drawn with, or
    // for a fixed-pitch dialog the first fixed-pitch one of the candidates.
    if (fixedPitchOnly)
        for (const QString& candidate : candidates)
            if (!candidate.isEmpty() && QFontDatabase::hasFamily(candidate) && QFontDatabase::isFixedPitch(candidate))
                return candidate;
    return drawnWith.isEmpty() ? family : drawnWith;
}

} // namespace vistrel::designer
