// How the console's forms look at their default size: nothing cut, nothing
// on top of something else, every tab read in a sensible order.

#include "console/edit_project.h"
#include "console/enter_foul.h"
#include "console/form1.h"
#include "tests/console/form_checks.h"
#include "tests/support/qt_print.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace vistrel::test {

namespace {

// Runs five rounds of posted events, pending events and top-layout activation. Activating a layout
// can post resize and layout events that only a later round delivers. The tests call this after
// show and before reading geometry.
void settle(QWidget* window) {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        if (window->layout())
            window->layout()->activate();
    }
}

// Puts one problem per line into the failure message that gtest prints.
std::string joined(const QStringList& problems) {
    return problems.join(QStringLiteral("\n")).toStdString();
}

} // namespace

// The parameter is a tab index into PageControl1; the instantiation below runs indexes 0 through
// 7.
class Form1LooksTest : public ::testing::TestWithParam<int> {};

TEST_P(Form1LooksTest, TabIsTidyAtTheDefaultSize) {
    console::TForm1 form;
    form.show();
    // The page is made current after show, so that only its controls are visible when geometry is
    // judged over the whole form.
    QWidget* page = form.PageControl1->widget(GetParam());
    form.PageControl1->setCurrentWidget(page);
    settle(&form);
    // Geometry is only judged at the default size, so a different size stops the test here.
    ASSERT_EQ(form.size(), QSize(console::TForm1::kDefaultWidth, console::TForm1::kDefaultHeight));
    // The frame (tab row, logo, Exit) and this tab.
    EXPECT_EQ(geometryProblems(&form, form.components()), QStringList())
        << joined(geometryProblems(&form, form.components()));
    // With the page as root, only its controls are judged, although the focus walk still starts
    // from the form's focused widget.
    const QStringList order = tabOrderProblems(&form, page, form.components());
    EXPECT_EQ(order, QStringList()) << joined(order);
    // An empty order would pass the checks above without testing anything, so the page must hold
    // at least one focusable control.
    EXPECT_FALSE(focusOrder(&form, page, form.components()).isEmpty());
}

// Holds one name per tab index. The list is indexed directly by the parameter, so it must stay as
// long as the Range below.
std::string tabName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"General", "Serial", "Settings", "Debug",
                                        "Manual",  "Player", "Insert",   "Export"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Tabs, Form1LooksTest, ::testing::Range(0, 8), tabName);

// The form is never shown; minimumSizeHint comes from its layouts alone.
TEST(Form1Looks, EverythingFitsTheDefaultSize) {
    console::TForm1 form;
    const QSize need = form.minimumSizeHint();
    EXPECT_LE(need.width(), console::TForm1::kDefaultWidth);
    EXPECT_LE(need.height(), console::TForm1::kDefaultHeight);
    // A screen of 1024 x 768 takes the window with its frame.
    EXPECT_LE(console::TForm1::kDefaultWidth, 1000);
    EXPECT_LE(console::TForm1::kDefaultHeight, 730);
}

// Walks the focus chain of the whole form, unshown, and assigns each control to the page that
// contains it. Controls on no page, such as the tab bar or Exit, are skipped, and page indexes
// must never decrease along the walk.
TEST(Form1Looks, TabKeyGoesThroughTheTabsInTheirOrderThenExit) {
    console::TForm1 form;
    const QList<QWidget*> all = focusOrder(&form, &form, form.components());
    ASSERT_FALSE(all.isEmpty());
    int lastPage = -1;
    for (QWidget* w : all) {
        int page = -1;
        for (int i = 0; i < form.PageControl1->count(); ++i)
            if (form.PageControl1->widget(i)->isAncestorOf(w))
                page = i;
        if (page < 0)
            continue;
        EXPECT_GE(page, lastPage) << w->objectName().toStdString();
        lastPage = page;
    }
    // Exit must close the round, after every page.
    EXPECT_EQ(all.last(), form.Exit);
}

