#pragma once
// The editor's object dialogs that the program entry creates. Each is
// created once and shown modally; their controls come with the commands
// that use them. The design-values dialog TNewDesign and the script editor
// TEditScript have files of their own.

#include <QDialog>

namespace vistrel::designer {

class TEditorDialog : public QDialog {
    Q_OBJECT
public:
    TEditorDialog(const char* name, const char* caption, QWidget* parent);
};

// Label object dialog.
class TLabelEdit : public TEditorDialog {
    Q_OBJECT
public:
    explicit TLabelEdit(QWidget* parent = nullptr);
};

// Image object dialog.
class TImageEdit : public TEditorDialog {
    Q_OBJECT
public:
    explicit TImageEdit(QWidget* parent = nullptr);
};

// Web-page object dialog.
class TEditWebsite : public TEditorDialog {
    Q_OBJECT
public:
    explicit TEditWebsite(QWidget* parent = nullptr);
};

// Shape object dialog.
class TEditShape : public TEditorDialog {
    Q_OBJECT
public:
    explicit TEditShape(QWidget* parent = nullptr);
};

// Video object dialog.
class TEditVideo : public TEditorDialog {
    Q_OBJECT
public:
    explicit TEditVideo(QWidget* parent = nullptr);
};

} // namespace vistrel::designer
