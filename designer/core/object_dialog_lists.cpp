#include "designer/core/object_dialog_lists.h"

#include "platform/numbers.h"

#include <QLocale>
#include <algorithm>

namespace vistrel::designer {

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
