#include "designer/edit_script_dialog.h"

#include "common/qestring.h"
#include "designer/language/load_language_design_dialogs.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vistrel::designer {

TEditScript::TEditScript(QWidget* parent) : TEditorDialog("EditScript", "Edit Script", parent) {
    Script = new QPlainTextEdit(this);
    Script->setObjectName(QStringLiteral("Script"));
    // Both scroll bars: a design line is never wrapped.
    Script->setLineWrapMode(QPlainTextEdit::NoWrap);
    Script->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Script->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Script, 1);
    layout->addLayout(okCancelRow(Ok, Cancel));
    applyDesignDialogBuiltInTexts(this, editScriptLanguageBlock());
    resize(560, 420);

    // Esc closes as Cancel; Enter stays in the memo as a line break.
    enterIsOk = false;
    watchKeys();

    FormCreate(this);
}

void TEditScript::FormCreate(QObject* sender) {
    if (sender == this)
        QeString::AdjustFormLayout(this);
    loadLanguageBlock([this](const QString& path) { return LoadLanguageEditScript(this, nullptr, path); });
}

QStringList TEditScript::lines() const {
    // The raw text: the plain text would turn no-break spaces of the
    // design's texts into blanks.
    QString text = Script->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    QStringList result = text.split(u'\n');
    // A break after the last line ends that line; it starts no empty one.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

void TEditScript::setLines(const QStringList& lines) {
    Script->setPlainText(lines.join(u'\n'));
}

} // namespace vistrel::designer
