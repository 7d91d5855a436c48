// The shared file and colour dialogs: the filters they offer and the colour
// numbers they hand back, through Qt's own dialogs as the operator uses them.

#include "common/file_dialog.h"
#include "tests/designer/dialog_answer.h"

#include <QColor>
#include <QColorDialog>

#include <gtest/gtest.h>

namespace {

using vistrel::common::TColorDialog;
using vistrel::common::TFileDialog;

TEST(FileDialogFilters, PairsOfNameAndPatternsBecomeQtFilters) {
    const struct {
        const char* filter;
        QStringList offered;
    } cases[] = {
        {"Sprachen|*.lng|Alle|*.*", {"Sprachen (*.lng)", "Alle (*.*)"}},
        {"Designfiles|*.txt", {"Designfiles (*.txt)"}},
        {"Projects|*.dcp;*.txt", {"Projects (*.dcp *.txt)"}},
        // No filter at all: the dialog lists every file.
        {"", {}},
        // A name without patterns offers nothing.
        {"Designfiles", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFileDialog::qtFilters(QString::fromUtf8(c.filter)), c.offered) << c.filter;
}

// The operator picks a colour in Qt's dialog; the display language numbers
// it with red in the low byte.
TEST(ColorDialog, ChosenColourComesBackAsTheDisplayNumber) {
    TColorDialog::setAnswerer({}); // Qt's dialog itself
    const struct {
        Qt::GlobalColor picked;
        qint32 number;
    } cases[] = {{Qt::red, 255}, {Qt::green, 65280}, {Qt::blue, 16711680}, {Qt::white, 16777215}};
    for (const auto& c : cases) {
        TColorDialog dialog;
        vistrel::designer::test::answerDialog<QColorDialog>(
            [&](QColorDialog* shown) { shown->setCurrentColor(QColor(c.picked)); }, QDialog::Accepted);
        ASSERT_TRUE(dialog.Execute(nullptr)) << c.number;
        EXPECT_EQ(dialog.Color, c.number);
    }
}

TEST(ColorDialog, OpensOnTheCurrentColourAndCancelKeepsIt) {
    TColorDialog dialog;
    dialog.Color = 16711680; // blue
    QColor offered;
    vistrel::designer::test::answerDialog<QColorDialog>(
        [&](QColorDialog* shown) { offered = shown->currentColor(); }, QDialog::Rejected);
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(offered, QColor(Qt::blue));
    EXPECT_EQ(dialog.Color, 16711680);
}

} // namespace
