#pragma once
// Language files, the work-directory dialog's texts and line comparisons for
// the tests.

#include "common/choose_work_dir_form.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>

namespace vistrel::test {

// Line k holds prefix + k.
inline QStringList markerLines(int count, const QString& prefix = QStringLiteral("L")) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << prefix + QString::number(i);
    return lines;
}

// Writes count lines prefix + "0", prefix + "1", ... each ending in CR LF.
inline QString writeNumberedLines(const QString& path, int count, const QString& prefix = QStringLiteral("Line ")) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += (prefix + QString::number(i)).toUtf8() + "\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The 21 texts of the work-directory dialog in the order a language block
// fills them.
inline QStringList workDirDialogTexts(const TChooseWorkDirForm& f) {
    QStringList texts = {f.toolTip(),   f.windowTitle(),  f.WorkDirL->text(),       f.WorkDirL->toolTip(),
                         f.OkB->text(), f.OkB->toolTip(), f.ChangeWDAppGB->title(), f.ChangeWDAppGB->toolTip()};
    for (const QAbstractButton* rb :
         {static_cast<QAbstractButton*>(f.ControlRB), static_cast<QAbstractButton*>(f.DesignerRB),
          static_cast<QAbstractButton*>(f.ClientRB), static_cast<QAbstractButton*>(f.AllAppRB)})
        texts << rb->text() << rb->toolTip();
    texts << f.WorkDirE->toolTip();
    texts << f.Search->text() << f.Search->toolTip() << f.Cancel->text() << f.Cancel->toolTip();
    return texts;
}

// The texts the dialog is built with.
inline QStringList englishWorkDirDialogTexts() {
    const QString app = QStringLiteral("Please choose Application to change Work Directory");
    return {QString(),
            QStringLiteral("Choose Work Directory"),
            QStringLiteral("Work directory:"),
            QString(),
            QStringLiteral("Ok"),
            QStringLiteral("Set Work Directory"),
            QStringLiteral("Choose Application"),
            app,
            QStringLiteral("Control"),
            app,
            QStringLiteral("Designer"),
            app,
            QStringLiteral("Client"),
            app,
            QStringLiteral("All Applications"),
            app,
            QString(),
            QStringLiteral("Search"),
            QStringLiteral("Search for Work directory"),
            QStringLiteral("Cancel"),
            QStringLiteral("Do not set Work Directory")};
}

// prefix + first ... prefix + (first + 20): what a numbered file's block gives.
inline QStringList numberedTexts(int first, const QString& prefix = QStringLiteral("Line ")) {
    QStringList texts;
    for (int i = first; i < first + 21; ++i)
        texts << prefix + QString::number(i);
    return texts;
}

// Empty when the lines agree; otherwise the first differing lines, each
// shortened so that long lines stay readable.
inline QStringList lineDifferences(const QStringList& actual, const QStringList& expected) {
    QStringList differences;
    if (actual.size() != expected.size())
        differences << QStringLiteral("%1 lines where %2 are due").arg(actual.size()).arg(expected.size());
    const auto shortened = [](const QString& s) {
        return s.size() > 40 ? s.left(30) + QStringLiteral("...(%1 characters)").arg(s.size()) : s;
    };
    for (qsizetype i = 0; i < qMin(actual.size(), expected.size()) && differences.size() < 8; ++i)
        if (actual[i] != expected[i])
            differences << QStringLiteral("line %1: \"%2\" where \"%3\" is due")
                               .arg(i)
                               .arg(shortened(actual[i]), shortened(expected[i]));
    return differences;
}

} // namespace vistrel::test
