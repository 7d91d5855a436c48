#pragma once
// TWComThread: the console's one serial port, on QSerialPort in the GUI
// thread (it starts no thread, whatever its name says). The port is chosen
// by COM number (com_ports.h) and the speed by baud value. Received bytes go
// to the installed receiver in packets of PacketSize bytes (one call per byte
// at 1, as every input mode uses it), with a raw copy into DebugFile and the
// three line decoders. Failures come back as results and lastError(); no
// operation raises.

#include "console/core/byte_source.h"
#include "console/inputs/line_decoders.h"
#include "console/inputs/receive_pipeline.h"
#include "console/core/serial_port_control.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QSerialPort>
#include <QTimer>
#include <functional>
#include <memory>

namespace vistrel::console {

enum class BeepKind {
    Default,  // the system's default sound: a failed read
    Asterisk, // the receive handler was re-entered
};

class TWComThread : public QObject, public ByteSource, public SerialPortControl {
    Q_OBJECT
public:
    explicit TWComThread(QObject* parent = nullptr);
    ~TWComThread() override;

    // COM port number (default 1); the device is looked up when opening.
    int Port() const override { return m_portNumber; }
    void setPort(int number) override { m_portNumber = number; }
    // The device COM Port names now.
    QString DeviceName() const;

    // Baud rate (default 2400). 0 leaves the device's rate as it is; any
    // other value is set as it stands (standard or custom rate).
    int Baud() const override { return m_baud; }
    void setBaud(int baud) override;

    // The port is open.
    bool ok() const override { return m_port.isOpen(); }

    // Read buffer size (65534 after construction).
    int BufSize() const { return m_bufSize; }
    void setBufSize(int size);

    // Bytes per delivered packet (1 after construction); 0 delivers each read whole.
    int PacketSize() const { return m_pipeline.packetSize(); }
    void setPacketSize(int size) { m_pipeline.setPacketSize(size); }

    // Write timeout in ms (100); kept for the settings, writes do not block.
    int Timeout() const { return m_timeout; }
    void setTimeout(int ms) { m_timeout = ms; }

    // Hardware handshake; changes only on an open port (false otherwise,
    // with lastError()).
    bool HWHandshake() const { return m_hwHandshake; }
    bool setHWHandshake(bool on);
    void SetCTSFlow();
    void NoCTSFlow();

    // Data bits; DataBitsOf gives the choice for a bit count (5 to 8; any
    // other count keeps the default of 8).
    static QSerialPort::DataBits DataBitsOf(int bits);
    void setDataBits(QSerialPort::DataBits bits);
    QSerialPort::DataBits dataBits() const { return m_port.dataBits(); }

    // File that receives a copy of every received byte; empty: none.
    QString DebugFile() const { return m_pipeline.debugFile(); }
    void setDebugFile(const QString& name) { m_pipeline.setDebugFile(name); }

    // Opens the device of Port and switches DTR on (a pseudo-terminal has no
    // DTR: that is no failure). Opening an open port changes nothing.
    OpenResult Open() override;
    void Close() override;

    // Sends a file in chunks, the next chunk when the output has drained.
    // False (with lastError()) on a closed port, a missing file, a send
    // already running or an unreadable file.
    bool SendFile(const QString& fileName);
    // Ends a running send: the output is discarded and the send reports 100.
    void AbortSendFile(int unused = 0);
    bool SendFileInProgress() const { return m_sending; }

    QString lastError() const { return m_lastError; }
    // How often the device was opened (each open restarts the stream).
    int openCount() const { return m_openCount; }

    // ByteSource: the receiver is OnPacketReceived.
    void setReceiver(ByteReceiver* receiver) override { m_pipeline.setReceiver(receiver); }
    ByteReceiver* receiver() const override { return m_pipeline.receiver(); }

    // Events, called only when assigned; the line events run their decoders
    // only while assigned.
    void setOnStringReceived(std::function<void(TWComThread*, const QByteArray&)> handler);
    void setOnQJDReceived(std::function<void(TWComThread*, const QjdLine&)> handler);
    void setOnVornBackupReceived(std::function<void(TWComThread*, const VornLine&)> handler);
    // Modem lines, polled while the port is open and the event assigned.
    void setOnStatusChanged(std::function<void(TWComThread*, bool cts, bool dsr, bool ring, bool rlsd)> handler);
    std::function<void(TWComThread*)> OnTxEmpty;
    std::function<void(TWComThread*, int percentComplete, int bytesSent)> OnSendFileComplete;
    // The open port failed under the console (device unplugged, the other
    // side of a pseudo-terminal closed): the port is closed already.
    std::function<void(TWComThread*, const QString& reason)> OnPortLost;
    std::function<void(BeepKind)> OnBeep;

    // Interval of the modem-line polling.
    static constexpr int StatusPollMs = 50;

    // The device as opened (for its path and settings); tests read it.
    const QSerialPort& device() const { return m_port; }
    // What becomes of every read (tests feed it directly).
    ReceivePipeline& pipeline() { return m_pipeline; }

private:
    void onReadyRead();
    void onBytesWritten();
    void onError(QSerialPort::SerialPortError error);
    void pollStatus();
    void updateStatusPolling();
    void transmitStep();
    void endSend();
    void beep(BeepKind kind);
    bool fail(const QString& text);

    QSerialPort m_port;
    ReceivePipeline m_pipeline;
    int m_portNumber = 1;
    int m_baud = 2400;
    int m_bufSize = 65534;
    int m_timeout = 100;
    bool m_hwHandshake = false;
    bool m_receiveBusy = false;
    QString m_lastError;
    int m_openCount = 0;

    std::function<void(TWComThread*, bool, bool, bool, bool)> m_onStatusChanged;
    QTimer m_statusTimer;
    bool m_statusKnown = false;
    QSerialPort::PinoutSignals m_lastStatus;

    std::unique_ptr<QFile> m_sendFile;
    bool m_sending = false;
    qint64 m_sendSize = 0;
    qint64 m_sendSent = 0;
    int m_sendPercent = 0;
    qint64 m_sendChunk = 0;
};

} // namespace vistrel::console
