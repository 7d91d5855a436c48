#pragma once
// TLabelEdit: the dialog that edits one label of a design. Everything it
// edits lives in its own controls; the preview TestLabel is a display label
// on a small display surface of its own, so it measures its text exactly as
// the canvas's labels do. The canvas fills the controls from a label before
// showing the dialog and copies them back after OK (fillFrom, applyTo).

#include "common/language_loader.h"
#include "designer/dialogs.h"
#include "display/vcl_types.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vistrel::common {
class TUpDown;
}
namespace vistrel::display {
class TDisplaySurface;
class TSLabel;
} // namespace vistrel::display

namespace vistrel::designer {

class TForm1;

class TLabelEdit : public TEditorDialog {
    Q_OBJECT
public:
    explicit TLabelEdit(QWidget* parent = nullptr);
    ~TLabelEdit() override;

    // Start-up, again after each change of the language file: the language
    // block (when a file is set) and the number list "1" to "999".
    // firstCreation: the call at creation.
    void FormCreate(bool firstCreation);

    // Shows the dialog modally: 1 for OK, 2 for Cancel or any other close.
    int ShowModal();

    // The canvas's side: the label's values into the controls, and back.
    void fillFrom(const display::TSLabel& label);
    void applyTo(display::TSLabel& label) const;

    // The handlers of the controls.
    void FontClick();
    void ColorClick();
    void Edit1Change();
    void LAlignmentCBChange();
    void AutoSizeCClick();

    // The font and colour choosers: they edit the value and return true when
    // the user confirms. Tests put their own in place of the platform dialogs.
    std::function<bool(display::TFontSpec& font, bool fixedPitchOnly)> chooseFont;
    std::function<bool(qint32& color)> chooseColor;

    QLabel *ChangeEventL, *ContentL, *PositionL, *NumberL, *LabelNameL;
    QComboBox *ChangeEventCB, *ContentCB, *PositionCB, *PlaceCB, *LAlignmentCB;
    QLineEdit* Edit1;
    QLabel *TopL, *LeftL, *HeightL, *WidthL;
    QLineEdit *TopE, *LeftE, *HeightE, *WidthE;
    common::TUpDown *TopUD, *LeftUD, *HeightUD, *WidthUD;
    QCheckBox *AutoSizeC, *TransparentCB, *ShowFixedPitchOnly;
    QGroupBox* PreviewGB;
    display::TDisplaySurface* PreviewSurface;
    display::TSLabel* TestLabel;
    QPushButton *Font, *Color, *OK, *Cancel;

private:
    void takeTestLabelSize();
};

// The language loader of the label dialog: lines 141 to 372 of the file.
// With fewer than 373 lines nothing changes and the result is -1, otherwise
// 373. A read failure raises platform::FileError. messages is not used.
int LoadLanguageLabelEdit(TLabelEdit* form, QString* messages, const QString& fileName);
// The dialog's components as its block reaches them.
std::unique_ptr<common::LanguageTargets> labelEditLanguageTargets(TLabelEdit* form);

// The label's dialog from the canvas: filled from the label, shown modally
// and, after OK, applied to the label, with the design marked unsaved.
// Returns the modal result (1 OK, 2 Cancel).
int editLabelProperties(TForm1& form, display::TSLabel& label, TLabelEdit& dialog);

} // namespace vistrel::designer
