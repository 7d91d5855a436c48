/*
 * Builds "Label n <property> <value>" command texts. The heads of labels 0 to LabelCount - 1 come
 * from a table filled once, by the lambda on the first call to heads(). Any other label number has
 * its head formatted again on every call.
 */
#include "console/core/label_command.h"

#include <algorithm>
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
    const QString built = isLabelIndex(label) ? QString() : labelHead(label);
    // Points into the table for a label in range, else at built, which lives until the function
    // returns.
    const QString& head = isLabelIndex(label) ? heads()[size_t(label)] : built;
    // One allocation, filled in place: the foul labels build hundreds of
    // these on every count-down step.
    QString command(head.size() + property.size() + 1 + value.size(), Qt::Uninitialized);
    // The size above is exact, so the writes below end on the last character: label 3, "Text",
    // "12" gives 8 + 4 + 1 + 2 = 15 characters, "Label 3 Text 12".
    QChar* out = command.data();
    const auto put = [&out](QStringView part) {
        std::copy(part.begin(), part.end(), out);
        out += part.size();
    };
    put(head);
    put(property);
    *out++ = u' ';
    put(value);
    return command;
}

} // namespace vistrel::console
