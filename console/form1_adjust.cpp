// The display client adjustment of the Settings tab (geometry, test
// picture, brightness), "Ident. Labels" and the Insert tab, on the console
// core's ClientAdjustment and InsertPicture; the form's side of those parts.
#include "common/choose_work_dir_form.h"
#include "common/regtools.h"
#include "common/up_down.h"
#include "console/core/console_run.h"
#include "console/core/settings_table.h"
#include "console/form1_parts.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace vistrel::console {

namespace {

// Indices into the form's Messages list; setToggleShown shows the MsgHide text while the insert is
// shown and the MsgInsert text otherwise.
constexpr int MsgInsert = 38;
constexpr int MsgHide = 39;

} // namespace

// Parts passes itself as the host to both adjust and housekeeping, so their callbacks (send, beep,
// storeBrightness and the rest) come back through this object to the form; adjust also gets the
// form's Brightness.
TForm1::Parts::Parts(TForm1& form) : adjust(*this, form.Brightness), housekeeping(*this), m_form(form) {}

TForm1::Parts::~Parts() = default;

void TForm1::Parts::send(const QString& command) {
    m_form.SendDisplayCommand(command);
}

// Runs the Reset button's own handler with the form as sender, so a reset from the core goes the
// same way as the operator's click.
void TForm1::Parts::resetProject() {
    m_form.ResetProjectClick(&m_form);
}

// The swimming and matrix modes play their own project, not a slot's.
void TForm1::Parts::activateProject() {
    m_form.activateModeProject();
}

// The label, edit and up-down of each of the four geometry fields and the test-picture box are
// switched together, so no single field can stay editable while the others are locked.
void TForm1::Parts::setGeometryControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_form.ClientLeftL, m_form.ClientLeftE, m_form.ClientLeftUD, m_form.ClientTopL, m_form.ClientTopE,
             m_form.ClientTopUD, m_form.ClientWidthL, m_form.ClientWidthE, m_form.ClientWidthUD, m_form.ClientHeightL,
             m_form.ClientHeightE, m_form.ClientHeightUD, m_form.ShowTestCB})
        w->setEnabled(enabled);
}

// Without RegTools the value goes to the base host's storeBrightness instead of being lost.
void TForm1::Parts::storeBrightness(int value) {
    // Through the form's settings access while it has one (not between a
    // language reload's destruction and creation).
    if (m_form.RegTools)
        m_form.RegTools->WriteInteger(settingsKeyPath(SettingsKey::Settings), QStringLiteral("Client Brightness"),
                                      value);
    else
        ClientAdjustmentHost::storeBrightness(value);
}

// Copies the four up-down positions and both check boxes into adjust; every adjustment handler
// calls it right before its adjust call, so the core always works on the controls as they are at
// that moment.
void TForm1::Parts::takeGeometry() {
    adjust.Geometry = ClientGeometry{m_form.ClientLeftUD->position(), m_form.ClientTopUD->position(),
                                     m_form.ClientWidthUD->position(), m_form.ClientHeightUD->position()};
    adjust.SendSizeToDisplay = m_form.SendSizeToDisplayCB->isChecked();
    adjust.ShowTest = m_form.ShowTestCB->isChecked();
}

void TForm1::Parts::beep() {
    QApplication::beep();
}

int TForm1::Parts::showMessageBox(const QString& text, const QString& caption, unsigned flags) {
    return platform::showMessageBox(text, caption, flags, &m_form);
}

