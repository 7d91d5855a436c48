// The main form as the network-display records see it: the run's tables and
// competitors, the work directory and the Debug tab's memos.
#include "console/core/console_run.h"
#include "console/form1_hosts.h"

#include <QPlainTextEdit>

namespace vistrel::console {

// The reader lives inside the run (FormInputs), so the run exists whenever
// it asks.
DesignBindings& TForm1::Hosts::bindings() {
    return m_form.run()->bindings;
}

ProjectState& TForm1::Hosts::project() {
    return m_form.run()->project;
}

std::vector<TCompetitor>& TForm1::Hosts::competitors() {
    return m_form.run()->Competitors;
}

QString TForm1::Hosts::workDir() const {
    return m_form.WorkDir;
}

void TForm1::Hosts::addDllMemoLine(const QString& line) {
    m_form.addMemoLine(m_form.DLLMemo, line);
}

void TForm1::Hosts::addMemo2Line(const QString& line) {
    m_form.addMemoLine(m_form.Memo2, line);
}

void TForm1::Hosts::addSerEventsLine(const QString& line) {
    m_form.addMemoLine(m_form.SerEvents, line);
}

} // namespace vistrel::console
