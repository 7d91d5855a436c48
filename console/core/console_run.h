#pragma once
// The run-time state of the console's main form: the sender with its change
// cache, the receiver of the network display, the 1,225 run-time timers, the
// project with its binding tables, the competitor records and the serial
// port object. The form's creation builds it step by step; closing tears it
// down as a whole, so that the creation can run again on the same form (the
// language reload does).

#include "console/core/competitor.h"
#include "console/core/design_bindings.h"
#include "console/core/design_sequencer.h"
#include "console/core/display_command_sender.h"
#include "console/core/label_value_cache.h"
#include "console/core/project_state.h"
#include "console/core/run_time_timers.h"
#include "console/core/serial_port_object.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QUdpSocket;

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
    std::vector<TCompetitor> Competitors;
    std::unique_ptr<SerialPortObject> WComThread;
    // One-line buffer of the export files.
    QStringList ExportList;

    // --- The receiver of the network-display records ---------------------
    // Binds 0.0.0.0 at the port; false (with the reason in *error) when the
    // port cannot be bound. Datagrams go to onUDPRead, one call each; while
    // no handler is installed they are read and dropped.
    bool bindServer(quint16 port, QString* error = nullptr);
    bool serverBound() const;
    quint16 serverPort() const;
    std::function<void(const QByteArray&)> onUDPRead;

    // Stops every timer, closes the sockets and the serial port, then frees
    // what the run holds. Afterwards every part ignores calls.
    void tearDown();
    bool tornDown() const { return m_tornDown; }

private:
    void readServer();

    std::unique_ptr<QUdpSocket> m_server;
    bool m_tornDown = false;
};

} // namespace vistrel::console
