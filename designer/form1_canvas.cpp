// The canvas commands of the main form: the Add items, the marks of the
// selected object, Delete (menu and key), Copy and Paste, Bring to Front and
// Send to Back. The editing logic lives in CanvasEditor; the form keeps the
// menu items, the marks, the window's cursor and the message boxes in step.
#include "designer/core/canvas_editor.h"
#include "designer/core/design_paths.h"
#include "designer/form1.h"
#include "designer/video_media.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "platform/application.h"
#include "platform/message_box.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMediaPlayer>

namespace vistrel::designer {

namespace {

constexpr std::array<ObjectKind, 3> NumberedKinds{ObjectKind::Label, ObjectKind::Shape, ObjectKind::Image};

} // namespace

void TForm1::connectCanvasCommands() {
    const auto on = [this](QAction* action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this, platform::guard([this, handler](bool) { (this->*handler)(); }));
    };
    on(AddLabel, &TForm1::AddLabelClick);
    on(AddShape, &TForm1::AddShapeClick);
    connect(AddImage, &QAction::triggered, this, platform::guard([this](bool) { AddImageClick(); }));
    on(AddVideo, &TForm1::AddVideoClick);
    on(DeleteObjectdel1, &TForm1::DeleteObjectdel1Click);
    on(Copy1, &TForm1::Copy1Click);
    on(PasteV1, &TForm1::PasteV1Click);
    on(BringtoFront1, &TForm1::BringtoFront1Click);
    on(Sendtoback1, &TForm1::Sendtoback1Click);
}

CanvasEditor* TForm1::canvasEditor() {
    if (!Evaluation) {
        m_editor.reset();
        return nullptr;
    }
    if (!m_editor) {
        m_counters = std::make_unique<ObjectCounters>();
        m_editor = std::make_unique<CanvasEditor>(*Evaluation, *VisibleLines, *m_counters);
        // The panel reports hover moves as the canvas does, for its cursor.
        if (Evaluation->VideoPanel)
            Evaluation->VideoPanel->setMouseTracking(true);
    }
    return m_editor.get();
}

// The form's counters are the ones the file commands set; the editor works
// on its own copy, taken before and given back after each command.
void TForm1::loadCounters() {
    m_counters->setNext(ObjectKind::Label, NextLabel);
    m_counters->setNext(ObjectKind::Shape, NextShape);
    m_counters->setNext(ObjectKind::Image, NextImage);
}

void TForm1::storeCounters() {
    NextLabel = m_counters->next(ObjectKind::Label);
    NextShape = m_counters->next(ObjectKind::Shape);
    NextImage = m_counters->next(ObjectKind::Image);
    UpdateAddItems();
}

void TForm1::UpdateAddItems() {
    const std::array<int, 3> next{NextLabel, NextShape, NextImage};
    const std::array<QAction*, 3> items{AddLabel, AddShape, AddImage};
    for (std::size_t i = 0; i < NumberedKinds.size(); ++i)
        items[i]->setEnabled(next[i] < ObjectCounters::tableSize(NumberedKinds[i]));
}

void TForm1::hideMarks() {
    for (QWidget* dot : {DotUpLeft, DotUpRight, DotDownLeft, DotDownRight})
        dot->hide();
}

void TForm1::MarkObject(QObject* object) {
    const CanvasObject target = CanvasObject::of(object);
    CanvasEditor* editor = canvasEditor();
    if (!editor || target.isNull())
        return;
    const MarkDots dots = editor->mark(target);
    DotUpLeft->move(dots.upLeft);
    DotUpRight->move(dots.upRight);
    DotDownLeft->move(dots.downLeft);
    DotDownRight->move(dots.downRight);
    SelectedObject = object;
    ObjectProperties1->setEnabled(true);
    DeleteObjectdel1->setEnabled(true);
}

// The marks shown around the editor's selected object, on top of
// everything, as a press on it shows them.
void TForm1::showSelection() {
    CanvasEditor* editor = canvasEditor();
    if (!editor || !editor->hasSelection())
        return;
    for (QWidget* dot : {DotUpLeft, DotUpRight, DotDownLeft, DotDownRight}) {
        dot->show();
        dot->raise();
    }
    MarkObject(editor->selected().qobject());
}

void TForm1::finishAdd(const AddResult& result) {
    storeCounters();
    if (!result.added.isNull())
        Saved = false;
    showSelection();
    if (result.message)
        platform::showMessageBox(Messages[result.message->text], Messages[result.message->caption], 0, this);
}

void TForm1::addNumbered(ObjectKind kind) {
    CanvasEditor* editor = canvasEditor();
    if (!editor)
        return;
    loadCounters();
    finishAdd(editor->addObject(kind));
}

void TForm1::AddLabelClick() {
    addNumbered(ObjectKind::Label);
}

