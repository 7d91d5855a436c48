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

int TForm1::Hosts::timePrecision() const {
    return m_form.TimePrecision;
}

QString TForm1::Hosts::swimDistanceUnit() const {
    return m_form.DistanceUnit;
}

void TForm1::Hosts::addDllMemoLine(const QString& line) {
    m_dllMemoFeed->add(line);
}

void TForm1::Hosts::addDllMemoLines(const QString& line, qsizetype times) {
    m_dllMemoFeed->add(line, times);
}

void TForm1::Hosts::addMemo2Line(const QString& line) {
    m_memo2Feed->add(line);
}

namespace {

// The records' view of the run's result delay timers. The run is built anew
// by every creation of the form, so each call looks it up.
class RunDelayTimers : public ResultDelayTimers {
public:
    explicit RunDelayTimers(TForm1& form) : m_form(form) {}
    void setDelayInterval(TimerKind kind, int ms) override { m_form.run()->delays.setInterval(kind, ms); }
    int delayInterval(TimerKind kind) const override { return m_form.run()->delays.interval(kind); }
    void startDelayTimer(TimerKind kind, int index) override { m_form.run()->delays.start(kind, index); }
    void stopDelayTimer(TimerKind kind, int index) override { m_form.run()->delays.stop(kind, index); }
    void stopAllDelayTimers() override { m_form.run()->delays.stopAll(); }

private:
    TForm1& m_form;
};

} // namespace

ResultDelayTimers* TForm1::Hosts::delayTimers() {
    if (!m_delayTimers)
        m_delayTimers = std::make_unique<RunDelayTimers>(m_form);
    return m_delayTimers.get();
}

} // namespace vistrel::console
