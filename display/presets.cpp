#include "display/presets.h"

#include "display/command_words.h"
#include "common/regtools.h"
#include "platform/registry.h"

#include <QFile>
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

namespace {

// The settings file's bytes; nothing when it cannot be read or is too large
// to be worth keeping.
std::optional<QByteArray> settingsSnapshot() {
    QFile file(platform::Registry::settingsFilePath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4 * 1024 * 1024)
        return std::nullopt;
    return file.readAll();
}

} // namespace

Presets PresetReader::read(TRegTools& reg, const QString& key, const TFontSpec& formFont) {
    const std::optional<QByteArray> before = settingsSnapshot();
    if (m_valid && before && *before == m_snapshot && key == m_key && formFont == m_font)
        return m_presets;
    Presets presets = readPresets(reg, key, formFont);
    // Kept only when the file did not change while it was read (no default
    // written back, no other program writing).
    const std::optional<QByteArray> after = settingsSnapshot();
    m_valid = before && after && *before == *after;
    if (m_valid) {
        m_snapshot = *after;
        m_key = key;
        m_font = formFont;
        m_presets = presets;
    }
    return presets;
}

} // namespace vistrel::display
