#include "platform/font_preference.h"

#include <fontconfig/fontconfig.h>

namespace vistrel::platform {

QStringList preferredFontFamilies(const QString& family) {
    QStringList families;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return families;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    // The same steps as a match: the configured substitutes, then defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Untrimmed: every installed font, also those that add no characters.
    if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* value = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &value) != FcResultMatch)
                continue;
            const QString found = QString::fromUtf8(reinterpret_cast<const char*>(value));
            if (!families.contains(found))
                families << found;
        }
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    return families;
}

} // namespace vistrel::platform
