/*
 * Base of the editor's modal dialogs. It sets the name, caption and modality, maps Esc and Enter
 * to the modal results 2 and 1, and builds a right-aligned Ok/Cancel row whose buttons close the
 * dialog with those results. Keys are checked in keyPressEvent and also, after watchKeys, through
 * an event filter on each child that exists at that call. The language helpers load the dialog's
 * block from the editor's language file.
 */
#include "designer/dialogs.h"

#include "common/language_report.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace vistrel::designer {

TEditorDialog::TEditorDialog(const char* name, const char* caption, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromUtf8(caption));
    setModal(true);
}

void TEditorDialog::reject() {
    // Result 2 is also Cancel's, so closing the window and pressing Cancel look the same to the
    // caller.
    done(2);
}

int TEditorDialog::FormShortCut(const QKeyEvent* event) const {
    if (event->key() == Qt::Key_Escape)
        return 2;
    if (enterIsOk && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        return 1;
    return 0;
}

void TEditorDialog::watchKeys() {
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool TEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A nonzero result ends the dialog and consumes the key; 0 passes it on to the watched
        // control.
        if (const int result = FormShortCut(key)) {
            key->accept();
            done(result);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEditorDialog::keyPressEvent(QKeyEvent* event) {
    if (const int result = FormShortCut(event)) {
        event->accept();
        done(result);
        return;
    }
    QDialog::keyPressEvent(event);
}

QHBoxLayout* TEditorDialog::okCancelRow(QPushButton*& ok, QPushButton*& cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    int result = 1;
    // Neither button is default or auto-default, so Enter reaches FormShortCut instead of clicking
    // a button.
    for (auto [button, name] : {std::pair{&ok, "Ok"}, {&cancel, "Cancel"}}) {
        *button = new QPushButton(QString::fromLatin1(name), this);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setAutoDefault(false);
        (*button)->setDefault(false);
        // r takes result++ when the lambda is made, so Ok closes with 1 and Cancel with 2.
        connect(*button, &QPushButton::clicked, this, [this, r = result++] { done(r); });
        row->addWidget(*button);
    }
    return row;
}

void TEditorDialog::loadLanguageBlock(const std::function<int(const QString&)>& loader,
                                      const std::function<common::LanguageReports()>& reports) {
    common::loadLanguageReported(common::languageFilePath(VistrelProgram::Designer), loader, reports);
}

void TEditorDialog::loadLanguageBlockAroundNumbers(QComboBox* numbers,
                                                   const std::function<int(const QString&)>& loader,
                                                   const std::function<common::LanguageReports()>& reports) {
    constexpr int kNumberCount = 999;
    {
        // Blocked so that emptying the list sends no index-change signals to the dialog's
        // handlers.
        const QSignalBlocker blocker(numbers);
        numbers->clear();
    }
    // The list is empty while the block loads, so no language line can fill it.
    loadLanguageBlock(loader, reports);
    QStringList items;
    items.reserve(kNumberCount);
    for (int n = 1; n <= kNumberCount; ++n)
        items << QString::number(n);
    const QSignalBlocker blocker(numbers);
    numbers->addItems(items);
    // Index -1 leaves no item selected after the refill, also under the blocker.
    numbers->setCurrentIndex(-1);
}

} // namespace vistrel::designer
