// General tab: the nine project slots F1 to F9 and the project buttons.
#include "console/form1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vistrel::console {

void TForm1::buildGeneralTab() {
    for (int n = 1; n <= kSlots; ++n) {
        DesignFileL[n] = take<QLabel>(QStringLiteral("DesignFileL%1").arg(n));
        Project[n] = take<QRadioButton>(QStringLiteral("Project%1").arg(n));
        ProjectFile[n] = take<QLineEdit>(QStringLiteral("ProjectFile%1").arg(n));
    }
    OpenProjectFile = take<QPushButton>("OpenProjectFile");
    SaveProjectFile = take<QPushButton>("SaveProjectFile");
    EditProject1 = take<QPushButton>("EditProject1");
    ResetProject = take<QPushButton>("ResetProject");

    // One row per slot: name, project file, the slot's radio button. The
    // radio buttons share the page, so one slot is active at a time.
    auto* grid = new QGridLayout(General);
    grid->setHorizontalSpacing(10);
    for (int n = 1; n <= kSlots; ++n) {
        DesignFileL[n]->setBuddy(ProjectFile[n]);
        grid->addWidget(DesignFileL[n], n - 1, 0);
        grid->addWidget(ProjectFile[n], n - 1, 1);
        grid->addWidget(Project[n], n - 1, 2);
        m_focusOrder << ProjectFile[n] << Project[n];
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 360);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    for (QPushButton* b : {OpenProjectFile, SaveProjectFile, EditProject1, ResetProject}) {
        b->setMinimumWidth(110);
        buttons->addWidget(b);
        m_focusOrder << b;
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, kSlots, 0, 1, 3);
    grid->setRowMinimumHeight(kSlots, 40);
    grid->setRowStretch(kSlots + 1, 1);
}

} // namespace vistrel::console
