// The object dialogs on the canvas's side: which dialog an object opens,
// what of the object goes into it and what comes back after Ok; and the web
// page's own commands, as the web page has no mouse handling on the canvas.
#include "common/up_down.h"
#include "designer/core/canvas_drag.h"
#include "designer/core/canvas_object.h"
#include "designer/core/design_paths.h"
#include "designer/core/object_dialog_lists.h"
#include "designer/form1.h"
#include "designer/label_edit_dialog.h"
#include "designer/object_dialogs.h"
#include "designer/video_media.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "platform/message_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMediaPlayer>
#include <exception>
#include <stdexcept>

namespace vistrel::designer {

namespace {

// The selected index of a list, set from a stored number: a number without
// an item shows no selection.
void selectNumber(QComboBox* list, int number) {
    // A number outside the list maps to -1: for example, 5 in a three-item list shows no selection
    // instead of a wrong item.
    list->setCurrentIndex(number >= 0 && number < list->count() ? number : -1);
}

QString videoFileName(const display::TEvaluation& model) {
    if (!model.MediaPlayer)
        return QString();
    const QUrl source = model.MediaPlayer->source();
    // A local file's URL is shown as a plain path, and any other source as its full text.
    return source.isLocalFile() ? source.toLocalFile() : source.toString();
}

// Runs a command of the design language on the model; false (reported)
// when the model refused it with an error.
bool runCommand(display::TEvaluation& model, const QString& line) {
    // An exception from the model is shown to the operator and becomes false, so a caller can stop
    // at the first refused command or go on.
    try {
        model.EvaluateCommand(line);
        return true;
    } catch (const std::exception& e) {
        platform::showMessage(QString::fromUtf8(e.what()));
        return false;
    }
}

// A web address with its scheme ("http://host/page"), or a file's path.
bool isPageAddress(const QString& text, const QString& workDir) {
    if (text.isEmpty())
        return false;
    if (text.contains(QLatin1String("://"))) {
        const QUrl url(text, QUrl::StrictMode);
        return url.isValid() && (url.isLocalFile() || !url.host().isEmpty());
    }
    // Without a scheme, the text is taken as a file path relative to the work folder.
    return QUrl::fromUserInput(text, workDir, QUrl::AssumeLocalFile).isValid();
}

} // namespace

void TForm1::connectObjectDialogCommands() {
    connect(ObjectProperties1, &QAction::triggered, this, &TForm1::ObjectProperties1Click);
    connect(AddWebpage, &QAction::triggered, this, &TForm1::AddWebpageClick);
    connect(WebpageProperties1, &QAction::triggered, this, &TForm1::WebpageProperties1Click);
    connect(DeleteWebpage1, &QAction::triggered, this, &TForm1::DeleteWebpage1Click);
}

void TForm1::ObjectProperties1Click() {
    editObjectProperties(SelectedObject);
}

// The dialog is picked by the object's concrete type. The marks follow a label only when its
// editor returns 1.
void TForm1::editObjectProperties(QObject* object) {
    if (!object || !Evaluation)
        return;
    if (auto* label = qobject_cast<display::TSLabel*>(object)) {
        if (auto* dialog = findChild<TLabelEdit*>(); dialog && editLabelProperties(*this, *label, *dialog) == 1)
            followMarks(label);
    } else if (auto* image = qobject_cast<display::TSImage*>(object))
        editImageProperties(image);
    else if (auto* shape = qobject_cast<display::TShape*>(object))
        editShapeProperties(shape);
    else if (qobject_cast<display::TVideoPanel*>(object))
        editVideoProperties();
}

void TForm1::followMarks(QObject* object) {
    // Only the selected object has marks, and only while they are shown; the upper-left dot stands
    // for all four.
    if (object != SelectedObject || !DotUpLeft || !DotUpLeft->isVisible())
        return;
    QRect bounds;
    // Canvas-painted controls report their own bounds, while a widget such as the video panel
    // reports its geometry.
    if (auto* control = qobject_cast<display::TGraphicControl*>(object))
        bounds = control->bounds();
    else if (auto* widget = qobject_cast<QWidget*>(object))
        bounds = widget->geometry();
    const MarkDots dots = markDots(bounds);
    DotUpLeft->move(dots.upLeft);
    DotUpRight->move(dots.upRight);
    DotDownLeft->move(dots.downLeft);
    DotDownRight->move(dots.downRight);
    // The marks are raised again because an edited object, such as the video panel, may have been
    // raised above them.
    for (QWidget* dot : {DotUpLeft, DotUpRight, DotDownLeft, DotDownRight})
        dot->raise();
}

bool TForm1::editImageProperties(display::TSImage* image) {
    auto* dialog = findChild<TImageEdit*>();
    if (!dialog || !image)
        return false;
    dialog->WorkDir = WorkDir;
    dialog->FileName = image->FileName;
    dialog->OpenImageDlg.FileName = image->FileName;
    dialog->setPreview(image->picture());
    dialog->StretchCB->setChecked(image->stretch());
    // setChecked does not emit clicked, so the click handler is run by hand to bring the dialog's
    // dependent controls into line with the box.
    dialog->StretchCBClick();
    dialog->TransparentCB->setChecked(image->transparent());
    dialog->setBounds(image->bounds());
    dialog->Reload.setPosition(image->GetReloadTime());
    selectNumber(dialog->ContentCB, image->Content);
    selectNumber(dialog->PositionCB, image->Position);
    selectNumber(dialog->PlaceCB, image->Number);
    // Any result other than 1 leaves the image unchanged.
    if (dialog->exec() != 1)
        return false;

    // A picture that cannot be read leaves the image as it was.
    QDir::setCurrent(WorkDir);
    const QString path = readDesignPath(dialog->FileName, WorkDir);
    try {
        // An empty path takes the same report-and-return path as a failed load, so the image stays
        // as it was.
        if (path.isEmpty())
            throw std::runtime_error("No picture file is chosen");
        image->loadFromFile(path);
    } catch (const std::exception& e) {
        platform::showMessage(QString::fromUtf8(e.what()));
        return false;
    }
    // The file name changes only after the picture has loaded.
    image->FileName = path;
    const bool stretch = dialog->StretchCB->isChecked();
    image->setAutoSize(!stretch);
    // An image that is not stretched keeps its picture's own size.
    QRect bounds = dialog->bounds();
    // For example, dialog bounds of 10,20 at 300x200 with a 64x48 picture and no stretch become
    // 10,20 at 64x48.
    if (!stretch)
        bounds.setSize(image->picture().size());
    image->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    image->setStretch(stretch);
    image->setTransparent(dialog->TransparentCB->isChecked());
    image->SetReloadTime(dialog->Reload.position());
    image->ChangeEvent = 0;
    image->Content = listNumber(dialog->ContentCB->currentIndex(), image->Content);
    image->Position = listNumber(dialog->PositionCB->currentIndex(), image->Position);
    image->Number = listNumber(dialog->PlaceCB->currentIndex(), image->Number);
    followMarks(image);
    // Marks the design as changed for the question asked on close.
    Saved = false;
    return true;
}

bool TForm1::editShapeProperties(display::TShape* shape) {
    auto* dialog = findChild<TEditShape*>();
    if (!dialog || !shape)
        return false;
    dialog->setBounds(shape->bounds());
    dialog->Shape1->setBrush(shape->brush());
    dialog->Shape1->setPen(shape->pen());
    dialog->Shape1->setShape(shape->shape());
    // The width travels in the up-down control, and after Ok it replaces the width of the sample's
    // pen.
    dialog->PenWidth.setPosition(shape->pen().width);
    if (dialog->exec() != 1)
        return false;

    const QRect bounds = dialog->bounds();
    shape->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    shape->setBrush(dialog->Shape1->brush());
    display::TPen pen = dialog->Shape1->pen();
    pen.width = dialog->PenWidth.position();
    shape->setPen(pen);
    shape->setShape(dialog->Shape1->shape());
    followMarks(shape);
    Saved = false;
    return true;
}

bool TForm1::editVideoProperties() {
    auto* dialog = findChild<TEditVideo*>();
    // Both the dialog and the model's video panel are needed; without either, nothing opens.
    display::TVideoPanel* panel = Evaluation ? Evaluation->VideoPanel : nullptr;
    if (!dialog || !panel)
        return false;
    dialog->setBounds(panel->geometry());
    dialog->Edit1->setText(videoFileName(*Evaluation));
    // The stretch box always starts checked, whatever the panel's last setting was.
    dialog->StretchCB->setChecked(true);
    dialog->StretchCBClick();
    if (dialog->exec() != 1)
        return false;

    const QRect bounds = dialog->bounds();
    // Only the position is applied now; the size is decided after the clip is opened.
    panel->move(bounds.topLeft());
    // open returns an error text, and an empty text means the clip opened and may play.
    std::unique_ptr<VideoMedia> media = VideoMedia::create(*Evaluation);
    const QString error = media->open(dialog->Edit1->text());
    if (error.isEmpty())
        media->play();
    else
        platform::showMessage(error);
    if (dialog->StretchCB->isChecked()) {
        // Without a picture (not opened, or sound only) the panel keeps its size.
        const QSize size = error.isEmpty() ? media->displaySize() : QSize();
        // A size that is invalid or empty, such as 0x0 for a sound-only clip, leaves the panel's
        // size as it is.
        if (size.isValid() && !size.isEmpty())
            panel->resize(size);
    } else {
        // The panel keeps the size given here: a size the clip's picture
        // would give it (from a design read before) no longer applies, and
        // the design says so, so that a client shows the same panel.
        runCommand(*Evaluation, QStringLiteral("Video Stretch 0"));
        panel->resize(bounds.size());
    }
    panel->raise();
    followMarks(panel);
    Saved = false;
    return true;
}

void TForm1::AddWebpageClick() {
    auto* dialog = findChild<TEditWebsite*>();
    if (!dialog || !Evaluation)
        return;
    const display::TEvaluation::WebState& web = Evaluation->webState();
    // In full-screen mode the dialog shows the display form's whole rectangle instead of the
    // stored page bounds.
    const QRect bounds = web.fill && Evaluation->DisplayForm ? Evaluation->DisplayForm->rect() : web.bounds;
    dialog->setBounds(bounds);
    dialog->FullScreen->setChecked(web.fill);
    // Run by hand because setChecked does not emit clicked.
    dialog->FullScreenClick();
    if (!web.address.isEmpty())
        dialog->Edit1->setText(web.address.isLocalFile() ? web.address.toLocalFile() : web.address.toString());
    if (dialog->exec() != 1)
        return;

    // An address the browser cannot take is reported; the page stays as it was.
    const QString address = dialog->Edit1->text().trimmed();
    // The address is checked before any command runs, so a rejected address changes nothing.
    if (!isPageAddress(address, WorkDir)) {
        platform::showMessage(QStringLiteral("\"%1\" is no web address or file").arg(address));
        return;
    }
    // If the model refuses the file, no placement or visibility command follows.
    if (!runCommand(*Evaluation, QStringLiteral("Webpage File ") + address))
        return;
    // The line is added only when the page was hidden before this edit, so editing a visible page
    // adds no second copy.
    if (!Evaluation->webState().visible)
        VisibleLines->append(QStringLiteral("Webpage Visible 1"));
    if (dialog->FullScreen->isChecked()) {
        runCommand(*Evaluation, QStringLiteral("Webpage Stretch 1"));
    } else {
        const QRect page = dialog->bounds();
        // The commands run in the order Y, X, Height, Width: for a page at 10,20 of 640x480 they
        // are "Webpage Y 20", "Webpage X 10", "Webpage Height 480" and "Webpage Width 640".
        for (const auto& [property, value] :
             {std::pair{"Y", page.y()}, {"X", page.x()}, {"Height", page.height()}, {"Width", page.width()}})
            runCommand(*Evaluation, QStringLiteral("Webpage %1 %2").arg(QLatin1String(property)).arg(value));
    }
    runCommand(*Evaluation, QStringLiteral("Webpage Visible 1"));
    // One page at a time: Add is switched off, and properties and delete are switched on.
    AddWebpage->setEnabled(false);
    WebpageProperties1->setEnabled(true);
    DeleteWebpage1->setEnabled(true);
    Saved = false;
}

void TForm1::WebpageProperties1Click() {
    // Editing reuses the add path, whose dialog is filled from the page's current state.
    AddWebpageClick();
}

void TForm1::DeleteWebpage1Click() {
    WebpageProperties1->setEnabled(false);
    DeleteWebpage1->setEnabled(false);
    AddWebpage->setEnabled(true);
    // Without a model, the menus and the stored visible lines are still reset.
    if (Evaluation)
        runCommand(*Evaluation, QStringLiteral("Webpage Visible 0"));
    // removeOne removes only the first matching line.
    VisibleLines->removeOne(QStringLiteral("Webpage Visible 1"));
    Saved = false;
}

} // namespace vistrel::designer
