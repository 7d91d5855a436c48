// Insert tab: one graphic or a slideshow over the whole display, with its
// preview and the Insert/Hide toggle.
#include "console/form1.h"

#include "common/up_down.h"
#include "console/layout_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vistrel::console {

// Takes the page's widgets by object name, then lays them out with the preview on the left and the
// graphic and slideshow controls on the right.
void TForm1::buildInsertTab() {
    PathForSlideshowL = take<QLabel>("PathForSlideshowL");
    TimeSlideshowL = take<QLabel>("TimeSlideshowL");
    InsertHideB = take<QPushButton>("InsertHideB");
    LoadInsertB = take<QPushButton>("LoadInsertB");
    InsertPreviewGB = take<QGroupBox>("InsertPreviewGB");
    InsertPicture = take<QLabel>("InsertPicture");
    LoadpathB = take<QPushButton>("LoadpathB");
    InsertGraphicRB = take<QRadioButton>("InsertGraphicRB");
    InsertSlideshowRB = take<QRadioButton>("InsertSlideshowRB");
    TimeSlideshowE = take<QLineEdit>("TimeSlideshowE");
    TimeSlideshowUD = take<TUpDown>("TimeSlideshowUD");
    ContinousSlideShowCB = take<QCheckBox>("ContinousSlideShowCB");

    // The slide time runs from 1 to 32767 and starts at 30.
    TimeSlideshowUD->setRange(1, 32767);
    TimeSlideshowUD->setPosition(30);
    // The folder can be long: the label does not widen the window.
    keepDesignedWidth(PathForSlideshowL);
    PathForSlideshowL->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    // The picture is not scaled, and the Ignored policy keeps a large pixmap from growing the
    // page; the 320 by 240 minimum keeps the preview visible.
    InsertPicture->setScaledContents(false);
    InsertPicture->setMinimumSize(320, 240);
    InsertPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* preview = new QVBoxLayout(InsertPreviewGB);
    preview->addWidget(InsertPicture);

    auto* controls = new QVBoxLayout;
    controls->setSpacing(4);
    controls->addWidget(InsertGraphicRB);
    auto* graphic = new QHBoxLayout;
    graphic->addSpacing(20);
    graphic->addWidget(LoadInsertB);
    graphic->addStretch(1);
    controls->addLayout(graphic);
    controls->addSpacing(8);
    controls->addWidget(InsertSlideshowRB);
    auto* slideshow = new QGridLayout;
    // The empty 20-pixel column indents the slideshow controls under their radio button, matching
    // the 20-pixel spacing in the graphic row.
    slideshow->setColumnMinimumWidth(0, 20);
    slideshow->addWidget(LoadpathB, 0, 1, 1, 2, Qt::AlignLeft);
    slideshow->addWidget(PathForSlideshowL, 1, 1, 1, 2);
    TimeSlideshowL->setBuddy(TimeSlideshowE);
    slideshow->addWidget(TimeSlideshowL, 2, 1);
    slideshow->addLayout(editWithUpDown(TimeSlideshowE, TimeSlideshowUD, 6), 2, 2);
    slideshow->addWidget(ContinousSlideShowCB, 3, 1, 1, 2);
    slideshow->setColumnStretch(2, 1);
    controls->addLayout(slideshow);
    controls->addSpacing(16);
    // The three buttons get the same minimum width, so they line up in the column.
    for (QPushButton* b : {LoadInsertB, LoadpathB, InsertHideB})
        b->setMinimumWidth(130);
    controls->addWidget(InsertHideB, 0, Qt::AlignLeft);
    controls->addStretch(1);

    auto* page = new QHBoxLayout(InsertTS);
    // The preview takes three parts of the page width and the controls two.
    page->addWidget(InsertPreviewGB, 3);
    page->addLayout(controls, 2);
    // The page opens in single-graphic mode.
    InsertGraphicRB->setChecked(true);
    m_focusOrder << InsertGraphicRB << LoadInsertB << InsertSlideshowRB << LoadpathB << TimeSlideshowE
                 << ContinousSlideShowCB << InsertHideB;
}

} // namespace vistrel::console
