#pragma once
// The run-time state of the console's main form: the sender with its change
// cache, the receiver of the network display, the 1,225 run-time timers, the
// project with its binding tables, the competitor records and the serial
// port object. The form's creation builds it step by step; closing tears it
// down as a whole, so that the creation can run again on the same form (the
// language reload does).

#include "console/core/competitor.h"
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
    // port cannot be bound. Each datagram goes to onUDPRead; while no handler
    // is installed they are read and dropped.
    //
    // Each turn of the event loop works within one budget: at most
    // ServerSliceDatagrams datagrams and ServerSliceRecords records of
    // ServerSliceBytes, for ServerSliceMs, so that a flood, or one large
    // datagram, cannot starve the timers, the serial port and the sender of
    // the same thread. A datagram whose records outlast the budget goes on in
    // the next turn, before the socket is read again: the records keep their
    // order, and what the console cannot take in stays in the socket, whose
    // system drops the excess when its receive buffer is full. Those drops
    // are counted and reported to the Debug tab at most once a second.
    bool bindServer(quint16 port, QString* error = nullptr);
    bool serverBound() const;
    quint16 serverPort() const;
    // Takes a datagram, or with nullptr goes on with the one taken last, and
    // evaluates its records within the budget; true while records of it are
    // left for the next turn.
    using DatagramHandler = std::function<bool(const QByteArray* datagram, TurnBudget& budget)>;
    DatagramHandler onUDPRead;
    // Datagrams the system dropped on the receiver since it was bound.
    quint64 serverDrops() const { return m_serverDrops; }

    static constexpr int ServerSliceDatagrams = 256;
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
    // Runs the next turn while a datagram's records are left.
    std::unique_ptr<QTimer> m_resume;
    bool m_datagramOpen = false;
    std::vector<char> m_serverBuffer;
    quint64 m_serverDrops = 0;
    quint64 m_dropsReported = 0;
    std::unique_ptr<QTimer> m_dropReport;
    bool m_tornDown = false;
};

} // namespace vistrel::console
