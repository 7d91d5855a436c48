#pragma once
// The run-time state of the console's main form: the sender with its change
// cache, the receiver of the network display, the 1,225 run-time timers, the
// project with its binding tables, the competitor records and the serial
// port object. The form's creation builds it step by step; closing tears it
// down as a whole, so that the creation can run again on the same form (the
// language reload does).

#include "console/core/competitor.h"
#include "console/core/datagram_sender.h"
#include "console/core/delay_timers.h"
#include "console/core/design_bindings.h"
#include "console/core/design_sequencer.h"
#include "console/core/display_command_sender.h"
#include "console/core/label_value_cache.h"
#include "console/core/project_state.h"
#include "console/core/run_time_timers.h"
#include "console/core/serial_port_object.h"
#include "console/core/turn_budget.h"
#include "platform/datagram_socket.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace vistrel::console {

class ConsoleRun {
public:
    ConsoleRun(SenderLog* log, FoulColours& colours, ActivationHost& host);
    ~ConsoleRun();
    ConsoleRun(const ConsoleRun&) = delete;
    ConsoleRun& operator=(const ConsoleRun&) = delete;

    LabelValueCache cache;
    DisplayCommandSender sender; // the UDP client
    RunTimeTimers timers;
    ProjectState project;
    DesignBindings bindings;
    DesignSequencer sequencer;
    // The result delay timers among the run-time timers, with their handlers.
    DelayTimers delays;
    std::vector<TCompetitor> Competitors;
    std::unique_ptr<SerialPortObject> WComThread;
    // One-line buffer of the export files.
    QStringList ExportList;

    // --- The receiver of the network-display records ---------------------
    // Binds 0.0.0.0 at the port; false (with the reason in *error) when the
    // port cannot be bound. Each datagram goes to onUDPRead with its sender,
    // which queues it; onUDPServe then evaluates what is queued. While no
    // handler is installed datagrams are read and dropped.
    //
    // Each turn of the event loop first reads what waits in the socket, up
    // to ServerSliceDatagrams datagrams and ServerReadMs, so that the socket
    // keeps room for every sender's next datagram; then it evaluates records
    // within one budget: at most ServerSliceRecords records of
    // ServerSliceBytes, for ServerSliceMs, so that a flood, or one large
    // datagram, cannot starve the timers, the serial port and the sender of
    // the same thread. Records left go on in the next turn, which reads the
    // socket again first. What the socket cannot hold the system drops, and
    // what the senders' queues cannot hold the handler drops; both are
    // counted and reported to the Debug tab at most once a second.
    bool bindServer(quint16 port, QString* error = nullptr);
    bool serverBound() const;
    quint16 serverPort() const;
    // Takes a datagram from its sender (nothing is evaluated yet); returns
    // the number of datagrams dropped to make room or for want of it.
    using DatagramHandler = std::function<int(const QByteArray& datagram, const DatagramSender& from)>;
    DatagramHandler onUDPRead;
    // Evaluates what was taken within the budget; true while records are
    // left for the next turn.
    using RecordServer = std::function<bool(TurnBudget& budget)>;
    RecordServer onUDPServe;
    // Datagrams the system dropped on the receiver since it was bound, and
    // those the handler dropped.
    quint64 serverDrops() const { return m_serverDrops; }
    quint64 queueDrops() const { return m_queueDrops; }

    static constexpr int ServerReceiveBufferBytes = 1 << 20;
    static constexpr int ServerSliceDatagrams = 1024;
    static constexpr int ServerReadMs = 2;
    static constexpr int ServerSliceRecords = 256;
    static constexpr qint64 ServerSliceBytes = 64 * 1024;
    static constexpr int ServerSliceMs = 4;
    static constexpr int DropReportMs = 1000;

    // Stops every timer, closes the sockets and the serial port, then frees
    // what the run holds. Afterwards every part ignores calls.
    void tearDown();
    bool tornDown() const { return m_tornDown; }

private:
    void readServer();
    void closeServer();
    void reportDrops();

    SenderLog* m_log;
    int m_serverFd = -1;
    quint16 m_serverPort = 0;
    std::unique_ptr<platform::DropCountingReader> m_serverReader;
    std::unique_ptr<QSocketNotifier> m_serverNotifier;
    // Runs the next turn while records are left.
    std::unique_ptr<QTimer> m_resume;
    bool m_recordsLeft = false;
    quint64 m_serverDrops = 0;
    quint64 m_dropsReported = 0;
    quint64 m_queueDrops = 0;
    quint64 m_queueDropsReported = 0;
    std::unique_ptr<QTimer> m_dropReport;
    bool m_tornDown = false;
};

} // namespace vistrel::console
