#include "display/presets.h"

#include "display/command_words.h"
#include "common/regtools.h"
#include "platform/registry.h"

#include <optional>

namespace vistrel::display {

Presets readPresets(TRegTools& regTools, const QString& key, const TFontSpec& formFont) {
    // The values missing from the store are written back together.
    TRegReadBatch reg(regTools);
    auto integer = [&](const char* name, int def) { return reg.ReadInteger(key, QString::fromLatin1(name), def); };
    Presets p;
    p.clientColor = integer("Client Color", 0);
    p.clientTransparentColor = integer("Client Transparent Color", 16777215);
    p.clientTransparent = integer("Client Transparent", 0) != 0;
    p.labelAutoSize = integer("Label AutoSize", 1) != 0;
    p.labelFont.name = reg.ReadString(key, QStringLiteral("Label Font Name"), formFont.name);
    p.labelFont.charset = integer("Label Font Charset", formFont.charset);
    p.labelFont.color = integer("Label Font Color", formFont.color);
    // A size from the settings file is bounded like one from a command.
    p.labelFont.size = clampFontPoints(integer("Label Font Size", formFont.size));
    p.labelFont.bold = integer("Label Font Bold", 0) != 0;
    p.labelFont.italic = integer("Label Font Italic", 0) != 0;
    p.labelFont.underline = integer("Label Font Underline", 0) != 0;
    p.labelFont.strikeout = integer("Label Font Strikeout", 0) != 0;
    p.labelTransparent = integer("Label Transparent", 0) != 0;
    p.imageAutoSize = integer("Image AutoSize", 0) != 0;
    p.imageStretch = integer("Image Stretch", 1) != 0;
    p.imageTransparent = integer("Image Transparent", 0) != 0;
    reg.WriteMissing();
    return p;
}

Presets PresetReader::read(TRegTools& reg, const QString& key, const TFontSpec& formFont) {
    const std::optional<quint64> before = platform::Registry::contentVersion();
    if (!(m_valid && before && *before == m_version && same(key, formFont))) {
        m_presets = readPresets(reg, key, formFont);
        m_key = key;
        m_font = formFont;
        // Kept only when the store did not change while it was read (no
        // default written back, no other program writing).
        const std::optional<quint64> after = platform::Registry::contentVersion();
        m_valid = before && after && *before == *after;
        m_version = after.value_or(0);
    }
    return m_presets;
}

} // namespace vistrel::display
