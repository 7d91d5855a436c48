/*
 * Runs the open, save and colour dialogs for their components. Each Execute asks the installed
 * answerer when one is set and otherwise shows the Qt dialog. It writes the result back into
 * FileName or Color only on confirmation. There is one answerer per dialog class, held in a
 * function-local static and shared by every instance; setAnswerer swaps it and hands back the
 * previous one.
 */
#include "common/file_dialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

namespace vistrel::common {

namespace {
TFileDialog::Answerer& fileAnswerer() {
    static TFileDialog::Answerer answerer;
    return answerer;
}
TColorDialog::Answerer& colorAnswerer() {
    static TColorDialog::Answerer answerer;
    return answerer;
}
} // namespace

TFileDialog::Answerer TFileDialog::setAnswerer(Answerer answerer) {
    return std::exchange(fileAnswerer(), std::move(answerer));
}

QStringList TFileDialog::qtFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList result;
    // Parts come in description and pattern pairs; a trailing description without patterns is
    // dropped. "Text|*.txt; *.log" gives "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';')) {
            const QString t = p.trimmed();
            if (!t.isEmpty())
                patterns << t;
        }
        result << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return result;
}

bool TFileDialog::Execute(QWidget* parent) {
    std::optional<QString> chosen;
    // An empty std::function tests false, so only an installed answerer replaces the dialog.
    if (const Answerer answerer = fileAnswerer()) {
        chosen = answerer(*this);
    } else {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(m_kind == Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(m_kind == Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilters(qtFilters(Filter));
        QString suffix = DefaultExt;
        // Qt's default suffix takes no leading dot, so ".txt" becomes "txt".
        if (suffix.startsWith(u'.'))
            suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
        // The option is the negation of OverwritePrompt, so the default true keeps Qt's question
        // before overwriting.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
        const QFileInfo current(FileName);
        // An absolute FileName decides the starting folder; InitialDir applies only otherwise.
        if (!FileName.isEmpty() && current.isAbsolute())
            dialog.setDirectory(current.absolutePath());
        else if (!InitialDir.isEmpty())
            dialog.setDirectory(InitialDir);
        if (!FileName.isEmpty())
            dialog.selectFile(current.fileName());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    // On cancel FileName keeps its previous value.
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

TColorDialog::Answerer TColorDialog::setAnswerer(Answerer answerer) {
    return std::exchange(colorAnswerer(), std::move(answerer));
}

bool TColorDialog::Execute(QWidget* parent) {
    std::optional<qint32> chosen;
    if (const Answerer answerer = colorAnswerer()) {
        chosen = answerer();
    } else {
        // Color holds red in the low byte, green in the next and blue in the third: 0x0000FF is
        // pure red, 0xFF0000 pure blue.
        const QColor initial(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
        const QColor c = QColorDialog::getColor(initial, parent);
        // getColor gives an invalid colour on cancel, which leaves Color unchanged.
        if (c.isValid())
            chosen = c.red() | (c.green() << 8) | (c.blue() << 16);
    }
    if (!chosen)
        return false;
    Color = *chosen;
    return true;
}

} // namespace vistrel::common
