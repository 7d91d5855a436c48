#pragma once
// What the tests that start VXQDesigner as a process look for: its
// settings keys and its window's title.

#include <QByteArray>
#include <QString>

namespace vistrel::test::designer {

inline const QString kSettings = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Settings");
inline const QString kFiles = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Files");
inline const QByteArray kTitle = QByteArrayLiteral("Vistrel Designer  V" VISTREL_VERSION);

} // namespace vistrel::test::designer
