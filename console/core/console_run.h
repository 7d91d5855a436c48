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
    // port cannot be bound. Datagrams go to onUDPRead, one call each; while
    // no handler is installed they are read and dropped.
    //
    // Each turn of the event loop reads at most ServerSliceDatagrams
    // datagrams or for ServerSliceMs, so that a flood cannot starve the
    // timers, the serial port and the sender of the same thread: what the
    // console cannot take in is dropped by the system when the socket's
    // receive buffer is full. Those drops are counted and reported to the
    // Debug tab at most once a second.
    bool bindServer(quint16 port, QString* error = nullptr);
    bool serverBound() const;
    quint16 serverPort() const;
    std::function<void(const QByteArray&)> onUDPRead;
    // Datagrams the system dropped on the receiver since it was bound.
    quint64 serverDrops() const { return m_serverDrops; }

    static constexpr int ServerSliceDatagrams = 256;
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
    std::vector<char> m_serverBuffer;
    quint64 m_serverDrops = 0;
    quint64 m_dropsReported = 0;
    std::unique_ptr<QTimer> m_dropReport;
    bool m_tornDown = false;
};

} // namespace vistrel::console