TEST(DialogLooks, ProjectEditorIsTidy) {
    console::TForm1 form;
    console::TEditProject dialog(&form);
    dialog.show();
    settle(&dialog);
    EXPECT_EQ(geometryProblems(&dialog, dialog.components()), QStringList())
        << joined(geometryProblems(&dialog, dialog.components()));
    EXPECT_EQ(tabOrderProblems(&dialog, &dialog, dialog.components()), QStringList())
        << joined(tabOrderProblems(&dialog, &dialog, dialog.components()));
    // The dialog's focus walk must begin at the script file combo.
    EXPECT_EQ(focusOrder(&dialog, &dialog, dialog.components()).first(), dialog.ScriptFilesCB);
}

TEST(DialogLooks, FoulDialogIsTidyWithThePlayerNumberFirst) {
    console::TForm1 form;
    console::TEnterFoul dialog(&form);
    dialog.show();
    settle(&dialog);
    // The dialog keeps its designed client size after show and layout.
    EXPECT_EQ(dialog.size(), QSize(console::TEnterFoul::kClientWidth, console::TEnterFoul::kClientHeight));
    EXPECT_EQ(geometryProblems(&dialog, dialog.components()), QStringList())
        << joined(geometryProblems(&dialog, dialog.components()));
    EXPECT_EQ(tabOrderProblems(&dialog, &dialog, dialog.components()), QStringList())
        << joined(tabOrderProblems(&dialog, &dialog, dialog.components()));
    const QList<QWidget*> order = focusOrder(&dialog, &dialog, dialog.components());
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first(), dialog.PlayerNumberCB);
}

// The checks themselves find what they are there to find.
TEST(FormChecks, FindOverlapCutTextAndABackwardTabOrder) {
    QWidget window;
    // The window is registered as the form, so formControls leaves it out and only the three added
    // widgets are judged.
    console::FormComponents c(&window, QStringLiteral("Window"));
    auto* first = new QPushButton(QStringLiteral("First"), &window);
    auto* second = new QPushButton(QStringLiteral("Second"), &window);
    auto* cut = new QLabel(QStringLiteral("A caption much wider than its label"), &window);
    c.add(QStringLiteral("First"), first);
    c.add(QStringLiteral("Second"), second);
    c.add(QStringLiteral("Cut"), cut);
    window.resize(400, 200);
    first->setGeometry(10, 100, 100, 30);
    second->setGeometry(60, 10, 100, 30); // above First, not to its right
    cut->setGeometry(200, 10, 30, 20);    // text cut
    window.show();
    settle(&window);
    // At first the two buttons are far apart vertically, and the label cannot hold its text in
    // 30x20, so the label is the only problem reported.
    QStringList problems = geometryProblems(&window, c);
    EXPECT_EQ(problems.size(), 1) << joined(problems);
    EXPECT_TRUE(problems.value(0).contains("Cut (QLabel)")) << joined(problems);

    // Second now spans y 90 to 119 and x 60 to 159, which crosses First at x 10 to 109, y 100 to
    // 129.
    second->setGeometry(60, 90, 100, 30); // now on top of First
    problems = geometryProblems(&window, c);
    EXPECT_TRUE(problems.join(u'|').contains("overlaps")) << joined(problems);
    // First ends at x 109, and Second at 111 leaves one free column, which is inside the 2-pixel
    // margin.
    second->setGeometry(111, 100, 100, 30); // right beside it, no gap
    problems = geometryProblems(&window, c);
    EXPECT_TRUE(problems.join(u'|').contains("touches")) << joined(problems);

    second->setGeometry(60, 10, 100, 30);
    // Visiting First then Second puts Second next while it lies 90 pixels higher and starts left
    // of First's right edge, which is a step back up.
    QWidget::setTabOrder(first, second);
    window.setFocus();
    EXPECT_TRUE(tabOrderProblems(&window, &window, c).join(u'|').contains("back up")) << joined(problems);
}

} // namespace vistrel::test
