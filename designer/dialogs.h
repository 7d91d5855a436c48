#pragma once
// The editor's object and design dialogs that the program entry creates.
// Each is created once and shown modally; their controls come with the
// commands that use them.

#include <QDialog>

namespace vistrel::designer {

class TEditorDialog : public QDialog {
    Q_OBJECT
public:
    TEditorDialog(const char* name, const char* caption, QWidget* parent);
};

// Design values.
class TNewDesign : public TEditorDialog {
    Q_OBJECT
public:
    explicit TNewDesign(QWidget* parent = nullptr);
};

// Design script editor.
class TEditScript : public TEditorDialog {
    Q_OBJECT
public:
    explicit TEditScript(QWidget* parent = nullptr);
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
