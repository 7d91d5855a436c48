#pragma once
// The image, shape, video and web-page dialogs of the editor's objects. Each
// is created once and shown modally; the canvas fills their controls before
// showing one and reads them after Ok (form1_object_dialogs.cpp). Ok ends
// with result 1, Cancel (and Esc) with 2, Enter confirms wherever the focus is.

#include "common/file_dialog.h"
#include "designer/dialogs.h"
#include "display/vcl_types.h"

#include <QImage>

class QCheckBox;
class QComboBox;
class QGridLayout;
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

// The frame the four dialogs share: Enter and Esc, the Ok and Cancel
// buttons and the number fields.
class TObjectDialog : public TEditorDialog {
    Q_OBJECT
public:
    TObjectDialog(const char* name, const char* caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A field named prefix + "L", "E", "UD" on row of grid.
    UpDownField addField(QGridLayout* grid, int row, int column, const QString& prefix, const QString& caption,
                         const QString& hint, int min, int max, int initial = 0);
    // The Ok and Cancel buttons (names given) in a row at the bottom.
    void addButtons(QGridLayout* grid, int row, const char* okName, const char* okCaption);
};

class TImageEdit : public TObjectDialog {
    Q_OBJECT
public:
    explicit TImageEdit(QWidget* parent = nullptr);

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
    UpDownField Top, Left, Height, Width, Reload;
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

class TEditShape : public TObjectDialog {
    Q_OBJECT
public:
    explicit TEditShape(QWidget* parent = nullptr);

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
    UpDownField PenWidth, Top, Left, Height, Width;
    display::TDisplaySurface* PreviewGB;
    // The working copy of the shape's kind, brush and pen.
    display::TShape* Shape1;
    common::TColorDialog ColorDialog1;

protected:
    void showEvent(QShowEvent* event) override;
};

class TEditVideo : public TObjectDialog {
    Q_OBJECT
public:
    explicit TEditVideo(QWidget* parent = nullptr);

    void SearchClick();
    // Top and left are enabled exactly when StretchCB is not checked.
    void StretchCBClick();

    QLineEdit* Edit1;
    QPushButton* Search;
    common::TFileDialog OpenVideo{common::TFileDialog::Open, QStringLiteral("OpenVideo")};
    QCheckBox* StretchCB;
    UpDownField Top, Left, Height, Width;
};

class TEditWebsite : public TObjectDialog {
    Q_OBJECT
public:
    explicit TEditWebsite(QWidget* parent = nullptr);

    void SearchClick();
    // The position and size fields are enabled exactly when FullScreen is
    // not checked.
    void FullScreenClick();

    QLineEdit* Edit1;
    QPushButton* Search;
    common::TFileDialog OpenWebsiteDlg{common::TFileDialog::Open, QStringLiteral("OpenWebsiteDlg")};
    QCheckBox* FullScreen;
    UpDownField Top, Left, Height, Width;
};

} // namespace vistrel::designer