// Returns false and leaves the shown picture unchanged when the file is rejected or the image
// cannot be decoded; auto-transform applies orientation metadata such as EXIF before scaling.
bool TForm1::Parts::preview(const QString& path) {
    QImage image;
    try {
        const std::unique_ptr<QFile> file = platform::openRegularFile(path, platform::FileKind::Picture);
        QImageReader reader(file.get());
        reader.setAutoTransform(true);
        image = reader.read();
    } catch (const platform::FileError&) {
        return false; // no regular file, or larger than any picture
    }
    if (image.isNull())
        return false;
    QLabel* view = m_form.InsertPicture;
    // Scaled to the label's size with the aspect ratio kept, e.g. a 4000x3000 picture in a 400x400
    // label becomes 400x300.
    view->setPixmap(QPixmap::fromImage(image).scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

void TForm1::Parts::setLoadGraphicEnabled(bool enabled) {
    m_form.LoadInsertB->setEnabled(enabled);
}

void TForm1::Parts::setLoadPathEnabled(bool enabled) {
    m_form.LoadpathB->setEnabled(enabled);
}

void TForm1::Parts::setToggleShown(bool shown) {
    m_form.InsertHideB->setText(m_form.Messages[shown ? MsgHide : MsgInsert]);
}

// These getters read the controls at call time, so the core sees their current values rather than
// what takeGeometry last copied.
int TForm1::Parts::clientWidth() const {
    return m_form.ClientWidthUD->position();
}

int TForm1::Parts::clientHeight() const {
    return m_form.ClientHeightUD->position();
}

bool TForm1::Parts::slideshowChosen() const {
    return m_form.InsertSlideshowRB->isChecked();
}

QString TForm1::Parts::slideshowFolder() const {
    return m_form.PathForSlideshowL->text();
}

int TForm1::Parts::slideshowTenths() const {
    return m_form.TimeSlideshowUD->position();
}

bool TForm1::Parts::continuousSlideshow() const {
    return m_form.ContinousSlideShowCB->isChecked();
}

// --- Client adjustment ---------------------------------------------------------

void TForm1::SendSizeToDisplayCBClick(QObject*) {
    // takeGeometry runs first, so adjust already holds the new check state alongside the current
    // geometry.
    m_parts->takeGeometry();
    m_parts->adjust.SendSizeToDisplayCBClick(SendSizeToDisplayCB->isChecked());
}

namespace {

// The up-down's position from its edit as the operator typed it; a text
// that is no number leaves the position as it is.
int positionFromEdit(TUpDown* upDown) {
    // Brings the up-down in line with the typed text before its position is read. For example,
    // typing 120 with the position at 100 sets it to 120 and returns 120; text that does not parse
    // leaves 100. An up-down without an edit just returns its position.
    if (QLineEdit* e = upDown->associated())
        if (const auto typed = platform::parseInt(e->text()); typed && *typed != upDown->position())
            upDown->setPosition(*typed);
    return upDown->position();
}

} // namespace

void TForm1::ClientLeftEChange(QObject*) {
    // The value must be read before takeGeometry, because positionFromEdit moves the up-down and
    // takeGeometry copies up-down positions; the other order would send the old position in
    // Geometry.
    const int value = positionFromEdit(ClientLeftUD);
    m_parts->takeGeometry();
    m_parts->adjust.geometryChanged(ClientGeometryField::Left, value);
}

void TForm1::ClientTopEChange(QObject*) {
    const int value = positionFromEdit(ClientTopUD);
    m_parts->takeGeometry();
    m_parts->adjust.geometryChanged(ClientGeometryField::Top, value);
}

void TForm1::ClientWidthEChange(QObject*) {
    const int value = positionFromEdit(ClientWidthUD);
    m_parts->takeGeometry();
    m_parts->adjust.geometryChanged(ClientGeometryField::Width, value);
}

void TForm1::ClientHeightEChange(QObject*) {
    const int value = positionFromEdit(ClientHeightUD);
    m_parts->takeGeometry();
    m_parts->adjust.geometryChanged(ClientGeometryField::Height, value);
}

// The arrows: the position moved; the edit's change follows and sends again.
void TForm1::ClientLeftUDChangingEx(QObject*) {
    // The value is read straight from the up-down, since the arrows have already moved it.
    m_parts->takeGeometry();
    m_parts->adjust.geometryChanged(ClientGeometryField::Left, ClientLeftUD->position());
}

void TForm1::ClientTopUDChangingEx(QObject*) {
    m_parts->takeGeometry();
    m_parts->adjust.geometryChanged(ClientGeometryField::Top, ClientTopUD->position());
}

void TForm1::ClientWidthUDChangingEx(QObject*) {
    m_parts->takeGeometry();
    m_parts->adjust.geometryChanged(ClientGeometryField::Width, ClientWidthUD->position());
}

void TForm1::ClientHeightUDChangingEx(QObject*) {
    m_parts->takeGeometry();
    m_parts->adjust.geometryChanged(ClientGeometryField::Height, ClientHeightUD->position());
}

void TForm1::ShowTestCBClick(QObject*) {
    // Unlike the geometry handlers, the test picture is only sent while a run exists.
    if (!m_run)
        return;
    m_parts->takeGeometry();
    m_parts->adjust.ShowTestCBClick(ShowTestCB->isChecked());
}

void TForm1::SendTestPicture() {
    m_parts->takeGeometry();
    m_parts->adjust.SendTestPicture();
}

void TForm1::IdentifyBClick(QObject*) {
    // Identifying needs the run's label bindings, so nothing happens without a run.
    if (m_run)
        m_parts->adjust.IdentifyBClick(m_run->bindings);
}

void TForm1::BrightnessTBChange(QObject*) {
    m_parts->adjust.BrightnessTBChange(BrightnessTB->value());
}

// --- Insert picture ------------------------------------------------------------

void TForm1::LoadInsertBClick(QObject*) {
    // Every insert handler returns early when there is no insert part.
    if (!m_parts->insert)
        return;
    // The form's current work directory is handed over before each insert call, so a directory
    // changed since the last call is used.
    m_parts->insert->WorkDir = WorkDir;
    // Nothing is loaded when the dialog returns no choice.
    if (!OpenPictureDialog1->Execute(this))
        return;
    // The temporary file's name is recorded only when loading succeeded.
    if (m_parts->insert->LoadInsertBClick(OpenPictureDialog1->FileName))
        InsertFileNameShown = m_parts->insert->InsertTempFile();
}

void TForm1::InsertHideBClick(QObject*) {
    if (!m_parts->insert)
        return;
    m_parts->insert->WorkDir = WorkDir;
    m_parts->insert->InsertHideBClick();
    // The form's InsertShown is mirrored from the insert part after every toggle or slideshow
    // step, so both agree.
    InsertShown = m_parts->insert->InsertShown();
}

void TForm1::SlideshowtimerTimer(QObject*) {
    if (!m_parts->insert)
        return;
    m_parts->insert->SlideshowtimerTimer();
    InsertShown = m_parts->insert->InsertShown();
}

void TForm1::LoadpathBClick(QObject*) {
    // chooseFolder may be unset; both an unset chooser and an empty result leave the slideshow
    // path as it was.
    const QString folder =
        TChooseWorkDirForm::chooseFolder ? TChooseWorkDirForm::chooseFolder(this, Messages[44]) : QString();
    if (!folder.isEmpty())
        PathForSlideshowL->setText(folder);
}

} // namespace vistrel::console
