#include "console/core/label_command.h"

#include <array>

namespace vistrel::console {

namespace {

const std::array<QString, LabelCount>& heads() {
    static const std::array<QString, LabelCount> table = [] {
        std::array<QString, LabelCount> t;
        for (int i = 0; i < LabelCount; ++i)
            t[size_t(i)] = QStringLiteral("Label %1 ").arg(i);
        return t;
    }();
    return table;
}

} // namespace

QString labelHead(int label) {
    if (isLabelIndex(label))
        return heads()[size_t(label)];
    return QStringLiteral("Label %1 ").arg(label);
}

QString labelCommand(int label, QStringView property, QStringView value) {
    const QString head = labelHead(label);
    QString command;
    command.reserve(head.size() + property.size() + 1 + value.size());
    command += head;
    command += property;
    command += u' ';
    command += value;
    return command;
}

} // namespace vistrel::console
