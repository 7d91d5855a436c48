// Manual Control tab: the script editor with its buttons and the send log,
// and what the buttons do.
#include "console/core/console_run.h"
#include "console/core/manual_script.h"
#include "console/core/script_memo_text.h"
#include "console/form1.h"
#include "console/form1_hosts.h"
#include "platform/text_file.h"

#include <QApplication>
#include <QDir>

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

namespace vistrel::console {

namespace {

// Between the "Script Editor:" label and the memo.
constexpr int ScriptLabelSpacing = 4;

// The memo's lines as they stand. toPlainText() would make a no-break space
// a blank and split a line at U+2028.
QStringList memoLines(const QPlainTextEdit* memo) {
    QStringList blocks;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        blocks << block.text();
    // As a string list reads the memo's text: no empty line after a final
    // line break.
    return platform::splitLines(blocks.join(u'\n'));
}

} // namespace

void TForm1::buildManualTab() {
    ScriptEditorL = take<QLabel>("ScriptEditorL");
    Color = take<QPushButton>("Color");
    InsertFileName = take<QPushButton>("InsertFileName");
    Script = take<QPlainTextEdit>("Script");
    SendScript = take<QPushButton>("SendScript");
    SaveToFile = take<QPushButton>("SaveToFile");
    LoadFile = take<QPushButton>("LoadFile");
    Memo1 = take<QPlainTextEdit>("Memo1");
    IdentifyB = take<QPushButton>("IdentifyB");

    Script->setLineWrapMode(QPlainTextEdit::NoWrap);
    Script->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A memo changed is the script again (showScript sets what it shows
    // after filling the memo).
    connect(Script, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_scriptShownInPart)
            return;
        m_scriptShownInPart.reset();
        Script->setReadOnly(false);
    });
    common::makeLogMemo(Memo1);
    ScriptEditorL->setBuddy(Script);

    // Sending first; then the file and insert buttons; the label check apart.
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    for (QPushButton* b : {SendScript, LoadFile, SaveToFile, Color, InsertFileName}) {
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    buttons->addSpacing(16);
    IdentifyB->setMinimumWidth(120);
    buttons->addWidget(IdentifyB);
    buttons->addStretch(1);

    auto* editor = new QHBoxLayout;
    editor->addWidget(Script, 1);
    editor->addLayout(buttons);

    auto* page = new QVBoxLayout(ManualControl);
    page->setSpacing(ScriptLabelSpacing);
    page->addWidget(ScriptEditorL);
    page->addLayout(editor, 3);
    page->addWidget(Memo1, 1);
    m_focusOrder << Script << SendScript << LoadFile << SaveToFile << Color << InsertFileName << IdentifyB << Memo1;
}

void TForm1::placeScriptTop(int top) {
    auto* page = static_cast<QVBoxLayout*>(ManualControl->layout());
    QMargins margins = page->contentsMargins();
    margins.setTop(0);
    page->setContentsMargins(margins);
    ScriptEditorL->setFixedHeight(std::max(0, top - ScriptLabelSpacing));
}

void TForm1::showScript(const DesignText& script) {
    const ScriptMemoText shown = scriptMemoText(script);
    Script->setPlainText(shown.text);
    Script->setReadOnly(!shown.whole);
    if (shown.whole)
        m_scriptShownInPart.reset();
    else
        m_scriptShownInPart = script;
}

void TForm1::SendScriptClick(QObject*) {
    if (!m_run)
        return;
    if (m_scriptShownInPart) {
        const DesignText script = *m_scriptShownInPart; // shares the text
        SendScriptLines(script, m_run->cache, m_run->bindings, *m_hosts);
    } else {
        SendScriptLines(memoLines(Script), m_run->cache, m_run->bindings, *m_hosts);
    }
}

void TForm1::LoadFileClick(QObject*) {
    QDir::setCurrent(WorkDir);
    if (!OpenScriptDlg->Execute(this))
        return;
    // Read first: a file that cannot be read leaves the script as it is.
    showScript(DesignText::read(OpenScriptDlg->FileName));
}

void TForm1::SaveToFileClick(QObject*) {
    QDir::setCurrent(WorkDir);
    SaveScriptDlg->FileName = OpenScriptDlg->FileName;
    if (!SaveScriptDlg->Execute(this))
        return;
    if (m_scriptShownInPart)
        platform::writeTextFile(SaveScriptDlg->FileName, m_scriptShownInPart->crLfText(),
                                platform::TextEncoding::Utf16Bom);
    else
        platform::writeLines(SaveScriptDlg->FileName, memoLines(Script), platform::TextEncoding::Utf16Bom);
}

// A script shown in part cannot be edited in the memo: the insert buttons
// only beep.
void TForm1::InsertFileNameClick(QObject*) {
    if (m_scriptShownInPart) {
        QApplication::beep();
        return;
    }
    QDir::setCurrent(WorkDir);
    if (InsertFileOpenDialog->Execute(this))
        Script->insertPlainText(InsertFileOpenDialog->FileName);
}

void TForm1::ColorClick(QObject*) {
    if (m_scriptShownInPart) {
        QApplication::beep();
        return;
    }
    if (ColorDialog1.Execute(this))
        Script->insertPlainText(QString::number(ColorDialog1.Color));
}

} // namespace vistrel::console
