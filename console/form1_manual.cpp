// Manual Control tab: the script editor with its buttons and the send log.
#include "console/form1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vistrel::console {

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
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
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
    page->addWidget(ScriptEditorL);
    page->addLayout(editor, 3);
    page->addWidget(Memo1, 1);
    m_focusOrder << Script << SendScript << LoadFile << SaveToFile << Color << InsertFileName << IdentifyB << Memo1;
}

} // namespace vistrel::console
