#pragma once
// TEditScript: the script editor, the whole design as display-command text
// in a memo, one line per command.

#include "designer/dialogs.h"

#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace vistrel::designer {

class TEditScript : public TEditorDialog {
    Q_OBJECT
public:
    // Builds the dialog and runs its creation handler.
    explicit TEditScript(QWidget* parent = nullptr);

    // Creation handler; the editor's language command runs it again with
    // another sender to reload the texts.
    void FormCreate(QObject* sender);

    // The memo's lines.
    QStringList lines() const;
    void setLines(const QStringList& lines);

    QPlainTextEdit* Script;
    QPushButton *Ok, *Cancel;
};

} // namespace vistrel::designer
