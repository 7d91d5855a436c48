#pragma once
// The image, shape, video and web-page dialogs of the editor's objects. Each
// is created once and shown modally; the canvas fills their controls before
// showing one and reads them after Ok (form1_object_dialogs.cpp). Ok ends
// with result 1, Cancel (and Esc) with 2, Enter confirms wherever the focus is.

#include "common/file_dialog.h"
#include "common/language_loader.h"
#include "designer/dialogs.h"
#include "display/vcl_types.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vistrel::common {
class TUpDown;
}
namespace vistrel::display {
class TDisplaySurface;
class TShape;
} // namespace vistrel::display

namespace vistrel::designer {

// A number field: caption, edit and the up-down attached to it. The
// up-down's position is the value; it reads what was typed into the edit.
struct UpDownField {
    QLabel* label = nullptr;
    QLineEdit* edit = nullptr;
    common::TUpDown* upDown = nullptr;

    int position() const;
    void setPosition(int value);
    void setEnabled(bool on);
};

// The position and size fields every object dialog has.
struct BoundsFields {
    UpDownField Top, Left, Height, Width;

    void setBounds(const QRect& r);
    QRect bounds() const;
};

// The frame the four dialogs share (Enter and Esc as in every editor
// dialog): the Ok and Cancel buttons, the number fields and the creation
// handler. The texts of the controls come from the dialog's language block.
class TObjectDialog : public TEditorDialog {
    Q_OBJECT
public:
    TObjectDialog(const char* name, const char* caption, QWidget* parent);

protected:
    // A field named prefix + "L", "E", "UD" on row of grid.
    UpDownField addField(QGridLayout* grid, int row, int column, const QString& prefix, int min, int max,
                         int initial = 0);
    // Top and Left on row, Height and Width on the next.
    void addBoundsFields(BoundsFields& fields, QGridLayout* grid, int row);
    // The Ok and Cancel buttons (the Ok button's name given) in a row at the
    // bottom.
    void addButtons(QGridLayout* grid, int row, const char* okName);
    // The creation handler: the layout fix-up at creation (sender is the
    // dialog), then the dialog's block through loader, around the number
    // list when the dialog has one.
    void createWith(QObject* sender, const std::function<int(const QString&)>& loader, QComboBox* numbers = nullptr);
};

class TImageEdit : public TObjectDialog, public BoundsFields {
    Q_OBJECT
public:
    explicit TImageEdit(QWidget* parent = nullptr);

    // Creation handler: reads the dialog's block of the editor's language
    // file. The constructor runs it; the language command runs it again with
    // its own sender.
    void FormCreate(QObject* sender);

    // The folder a chosen picture is made relative to (ends with '/').
    QString WorkDir;
    // The picture file: the image's stored name, or the chosen one relative
    // to WorkDir. Unicode: every character of the name is kept.
    QString FileName;

    // The preview's picture.
    const QImage& preview() const { return m_preview; }
    void setPreview(const QImage& picture);

    // Choose a picture: on success the preview shows it and FileName names
    // it; a picture that cannot be read is reported, FileName emptied and
    // the preview kept.
    void LoadImageClick();
    void StretchCBClick();
    void TransparentCBClick();

    QLabel* Image1;
    QPushButton* LoadImage;
    common::TFileDialog OpenImageDlg{common::TFileDialog::Open, QStringLiteral("OpenImageDlg")};
    QCheckBox* StretchCB;
    QCheckBox* TransparentCB;
    UpDownField Reload;
    QComboBox* ContentCB;
    QComboBox* PositionCB;
    QComboBox* PlaceCB;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPreview();
    QImage m_preview;
};

class TEditShape : public TObjectDialog, public BoundsFields {
    Q_OBJECT
public:
    explicit TEditShape(QWidget* parent = nullptr);

    // Creation handler: reads the dialog's block of the editor's language
    // file. The constructor runs it; the language command runs it again with
    // its own sender.
    void FormCreate(QObject* sender);

    // The lists select Shape1's brush style, pen mode, pen style and kind; a
    // value without an item shows no selection.
    void FormShow();
    void BrushColorBClick();
    void PenColorBClick();
    void PenWidthEChange();

    QPushButton* BrushColorB;
    QPushButton* PenColorB;
    QComboBox* BrushStyleCB;
    QComboBox* PenModeCB;
    QComboBox* PenStyleCB;
    QComboBox* ShapeCB;
    UpDownField PenWidth;
    QGroupBox* PreviewGB;
    display::TDisplaySurface* PreviewSurface; // inside PreviewGB
    // The working copy of the shape's kind, brush and pen, drawn on
    // PreviewSurface.
    display::TShape* Shape1;
    common::TColorDialog ColorDialog1;

protected:
    void showEvent(QShowEvent* event) override;
};

// The video and web-page dialogs: a file or address with its Search
// button, one switch and the position and size fields.
class TSourceDialog : public TObjectDialog, public BoundsFields {
    Q_OBJECT
public:
    QLineEdit* Edit1;
    QPushButton* Search;

protected:
    TSourceDialog(const char* name, const char* caption, const char* switchName, QWidget* parent);
    // Runs the file dialog; Edit1 takes the full path of the chosen file.
    void searchWith(common::TFileDialog& dialog);

    QCheckBox* m_switch;
};

class TEditVideo : public TSourceDialog {
    Q_OBJECT
public:
    explicit TEditVideo(QWidget* parent = nullptr);

    // Creation handler: reads the dialog's block of the editor's language
    // file. The constructor runs it; the language command runs it again with
    // its own sender.
    void FormCreate(QObject* sender);

    void SearchClick();
    // Top and left are enabled exactly when StretchCB is not checked.
    void StretchCBClick();

    common::TFileDialog OpenVideo{common::TFileDialog::Open, QStringLiteral("OpenVideo")};
    QCheckBox* StretchCB;
};

class TEditWebsite : public TSourceDialog {
    Q_OBJECT
public:
    explicit TEditWebsite(QWidget* parent = nullptr);

    // Creation handler: reads the dialog's block of the editor's language
    // file. The constructor runs it; the language command runs it again with
    // its own sender.
    void FormCreate(QObject* sender);

    void SearchClick();
    // The position and size fields are enabled exactly when FullScreen is
    // not checked.
    void FullScreenClick();

    common::TFileDialog OpenWebsiteDlg{common::TFileDialog::Open, QStringLiteral("OpenWebsiteDlg")};
    QCheckBox* FullScreen;
};

// The language loaders of the four dialogs: lines 380 to 435, 436 to 468,
// 469 to 551 and 552 to 583 of the file. With fewer lines than the block
// needs (or no form) nothing changes and the result is -1, otherwise the
// lines needed (436, 469, 552, 584). A read failure raises
// platform::FileError. messages is not used.
int LoadLanguageImageEdit(TImageEdit* form, QString* messages, const QString& fileName);
int LoadLanguageEditWebsite(TEditWebsite* form, QString* messages, const QString& fileName);
int LoadLanguageEditShape(TEditShape* form, QString* messages, const QString& fileName);
int LoadLanguageEditVideo(TEditVideo* form, QString* messages, const QString& fileName);

// The dialogs' components as their blocks reach them.
std::unique_ptr<common::LanguageTargets> imageEditLanguageTargets(TImageEdit* form);
std::unique_ptr<common::LanguageTargets> editWebsiteLanguageTargets(TEditWebsite* form);
std::unique_ptr<common::LanguageTargets> editShapeLanguageTargets(TEditShape* form);
std::unique_ptr<common::LanguageTargets> editVideoLanguageTargets(TEditVideo* form);

} // namespace vistrel::designer
