#include "platform/font_preference.h"

#include <fontconfig/fontconfig.h>

namespace vistrel::platform {

namespace {

// Adds each font's value of the string property to `values`, once each, in
// the order of the set.
void addDistinct(const FcFontSet* fonts, const char* property, QStringList& values) {
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(fonts->fonts[i], property, 0, &value) != FcResultMatch)
            continue;
        const QString found = QString::fromUtf8(reinterpret_cast<const char*>(value));
        if (!values.contains(found))
            values << found;
    }
}

} // namespace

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
        addDistinct(fonts, FC_FAMILY, families);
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
            addDistinct(fonts, FC_FOUNDRY, foundries);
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
