#pragma once
// The order in which the system's font matching (fontconfig) prefers the
// installed font families.

#include <QString>
#include <QStringList>

namespace vistrel::platform {

// The installed font families, each once, in the order fontconfig prefers
// them for a font of the given family: the family itself first when it is
// installed, then its substitutes and fallbacks (for a generic name such as
// "monospace", the families configured for it), then every other family.
QStringList preferredFontFamilies(const QString& family);

} // namespace vistrel::platform
