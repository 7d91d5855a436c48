#include "console/language_check.h"

#include <QHash>
#include <QWidget>

namespace vistrel::console {

QStringList languageRowProblems(const LanguageBlock& block, int firstRowLine) {
    QStringList problems;
    int expected = firstRowLine;
    QHash<QString, Vcl> classes;
    for (const LanguageRow& row : block.rows) {
        const QString name = QString::fromLatin1(row.component);
        if (takesLine(row.entry)) {
            if (row.line != expected)
                problems << QStringLiteral("%1 %2: line %3 where line %4 is due")
                                .arg(name, QString::fromLatin1(entryName(row.entry)))
                                .arg(row.line)
                                .arg(expected);
            expected = row.line + 1;
            if (row.text == nullptr)
                problems << QStringLiteral("line %1 has no built-in text").arg(row.line);
        } else if (row.line != -1) {
            problems << QStringLiteral("%1 %2 takes no line but names line %3")
                            .arg(name, QString::fromLatin1(entryName(row.entry)))
                            .arg(row.line);
        }
        const auto known = classes.constFind(name);
        if (known == classes.constEnd())
            classes.insert(name, row.vcl);
        else if (*known != row.vcl)
            problems << name + QStringLiteral(" appears with two classes");
    }
    if (expected != block.needs)
        problems
            << QStringLiteral("the rows end before line %1, the block before line %2").arg(expected).arg(block.needs);
    return problems;
}

QStringList missingComponents(const LanguageBlock& block, const FormComponents& components) {
    QStringList problems;
    for (const LanguageRow& row : block.rows) {
        const QString name = QString::fromLatin1(row.component);
        const bool isDialog =
            row.vcl == Vcl::OpenDialog || row.vcl == Vcl::SaveDialog || row.vcl == Vcl::OpenPictureDialog;
        bool present = false;
        if (row.vcl == Vcl::Form)
            present = components.object(name) == components.form();
        else if (isDialog)
            present = components.dialog(name) != nullptr && components.vclOf(name) == row.vcl;
        else
            present = matchesVcl(components.object(name), row.vcl) && components.object(name)->objectName() == name;
        if (!present && !problems.contains(name))
            problems << name + QStringLiteral(" is not a ") + QString::fromLatin1(vclClassName(row.vcl)) +
                            QStringLiteral(" of the form");
    }
    return problems;
}

} // namespace vistrel::console
