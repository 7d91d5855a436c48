#pragma once
// The installed font families as the system's font matching (fontconfig)
// knows them: the order in which it prefers them, and their foundries.

#include <QString>
#include <QStringList>

namespace vistrel::platform {

// The installed font families, each once, in the order fontconfig prefers
// them for a font of the given family: the family itself first when it is
// installed, then its substitutes and fallbacks (for a generic name such as
// "monospace", the families configured for it), then every other family.
QStringList preferredFontFamilies(const QString& family);

// The foundries of the installed fonts of the family (fontconfig's "foundry",
// such as "urw" for Type 1 files and the vendor of OpenType files), each
// once; empty when the family is not installed.
QStringList fontFoundries(const QString& family);

} // namespace vistrel::platform
