/*
 * Reads and writes the designer's settings through TRegTools under DesignerSettingsKey. It reads
 * the seven values a new design starts with, each falling back on NewDesignValues' member
 * initialisers, and reads or writes the "Save Design as unicode" switch as an integer 0 or 1.
 */
#include "designer/core/new_design_settings.h"

#include "common/regtools.h"

namespace vistrel::designer {

NewDesignValues readNewDesignDefaults(TRegTools& reg) {
    const QString key = QString::fromLatin1(DesignerSettingsKey);
    // A default-built value supplies every fallback, so the defaults are stated only in the
    // struct.
    const NewDesignValues d;
    NewDesignValues v;
    v.x = reg.ReadInteger(key, QStringLiteral("Default new X"), d.x);
    v.y = reg.ReadInteger(key, QStringLiteral("Default new Y"), d.y);
    v.width = reg.ReadInteger(key, QStringLiteral("Default new Width"), d.width);
    v.height = reg.ReadInteger(key, QStringLiteral("Default new Height"), d.height);
    v.backgroundColor = reg.ReadInteger(key, QStringLiteral("Default new Background Color"), d.backgroundColor);
    v.transparentColor = reg.ReadInteger(key, QStringLiteral("Default new Transparent Color"), d.transparentColor);
    // Kept as an integer: any nonzero reads as on, and a missing value reads as off.
    v.transparency = reg.ReadInteger(key, QStringLiteral("Default new Transparency"), 0) != 0;
    return v;
}

bool readSaveAsUnicode(TRegTools& reg) {
    // Reading and writing use the same value name, and a missing value reads as off.
    return reg.ReadInteger(QString::fromLatin1(DesignerSettingsKey), QStringLiteral("Save Design as unicode"), 0) != 0;
}

void writeSaveAsUnicode(TRegTools& reg, bool on) {
    reg.WriteInteger(QString::fromLatin1(DesignerSettingsKey), QStringLiteral("Save Design as unicode"), on ? 1 : 0);
}

} // namespace vistrel::designer