void TForm1::AddShapeClick() {
    addNumbered(ObjectKind::Shape);
}

bool TForm1::AddImageClick() {
    CanvasEditor* editor = canvasEditor();
    if (!editor)
        return false;
    loadCounters();
    // With every slot in use the limit is reported before any dialog.
    if (!m_counters->canAdd(ObjectKind::Image)) {
        finishAdd(editor->addObject(ObjectKind::Image));
        return false;
    }
    const std::optional<QString> path = askPicture();
    if (!path) {
        editor->imageAddCancelled();
        showSelection();
        return false;
    }
    const AddResult result = editor->addImage(*path, readDesignPath(*path, WorkDir));
    finishAdd(result);
    return !result.added.isNull();
}

std::optional<QString> TForm1::askPicture() {
    if (!OpenImageDlg.Execute(this))
        return std::nullopt;
    QDir::setCurrent(WorkDir);
    return OpenImageDlg.FileName;
}

void TForm1::AddVideoClick() {
    CanvasEditor* editor = canvasEditor();
    if (!editor || !OpenVideoDlg.Execute(this))
        return;
    QDir::setCurrent(WorkDir);
    const QString path = readDesignPath(OpenVideoDlg.FileName, WorkDir);
    // The design's player opens and plays the file as a design's video
    // lines do (as Open, the display client and the video dialog play it):
    // it starts playing once the file has loaded, never while it loads.
    const std::unique_ptr<VideoMedia> media = VideoMedia::create(*Evaluation);
    QString error = media->open(path);
    CanvasObject video;
    QSize size;
    if (error.isEmpty()) {
        video = editor->showVideo();
        AddVideo->setEnabled(false);
        media->play();
        size = media->displaySize();
        error = Evaluation->videoError();
    }
    if (!error.isEmpty()) {
        // Nothing of the add stays.
        if (!video.isNull()) {
            if (Evaluation->MediaPlayer)
                Evaluation->MediaPlayer->stop();
            editor->undoVideoAdd();
        }
        AddVideo->setEnabled(true);
        FormClick();
        platform::showMessage(error);
        return;
    }
    display::TVideoPanel* panel = video.videoPanel();
    // A file without a picture keeps the panel's size.
    if (size.isValid() && !size.isEmpty())
        panel->resize(size);
    panel->move(0, 0);
    panel->raise();
    Saved = false;
    showSelection();
}

void TForm1::DeleteObjectdel1Click() {
    CanvasEditor* editor = canvasEditor();
    if (!editor || !editor->hasSelection()) {
        QApplication::beep();
        return;
    }
    const bool video = editor->selected().kind() == ObjectKind::Video;
    editor->deleteSelected();
    if (video)
        AddVideo->setEnabled(true);
    FormClick();
    Saved = false;
}

void TForm1::FormKeyDown(int key) {
    if (key == Qt::Key_Delete)
        DeleteObjectdel1Click();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        platform::guarded([&] { FormKeyDown(event->key()); });
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TForm1::Copy1Click() {
    CanvasEditor* editor = canvasEditor();
    if (!editor)
        return;
    if (editor->copy())
        CopiedObject = SelectedObject;
    PasteV1->setEnabled(editor->pasteEnabled());
}

void TForm1::PasteV1Click() {
    CanvasEditor* editor = canvasEditor();
    if (!editor || !PasteV1->isEnabled())
        return;
    const std::optional<ObjectKind> kind = editor->copiedKind();
    if (!kind)
        return;
    loadCounters();
    if (*kind != ObjectKind::Image) {
        finishAdd(editor->paste());
        return;
    }
    if (!m_counters->canAdd(ObjectKind::Image)) {
        finishAdd(editor->addObject(ObjectKind::Image)); // reports the limit
        return;
    }
    // The user confirms the copied picture or chooses another one.
    OpenImageDlg.FileName = editor->copiedPictureFile();
    if (const std::optional<QString> path = askPicture())
        finishAdd(editor->pasteImage(*path, readDesignPath(*path, WorkDir)));
}

void TForm1::BringtoFront1Click() {
    restackSelected(StackEnd::Front);
}

void TForm1::Sendtoback1Click() {
    restackSelected(StackEnd::Back);
}

void TForm1::restackSelected(StackEnd end) {
    CanvasEditor* editor = canvasEditor();
    // The editor's counters may be older than the form's (Open, the script):
    // when the object has no visible line they are given back unchanged.
    if (editor)
        loadCounters();
    if (!editor || !editor->restack(end, designSwitches(), WorkDir)) {
        QApplication::beep();
        return;
    }
    storeCounters();
    Saved = false;
    // The marks stay above the objects (the video panel is raised too).
    for (QWidget* dot : {DotUpLeft, DotUpRight, DotDownLeft, DotDownRight})
        if (dot->isVisible())
            dot->raise();
}

} // namespace vistrel::designer
