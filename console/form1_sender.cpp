// The sender on the form: every display command of the console goes out
// through the core's sender; the form gives it the destination and its logs.
#include "common/log_memo.h"
#include "console/core/console_run.h"
#include "console/form1.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace vistrel::console {

void TForm1::SendDisplayCommand(const QString& command) {
    // Before the creation opened the sender and after closing freed it,
    // nothing is sent.
    if (m_run)
        m_run->sender.SendDisplayCommand(command);
}

bool TForm1::tabShown(QWidget* tab) const {
    const int index = PageControl1->indexOf(tab);
    return index >= 0 && PageControl1->isTabVisible(index);
}

void TForm1::setTabShown(QWidget* tab, bool shown) {
    const int index = PageControl1->indexOf(tab);
    if (index >= 0)
        PageControl1->setTabVisible(index, shown);
}

void TForm1::addMemoLine(QPlainTextEdit* memo, const QString& line) {
    // The memos keep their last lines and bytes only, so an event of hours
    // does not make them grow without end.
    common::appendLogLine(memo, line);
}

} // namespace vistrel::console
