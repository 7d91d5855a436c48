#include "common/choose_work_dir_texts.h"

#include "common/choose_work_dir_form.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace vistrel::common {

bool setChooseWorkDirTexts(TChooseWorkDirForm& form, const QStringList& lines, qsizetype first) {
    if (first < 0 || first > lines.size() - kChooseWorkDirTextCount)
        return false;
    qsizetype i = first;
    auto next = [&]() -> const QString& { return lines.at(i++); };

    form.setToolTip(next());
    form.setWindowTitle(next());
    form.WorkDirL->setText(next());
    form.WorkDirL->setToolTip(next());
    form.OkB->setText(next());
    form.OkB->setToolTip(next());
    form.ChangeWDAppGB->setTitle(next());
    form.ChangeWDAppGB->setToolTip(next());
    for (QAbstractButton* rb :
         {static_cast<QAbstractButton*>(form.ControlRB), static_cast<QAbstractButton*>(form.DesignerRB),
          static_cast<QAbstractButton*>(form.ClientRB), static_cast<QAbstractButton*>(form.AllAppRB)}) {
        rb->setText(next());
        rb->setToolTip(next());
    }
    form.WorkDirE->setToolTip(next());
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(form.Search), static_cast<QAbstractButton*>(form.Cancel)}) {
        b->setText(next());
        b->setToolTip(next());
    }
    return true;
}

} // namespace vistrel::common
