#include "designer/core/object_dialog_lists.h"

#include "platform/numbers.h"

#include <QLocale>
#include <algorithm>

namespace vistrel::designer {

QStringList imageContentItems() {
    return {QStringLiteral("Static content"), QStringLiteral("Nation")};
}

QStringList imagePositionItems() {
    return {QStringLiteral("Place"),     QStringLiteral("Current"),   QStringLiteral("Current+1"),
            QStringLiteral("Current+2"), QStringLiteral("Current+3"), QStringLiteral("Competitor List")};
}

QStringList brushStyleItems() {
    return {QStringLiteral("Solid"),
            QStringLiteral("Clear"),
            QStringLiteral("Horizontal"),
            QStringLiteral("Vertical"),
            QStringLiteral("Falling Diagonal"),
            QStringLiteral("Rising Diagonal"),
            QStringLiteral("Cross"),
            QStringLiteral("Diagonal Cross")};
}

QStringList penModeItems() {
    return {QStringLiteral("Black"),         QStringLiteral("White"),        QStringLiteral("Nop"),
            QStringLiteral("Not"),           QStringLiteral("Copy"),         QStringLiteral("Not Copy"),
            QStringLiteral("Merge Pen Not"), QStringLiteral("Mask Pen Not"), QStringLiteral("Merge Not Pen"),
            QStringLiteral("Mask Not Pen"),  QStringLiteral("Merge"),        QStringLiteral("Not Merge"),
            QStringLiteral("Mask"),          QStringLiteral("Not Mask"),     QStringLiteral("Xor"),
            QStringLiteral("Not Xor")};
}

QStringList penStyleItems() {
    return {QStringLiteral("Solid"),       QStringLiteral("Dash"),         QStringLiteral("Dot"),
            QStringLiteral("Dash Dot"),    QStringLiteral("Dash Dot Dot"), QStringLiteral("Clear"),
            QStringLiteral("Inside Frame")};
}

QStringList shapeTypeItems() {
    return {QStringLiteral("Rectangle"),    QStringLiteral("Square"),  QStringLiteral("Round Rectangle"),
            QStringLiteral("Round Square"), QStringLiteral("Ellipse"), QStringLiteral("Circle")};
}

int listNumber(int selectedIndex, int stored) {
    return selectedIndex >= 0 ? selectedIndex : stored;
}

int upDownPosition(const QString& text, int min, int max) {
    QString digits = text;
    digits.remove(QLocale().groupSeparator());
    const std::optional<qint64> value = platform::parseInt64(digits);
    return int(std::clamp<qint64>(value.value_or(0), min, std::max(min, max)));
}

} // namespace vistrel::designer
