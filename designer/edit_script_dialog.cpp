#include "designer/edit_script_dialog.h"

#include "common/language_report.h"
#include "common/qestring.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vistrel::designer {

TEditScript::LanguageLoader TEditScript::languageLoader = nullptr;

TEditScript::TEditScript(QWidget* parent) : TEditorDialog("EditScript", "Edit Script", parent) {
    Script = new QPlainTextEdit(this);
    Script->setObjectName(QStringLiteral("Script"));
    // Both scroll bars: a design line is never wrapped.
    Script->setLineWrapMode(QPlainTextEdit::NoWrap);
    Script->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Script->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    for (QPushButton* b : {Ok, Cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Ok);
    buttons->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Script, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    connect(Ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(Cancel, &QPushButton::clicked, this, [this] { done(2); });

    FormCreate(this);
}

void TEditScript::FormCreate(QObject* sender) {
    if (sender == this)
        QeString::AdjustFormLayout(this);
    if (languageLoader)
        common::loadLanguageReported(
            common::languageFilePath(VistrelProgram::Designer),
            [this](const QString& path) { return languageLoader(this, path); }, &common::dialogLanguageReports);
}

QStringList TEditScript::lines() const {
    QStringList result = Script->toPlainText().split(u'\n');
    // A break after the last line ends that line; it starts no empty one.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

void TEditScript::setLines(const QStringList& lines) {
    Script->setPlainText(lines.join(u'\n'));
}

void TEditScript::reject() {
    done(2);
}

bool TEditScript::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && FormShortCut(static_cast<QKeyEvent*>(event)))
        return true;
    return TEditorDialog::eventFilter(watched, event);
}

bool TEditScript::FormShortCut(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape)
        return false;
    event->accept();
    done(2);
    return true;
}

} // namespace vistrel::designer
