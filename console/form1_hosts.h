#pragma once
// The main form as the console core sees it: the sender's logs, the host of
// design activation and manual scripts, the host of project loading, the
// host of the serial inputs and that of the network-display records.

#include "common/log_memo.h"
#include "console/core/activation_host.h"
#include "console/core/delay_timers.h"
#include "console/core/project_host.h"
#include "console/core/sender_log.h"
#include "console/inputs/network_display.h"
#include "console/form1.h"
#include "console/inputs/input_host.h"
#include "console/inputs/master_input.h"

#include <memory>

namespace vistrel::console {

class TForm1::Hosts : public SenderLog,
                      public ActivationHost,
                      public ProjectHost,
                      public InputHost,
                      public DelayTimerHost,
                      public NetworkDisplayHost,
                      public SerialTabView {
public:
    explicit Hosts(TForm1& form);
    ~Hosts() override;

    // SenderLog
    bool sendLogShown() const override;
    void addSendLogLine(const QString& line) override;
    void addDebugLine(const QString& line) override;

    // Shared by the three
    bool debugShown() const override;
    void stopLabelTimers() override;

    // ActivationHost
    void send(const QString& command) override;
    void sendClientFile(const QString& command, const DesignText& design) override;
    void beep() override;
    void setClientWidth(int width) override;
    void setClientHeight(int height) override;
    void sendNamesToLabels() override;
    void startLabelEventTimer(int label, int intervalMs) override;
    void stopLabelEventTimer(int label) override;
    void startScriptTimer(ScriptTimer timer, int intervalMs) override;
    void stopScriptTimer(ScriptTimer timer) override;
    void showScript(const DesignText& design) override;
    void addEventLine(const QString& line) override;
    void addSerialEventLine(const QString& line) override;

    // ProjectHost
    void setCurrentDirectory(const QString& dir) override;
    void resetGameCounts() override;
    void showProjectLines(const QStringList& lines) override;
    void activateDesign(int index) override;

    // InputHost (debugShown, addSerialEventLine, send and beep above serve it too)
    void setDebugLabelText(DebugLabel label, const QString& text) override;
    bool mbxModeChecked() const override;
    void setBrightnessPosition(int position) override;

    // DelayTimerHost (debugShown, addSerialEventLine and send above serve it too)
    bool showReactionTimeOnLaneTime() const override;

    // NetworkDisplayHost (debugShown, send and activateDesign above serve it
    // too; form1_network_display.cpp)
    DesignBindings& bindings() override;
    ProjectState& project() override;
    std::vector<TCompetitor>& competitors() override;
    QString workDir() const override;
    int timePrecision() const override;
    QString swimDistanceUnit() const override;
    void addDllMemoLine(const QString& line) override;
    void addDllMemoLines(const QString& line, qsizetype times) override;
    void addMemo2Line(const QString& line) override;
    ResultDelayTimers* delayTimers() override;

    // SerialTabView of the Master and ZRQ inputs (send above serves it too;
    // form1_master.cpp)
    void setGridText(GridColumn column, int row, const QString& text) override;
    void setCurrentTime(const QString& text) override;
    QString laneName(int lane) const override;
    bool rankOriented() const override;

private:
    TForm1& m_form;
    std::unique_ptr<ResultDelayTimers> m_delayTimers;
    // The network input writes DLLMemo and Memo2 per record: their lines go
    // in batches, as many as a person reads.
    std::unique_ptr<common::LogMemoFeed> m_dllMemoFeed;
    std::unique_ptr<common::LogMemoFeed> m_memo2Feed;
};

} // namespace vistrel::console
