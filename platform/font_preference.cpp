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

QStringList fontFoundries(const QString& family) {
    QStringList foundries;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FOUNDRY, nullptr);
    if (pattern && objects) {
        const QByteArray name = family.toUtf8();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
        if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < fonts->nfont; ++i) {
                FcChar8* value = nullptr;
                if (FcPatternGetString(fonts->fonts[i], FC_FOUNDRY, 0, &value) != FcResultMatch)
                    continue;
                const QString found = QString::fromUtf8(reinterpret_cast<const char*>(value));
                if (!foundries.contains(found))
                    foundries << found;
            }
            FcFontSetDestroy(fonts);
        }
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return foundries;
}

} // namespace vistrel::platform
