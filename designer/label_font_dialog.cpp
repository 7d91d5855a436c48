#include "designer/label_font_dialog.h"

#include "designer/core/font_dialog_entry.h"
#include "designer/core/font_dialog_face.h"
#include "designer/core/font_dialog_style.h"
#include "display/colors.h"
#include "display/font_spec.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace vistrel::designer {

namespace {

// The family by its name alone: the dialog gives a family it lists by
// foundry back as its entry ("Nimbus Sans [urw]").
FontFace faceOf(const QFont& f) {
    return {fontDialogEntryFamily(f.family()), f.pointSize(), f.bold(), f.italic(), f.underline(), f.strikeOut()};
}

} // namespace

// The label's font colour belongs to its font, as the class library's font
// dialog chooses it together with the effects.
bool runLabelFontDialog(QWidget* parent, display::TFontSpec& font, bool fixedPitchOnly) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setWindowTitle(QObject::tr("Font"));
    auto* fonts = new QFontDialog(&dialog);
    fonts->setWindowFlags(Qt::Widget);
    QFontDialog::FontDialogOptions options = QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog;
    if (fixedPitchOnly)
        options |= QFontDialog::MonospacedFonts;
    fonts->setOptions(options);
    // A family that is not installed shows as an installed stand-in that
    // offers every style, so that Bold and Italic can be chosen for it too;
    // an installed one as the dialog lists it, by foundry where it does.
    QFont given = display::toQFont(font);
    given.setFamily(fontDialogFamily(font.name, fixedPitchOnly));
    given.setPointSize(font.size > 0 ? font.size : 8);
    // The label's face by its weight and slant, not by a style name the
    // family may not have ("Regular" where DejaVu has "Book").
    given.setStyleName(fontDialogStyle(given.family(), given.weight(), font.italic));
    fonts->setCurrentFont(given);
    const FontFace shown = faceOf(fonts->currentFont());
    // A family picked keeps the label's weight and slant, or those of the
    // style the operator picked. The dialog has selected a style of the new
    // family by then; the closest face replaces it once the dialog is done
    // with the pick.
    auto keeper = std::make_shared<FontDialogStyleKeeper>(fonts->currentFont(), given.weight(), font.italic);
    QObject::connect(fonts, &QFontDialog::currentFontChanged, fonts, [fonts, keeper](const QFont& current) {
        const QString style = keeper->restyle(current);
        if (style.isEmpty())
            return;
        QMetaObject::invokeMethod(
            fonts,
            [fonts, family = current.family(), selected = current.styleName(), style] {
                QFont restyled = fonts->currentFont();
                if (restyled.family() != family || restyled.styleName() != selected)
                    return; // the operator has picked again meanwhile
                restyled.setStyleName(style);
                fonts->setCurrentFont(restyled);
            },
            Qt::QueuedConnection);
    });
    qint32 color = font.color;
    auto* colorButton = new QPushButton(QObject::tr("Font color..."), &dialog);
    colorButton->setObjectName(QStringLiteral("FontColor"));
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor chosen = QColorDialog::getColor(display::colorFromNumber(color), &dialog);
        if (chosen.isValid())
            color = display::colorNumber(chosen);
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addWidget(colorButton, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only what the operator changed: the label keeps the family it asks for
    // (designs name Windows fonts, which a display machine may have where
    // this one shows a stand-in) and the styles the dialog could not show.
    font = fontAfterDialog(font, shown, faceOf(fonts->currentFont()));
    font.color = color;
    return true;
}

} // namespace vistrel::designer
