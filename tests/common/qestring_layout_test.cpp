// QeString::AdjustFormLayout on real Qt forms (offscreen).
#include "common/qestring.h"

#include <QComboBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets the point size on the form's font, which Qt passes on to child widgets that have not set
// their own.
void setPointSize(QWidget& form, int points) {
    QFont font = form.font();
    font.setPointSize(points);
    form.setFont(font);
}

// An absolutely positioned form of 800 x 600 at 100, 50.
void prepareForm(QWidget& form, bool scaled, int points) {
    form.setGeometry(100, 50, 800, 600);
    // Without this property, or with a point size other than 9, AdjustFormLayout leaves sizes
    // alone.
    if (scaled)
        form.setProperty("scaled", true);
    setPointSize(form, points);
}

// setGeometry marks the new widget as moved and resized. These tests use that to stand for a
// control placed by the program rather than by a layout.
template <class W> W* place(QWidget& parent, int x, int y, int w, int h) {
    auto* widget = new W(&parent);
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace

// A form with a layout keeps its own geometry, and so do the controls its layout arranges, even
// one marked anchorBottom; only the overlay, placed by hand, is scaled.
TEST(QeStringLayout, FormWithLayoutKeepsWhatItsLayoutArranges) {
    QWidget form;
    prepareForm(form, true, 9);
    form.setProperty("frameHeight", 39);
    auto* layout = new QVBoxLayout(&form);
    auto* label = new QLabel("Score", &form);
    auto* button = new QPushButton("Ok", &form);
    button->setProperty("anchorBottom", true);
    layout->addWidget(label);
    layout->addWidget(button);
    // activate() makes the layout set its children's geometry before the call, so the values
    // recorded below are the arranged ones.
    layout->activate();
    // Placed by the program on top of the arranged controls.
    auto* overlay = place<QLabel>(form, 8, 100, 75, 25);

    const QRect formBefore = form.geometry();
    const QRect labelBefore = label->geometry();
    const QRect buttonBefore = button->geometry();
    QeString().AdjustFormLayout(&form);
    EXPECT_EQ(form.geometry(), formBefore);
    EXPECT_EQ(label->geometry(), labelBefore);
    EXPECT_EQ(button->geometry(), buttonBefore);
    EXPECT_EQ(overlay->geometry(), QRect(8, 108, 81, 27));
}

TEST(QeStringLayout, ScaledNinePointFormScalesMappedControls) {
    QWidget form;
    prepareForm(form, true, 9);
    auto* label = place<QLabel>(form, 8, 100, 75, 25);
    auto* panel = place<QFrame>(form, 100, 100, 100, 100);
    auto* nested = place<QLabel>(*panel, 10, 10, 50, 20);
    auto* subclass = place<QCommandLinkButton>(form, 100, 200, 200, 60);
    auto* statusBar = place<QStatusBar>(form, 0, 570, 800, 30);
    auto* shape = place<QWidget>(form, 300, 100, 100, 100);
    // A plain QWidget is scaled once its vclClass names a mapped class, while an unmapped name on
    // a QLabel (TSLabel below) turns scaling off for it.
    shape->setProperty("vclClass", "TShape");
    auto* renamed = place<QLabel>(form, 300, 300, 100, 100);
    renamed->setProperty("vclClass", "TSLabel");
    // A dialog, even one with a mapped vclClass, and a child that is not a widget are both
    // expected to be left alone.
    auto* dialog = new QDialog(&form);
    dialog->setProperty("vclClass", "TPanel");
    dialog->setGeometry(10, 10, 100, 100);
    new QTimer(&form);

    QeString::AdjustFormLayout(&form);

    // Scaling multiplies by 13/12 and drops the fraction, so 75 becomes 81, 25 becomes 27, 100
    // becomes 108 and 8 stays 8.
    EXPECT_EQ(label->geometry(), QRect(8, 108, 81, 27));
    EXPECT_EQ(panel->geometry(), QRect(108, 108, 108, 108));
    EXPECT_EQ(shape->geometry(), QRect(325, 108, 108, 108));
    EXPECT_EQ(nested->geometry(), QRect(10, 10, 54, 21));
    // A subclass of a mapped class is not scaled, and neither is a status bar.
    EXPECT_EQ(subclass->geometry(), QRect(100, 200, 200, 60));
    EXPECT_EQ(statusBar->geometry(), QRect(0, 570, 800, 30));
    EXPECT_EQ(renamed->geometry(), QRect(300, 300, 100, 100));
    EXPECT_EQ(dialog->geometry(), QRect(10, 10, 100, 100));
    // The form scales too, so 100, 50, 800, 600 become 108, 54, 866, 650.
    EXPECT_EQ(form.geometry(), QRect(108, 54, 866, 650));
}

TEST(QeStringLayout, NoScalingWithoutScaledPropertyOrNinePointFont) {
    struct Case {
        bool scaled;
        int points;
    };
    // Each case lacks one of the two conditions: the property, or a 9 point font.
    for (const Case c : {Case{false, 9}, Case{true, 10}, Case{true, 8}}) {
        QWidget form;
        prepareForm(form, c.scaled, c.points);
        auto* label = place<QLabel>(form, 8, 100, 75, 25);
        QeString::AdjustFormLayout(&form);
        SCOPED_TRACE(testing::Message() << "scaled " << c.scaled << " points " << c.points);
        EXPECT_EQ(label->geometry(), QRect(8, 100, 75, 25));
        EXPECT_EQ(form.geometry(), QRect(100, 50, 800, 600));
    }
}

TEST(QeStringLayout, BottomAnchorMovesOnlyByAStatedFrameHeight) {
    struct Case {
        QVariant frameHeight;
        int expectedTop;
    };
    // The anchored button moves by 27 minus the frameHeight, so 39 gives 500 - 12 = 488 and 20
    // gives 507. A missing or non-numeric value moves nothing, and a numeric string counts as its
    // number.
    const Case cases[] = {
        {QVariant(), 500},   {QVariant(27), 500},   {QVariant(39), 488},
        {QVariant(20), 507}, {QVariant("39"), 488}, {QVariant("tall"), 500},
    };
    for (const Case& c : cases) {
        QWidget form;
        prepareForm(form, false, 9);
        if (c.frameHeight.isValid())
            form.setProperty("frameHeight", c.frameHeight);
        auto* anchored = place<QPushButton>(form, 8, 500, 75, 25);
        anchored->setProperty("anchorBottom", true);
        auto* topOnly = place<QPushButton>(form, 100, 500, 75, 25);
        // A status bar stays put even when marked anchorBottom, and an unmarked button never
        // moves.
        auto* statusBar = place<QStatusBar>(form, 0, 500, 800, 30);
        statusBar->setProperty("anchorBottom", true);

        QeString::AdjustFormLayout(&form);
        SCOPED_TRACE(c.frameHeight.toString().toStdString());
        EXPECT_EQ(anchored->geometry(), QRect(8, c.expectedTop, 75, 25));
        EXPECT_EQ(topOnly->geometry(), QRect(100, 500, 75, 25));
        EXPECT_EQ(statusBar->geometry(), QRect(0, 500, 800, 30));
        EXPECT_EQ(form.geometry(), QRect(100, 50, 800, 600));
    }
}

TEST(QeStringLayout, TwoCallsApplyTwice) {
    QWidget form;
    prepareForm(form, true, 9);
    form.setProperty("frameHeight", 39);
    auto* label = place<QLabel>(form, 8, 100, 75, 25);
    auto* button = place<QPushButton>(form, 8, 500, 75, 25);
    button->setProperty("anchorBottom", true);
    // Each call scales again from the current geometry. Traced for the anchored button: 500 scales
    // to 541, and the 39 frame height moves it up 12 to 529. The second call gives 573 and then
    // 561.
    QeString::AdjustFormLayout(&form);
    QeString::AdjustFormLayout(&form);
    EXPECT_EQ(label->geometry(), QRect(8, 117, 87, 29));
    EXPECT_EQ(button->geometry(), QRect(8, 561, 87, 29));
    EXPECT_EQ(form.geometry(), QRect(117, 58, 938, 704));
}

TEST(QeStringLayout, UnchangedWidgetsAreNotMarkedAsPlaced) {
    // A widget never placed by the program is still sized by Qt when shown.
    QWidget form;
    setPointSize(form, 9);
    auto* label = new QLabel("Home", &form);
    QeString::AdjustFormLayout(&form);
    // The form has no scaled property, so nothing changes, and the Qt attributes that record a set
    // position and size stay unset.
    EXPECT_FALSE(form.testAttribute(Qt::WA_Resized));
    EXPECT_FALSE(form.testAttribute(Qt::WA_Moved));
    EXPECT_FALSE(label->testAttribute(Qt::WA_Resized));
    EXPECT_FALSE(label->testAttribute(Qt::WA_Moved));
}

TEST(QeStringLayout, NullFormAndHugePositionsAreSafe) {
    QeString::AdjustFormLayout(nullptr);

    QWidget form;
    prepareForm(form, true, 9);
    // Here both the shift of 27 minus frameHeight and the 13/12 scaling leave the int range. The
    // checks ask only that x grows, y stays above the frame height, the size scales as usual and
    // the rectangle is not inverted.
    form.setProperty("frameHeight", -2147483647);
    auto* far = place<QLabel>(form, 2100000000, -2100000000, 75, 25);
    far->setProperty("anchorBottom", true);
    QeString::AdjustFormLayout(&form);
    const QRect r = far->geometry();
    EXPECT_GT(r.x(), 2100000000);
    EXPECT_GT(r.y(), -2147483647);
    // 75 x 25 still scales to 81 x 27.
    EXPECT_EQ(r.width(), 81);
    EXPECT_EQ(r.height(), 27);
    EXPECT_GE(r.right(), r.left());
}

// Controls inside containers, pages and scroll boxes at any depth are the
// form's controls; the inner widgets of a composite control are not.
TEST(QeStringLayout, NestedControlsAreAdjustedButNotPartsOfControls) {
    QWidget form;
    prepareForm(form, true, 9);
    const QRect scaledControl(8, 108, 81, 27);

    auto* group = place<QGroupBox>(form, 10, 10, 200, 200);
    auto* inGroup = place<QLabel>(*group, 8, 100, 75, 25);
    auto* panel = place<QFrame>(form, 10, 300, 200, 200);
    auto* plain = place<QWidget>(*panel, 5, 5, 100, 100); // no class of its own
    auto* deep = place<QPushButton>(*plain, 8, 100, 75, 25);

    auto* pages = place<QTabWidget>(form, 300, 10, 300, 300);
    auto* page = new QWidget;
    auto* onPage = place<QLabel>(*page, 8, 100, 75, 25);
    pages->addTab(page, "Score");
    auto* listPage = new QListWidget;
    pages->addTab(listPage, "List");

    auto* scrollBox = place<QScrollArea>(form, 300, 400, 200, 100);
    auto* content = new QWidget;
    content->resize(400, 400);
    auto* inScrollBox = place<QLabel>(*content, 8, 100, 75, 25);
    scrollBox->setWidget(content);

    auto* splitter = place<QSplitter>(form, 600, 400, 200, 100);
    auto* pane = new QFrame;
    auto* inPane = place<QLabel>(*pane, 8, 100, 75, 25);
    splitter->addWidget(pane);

    auto* memo = place<QPlainTextEdit>(form, 10, 520, 100, 50);
    auto* upDown = place<QSpinBox>(form, 120, 520, 60, 25);
    auto* combo = place<QComboBox>(form, 200, 520, 100, 25);
    combo->setEditable(true);

    // The inner widgets, with the geometry they have before the fix-up.
    const std::vector<QWidget*> parts = {
        pages->tabBar(),
        listPage->verticalScrollBar(),
        scrollBox->verticalScrollBar(),
        memo->verticalScrollBar(),
        upDown->findChild<QLineEdit*>(),
        combo->lineEdit(),
        page,
        content,
        pane,
    };
    // Geometry is recorded before the call, so the check below shows that the call leaves the
    // inner widgets untouched. These are the tab bar, the scroll bars, the editors of the spin box
    // and combo box, and the page, scroll content and splitter pane that Qt places.
    std::vector<QRect> partsBefore;
    for (QWidget* part : parts) {
        ASSERT_NE(part, nullptr);
        partsBefore.push_back(part->geometry());
    }

    QeString::AdjustFormLayout(&form);

    EXPECT_EQ(group->geometry(), QRect(10, 10, 216, 216));
    // The plain QWidget keeps its geometry, yet the button inside it is scaled.
    EXPECT_EQ(plain->geometry(), QRect(5, 5, 100, 100));
    for (QWidget* nested : std::vector<QWidget*>{inGroup, deep, onPage, inScrollBox, inPane})
        EXPECT_EQ(nested->geometry(), scaledControl) << nested->metaObject()->className();
    EXPECT_EQ(pages->geometry(), QRect(325, 10, 325, 325));
    // 520 scales to 563 and 50 to 54, and the width 100 becomes 108 while x 10 stays 10.
    EXPECT_EQ(memo->geometry(), QRect(10, 563, 108, 54));
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(parts[i]->geometry(), partsBefore[i]) << parts[i]->metaObject()->className();
}

// What a layout places stays; what the program placed moves, also when its
// parent is arranged by a layout or has one for other controls.
TEST(QeStringLayout, LayoutPlacedControlsStayProgramPlacedOnesMove) {
    QWidget form;
    prepareForm(form, true, 9);
    auto* holder = place<QWidget>(form, 10, 10, 400, 400);
    auto* layout = new QVBoxLayout(holder);
    auto* arranged = new QLabel("Home", holder);
    layout->addWidget(arranged);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* inRow = new QPushButton("Ok", holder);
    row->addWidget(inRow);
    auto* arrangedPanel = new QFrame(holder);
    row->addWidget(arrangedPanel);
    auto* onArrangedPanel = place<QLabel>(*arrangedPanel, 8, 100, 75, 25);
    // A label placed by hand on a widget whose layout arranges other controls is still scaled.
    auto* free = place<QLabel>(*holder, 8, 100, 75, 25);
    layout->activate();

    const QRect arrangedBefore = arranged->geometry();
    const QRect inRowBefore = inRow->geometry();
    const QRect panelBefore = arrangedPanel->geometry();
    QeString::AdjustFormLayout(&form);

    EXPECT_EQ(arranged->geometry(), arrangedBefore);
    EXPECT_EQ(inRow->geometry(), inRowBefore);
    EXPECT_EQ(arrangedPanel->geometry(), panelBefore);
    // The label on the arranged panel was placed by the program, so it scales even though the
    // panel is laid out.
    EXPECT_EQ(onArrangedPanel->geometry(), QRect(8, 108, 81, 27));
    EXPECT_EQ(free->geometry(), QRect(8, 108, 81, 27));
    EXPECT_EQ(form.geometry(), QRect(108, 54, 866, 650));
}

// A main window's own layout frames only its central widget: with controls
// placed by the program there, the window grows with them.
TEST(QeStringLayout, MainWindowFollowsItsCentralWidget) {
    // With a central layout the window keeps its size; without one it grows by 13/12 like a plain
    // form. In both cases the central widget itself keeps its geometry.
    for (const bool centralLayout : {false, true}) {
        SCOPED_TRACE(centralLayout ? "central widget with a layout" : "central widget without a layout");
        QMainWindow form;
        prepareForm(form, true, 9);
        auto* central = new QWidget;
        form.setCentralWidget(central);
        if (centralLayout)
            new QVBoxLayout(central);
        auto* label = place<QLabel>(*central, 8, 100, 75, 25);
        const QRect centralBefore = central->geometry();

        QeString::AdjustFormLayout(&form);

        EXPECT_EQ(label->geometry(), QRect(8, 108, 81, 27));
        EXPECT_EQ(central->geometry(), centralBefore);
        EXPECT_EQ(form.geometry(), centralLayout ? QRect(100, 50, 800, 600) : QRect(108, 54, 866, 650));
    }
}
