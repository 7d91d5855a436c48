// QeString::AdjustFormLayout on real Qt forms (offscreen).
#include "common/qestring.h"

#include <QCommandLinkButton>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

void setPointSize(QWidget& form, int points) {
    QFont font = form.font();
    font.setPointSize(points);
    form.setFont(font);
}

// An absolutely positioned form of 800 x 600 at 100, 50.
void prepareForm(QWidget& form, bool scaled, int points) {
    form.setGeometry(100, 50, 800, 600);
    if (scaled)
        form.setProperty("scaled", true);
    setPointSize(form, points);
}

template <class W> W* place(QWidget& parent, int x, int y, int w, int h) {
    auto* widget = new W(&parent);
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace

TEST(QeStringLayout, FormWithLayoutStaysExactlyAsItIs) {
    QWidget form;
    prepareForm(form, true, 9);
    form.setProperty("frameHeight", 39);
    auto* layout = new QVBoxLayout(&form);
    auto* label = new QLabel("Score", &form);
    auto* button = new QPushButton("Ok", &form);
    button->setProperty("anchorBottom", true);
    layout->addWidget(label);
    layout->addWidget(button);
    layout->activate();

    const QRect formBefore = form.geometry();
    const QRect labelBefore = label->geometry();
    const QRect buttonBefore = button->geometry();
    QeString().AdjustFormLayout(&form);
    EXPECT_EQ(form.geometry(), formBefore);
    EXPECT_EQ(label->geometry(), labelBefore);
    EXPECT_EQ(button->geometry(), buttonBefore);
}

TEST(QeStringLayout, ScaledNinePointFormScalesMappedDirectChildren) {
    QWidget form;
    prepareForm(form, true, 9);
    auto* label = place<QLabel>(form, 8, 100, 75, 25);
    auto* panel = place<QFrame>(form, 100, 100, 100, 100);
    auto* nested = place<QLabel>(*panel, 10, 10, 50, 20);
    auto* subclass = place<QCommandLinkButton>(form, 100, 200, 200, 60);
    auto* statusBar = place<QStatusBar>(form, 0, 570, 800, 30);
    auto* shape = place<QWidget>(form, 300, 100, 100, 100);
    shape->setProperty("vclClass", "TShape");
    auto* renamed = place<QLabel>(form, 300, 300, 100, 100);
    renamed->setProperty("vclClass", "TSLabel");
    auto* dialog = new QDialog(&form);
    dialog->setProperty("vclClass", "TPanel");
    dialog->setGeometry(10, 10, 100, 100);
    new QTimer(&form);

    QeString::AdjustFormLayout(&form);

    EXPECT_EQ(label->geometry(), QRect(8, 108, 81, 27));
    EXPECT_EQ(panel->geometry(), QRect(108, 108, 108, 108));
    EXPECT_EQ(shape->geometry(), QRect(325, 108, 108, 108));
    EXPECT_EQ(nested->geometry(), QRect(10, 10, 50, 20));
    EXPECT_EQ(subclass->geometry(), QRect(100, 200, 200, 60));
    EXPECT_EQ(statusBar->geometry(), QRect(0, 570, 800, 30));
    EXPECT_EQ(renamed->geometry(), QRect(300, 300, 100, 100));
    EXPECT_EQ(dialog->geometry(), QRect(10, 10, 100, 100));
    EXPECT_EQ(form.geometry(), QRect(108, 54, 866, 650));
}

TEST(QeStringLayout, NoScalingWithoutScaledPropertyOrNinePointFont) {
    struct Case {
        bool scaled;
        int points;
    };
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
    EXPECT_FALSE(form.testAttribute(Qt::WA_Resized));
    EXPECT_FALSE(form.testAttribute(Qt::WA_Moved));
    EXPECT_FALSE(label->testAttribute(Qt::WA_Resized));
    EXPECT_FALSE(label->testAttribute(Qt::WA_Moved));
}

TEST(QeStringLayout, NullFormAndHugePositionsAreSafe) {
    QeString::AdjustFormLayout(nullptr);

    QWidget form;
    prepareForm(form, true, 9);
    form.setProperty("frameHeight", -2147483647);
    auto* far = place<QLabel>(form, 2100000000, -2100000000, 75, 25);
    far->setProperty("anchorBottom", true);
    QeString::AdjustFormLayout(&form);
    const QRect r = far->geometry();
    EXPECT_GT(r.x(), 2100000000);
    EXPECT_GT(r.y(), -2147483647);
    EXPECT_EQ(r.width(), 81);
    EXPECT_EQ(r.height(), 27);
    EXPECT_GE(r.right(), r.left());
}
