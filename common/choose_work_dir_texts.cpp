#include "common/choose_work_dir_texts.h"

#include "common/choose_work_dir_form.h"
#include "common/qestring.h"
#include "platform/text_file.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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
    const std::initializer_list<QAbstractButton*> radios = {form.ControlRB, form.DesignerRB, form.ClientRB,
                                                            form.AllAppRB};
    for (QAbstractButton* rb : radios) {
        rb->setText(next());
        rb->setToolTip(next());
    }
    form.WorkDirE->setToolTip(next());
    const std::initializer_list<QAbstractButton*> buttons = {form.Search, form.Cancel};
    for (QAbstractButton* b : buttons) {
        b->setText(next());
        b->setToolTip(next());
    }
    return true;
}

int loadChooseWorkDirBlock(TChooseWorkDirForm* form, const QString& fileName, qsizetype first, int needed) {
    QeString reader;
    const QStringList lines = platform::splitLines(reader.LoadFromFile(fileName));
    if (form == nullptr || lines.size() < needed)
        return -1;
    setChooseWorkDirTexts(*form, lines, first);
    return needed;
}

} // namespace vistrel::common
