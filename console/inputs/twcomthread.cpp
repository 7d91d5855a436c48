/*
 * Drives one serial port through QSerialPort for the console. A COM number becomes a device name
 * at Open, and the port runs with eight data bits, no parity, one stop bit and no flow control
 * unless set otherwise. Each read goes to the pipeline, whose line decoders call the handlers set
 * here. While the port is open and a status handler is set, a timer polls the modem lines.
 * SendFile streams a file in chunks, each started when the write queue drains. A read or resource
 * error closes the port on a later event-loop turn and reports it through OnPortLost.
 */
#include "console/inputs/twcomthread.h"

#include "console/inputs/com_ports.h"

#include <QFileInfo>
#include <exception>

namespace vistrel::console {

namespace {

const char* const ClosedPortText = "Can't perform this operation on a closed port";

// Sets a flag for the life of a scope and clears it however the scope ends.
class BusyScope {
public:
    // Used around onReadyRead to notice a read that starts while the previous one is still
    // running. The destructor clears the flag even when the body throws.
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

TWComThread::TWComThread(QObject* parent) : QObject(parent) {
    m_port.setParity(QSerialPort::NoParity);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setBaudRate(m_baud);
    m_port.setReadBufferSize(m_bufSize);
    m_pipeline.setPacketSize(1);
    // A handler error that the pipeline reports only produces a beep.
    m_pipeline.onHandlerException = [this](const QString&) { beep(BeepKind::Default); };
    m_statusTimer.setInterval(StatusPollMs);
    connect(&m_statusTimer, &QTimer::timeout, this, &TWComThread::pollStatus);
    connect(&m_port, &QSerialPort::readyRead, this, &TWComThread::onReadyRead);
    connect(&m_port, &QSerialPort::bytesWritten, this, &TWComThread::onBytesWritten);
    connect(&m_port, &QSerialPort::errorOccurred, this, &TWComThread::onError);
}

TWComThread::~TWComThread() {
    // Disconnecting first keeps the port's signals during the close below from reaching this
    // object while it is being destroyed.
    m_port.disconnect(this);
    Close();
    m_pipeline.setDebugFile(QString());
    m_pipeline.setReceiver(nullptr);
}

QString TWComThread::DeviceName() const {
    return comPortDevice(m_portNumber);
}

void TWComThread::setBaud(int baud) {
    m_baud = baud;
    // Baud 0 keeps the port's current rate. A rate the port rejects still stays in m_baud and is
    // applied again at Open.
    if (baud != 0 && !m_port.setBaudRate(baud))
        m_port.clearError();
}

void TWComThread::setBufSize(int size) {
    m_bufSize = size;
    // Negative sizes become 0, which QSerialPort takes as an unlimited read buffer.
    m_port.setReadBufferSize(size > 0 ? size : 0);
}

bool TWComThread::fail(const QString& text) {
    m_lastError = text;
    return false;
}

bool TWComThread::setHWHandshake(bool on) {
    if (!ok())
        return fail(QString::fromLatin1(ClosedPortText));
    if (!m_port.setFlowControl(on ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl))
        m_port.clearError();
    // The flag is recorded even when the port refused the flow-control change.
    m_hwHandshake = on;
    return true;
}

void TWComThread::SetCTSFlow() {
    if (!m_port.setFlowControl(QSerialPort::HardwareControl))
        m_port.clearError();
}

void TWComThread::NoCTSFlow() {
    if (!m_port.setFlowControl(QSerialPort::NoFlowControl))
        m_port.clearError();
}

QSerialPort::DataBits TWComThread::DataBitsOf(int bits) {
    switch (bits) {
    case 5:
        return QSerialPort::Data5;
    case 6:
        return QSerialPort::Data6;
    case 7:
        return QSerialPort::Data7;
    default:
        // Any count but 5, 6 and 7 means eight data bits.
        return QSerialPort::Data8;
    }
}

void TWComThread::setDataBits(QSerialPort::DataBits bits) {
    if (!m_port.setDataBits(bits))
        m_port.clearError();
}

OpenResult TWComThread::Open() {
    // Opening a port that is already open reports success with its current name and changes
    // nothing.
    if (ok())
        return {true, m_port.portName(), {}};
    const QString device = comPortDevice(m_portNumber);
    if (device.isEmpty()) {
        m_lastError = QStringLiteral("COM%1 names no device").arg(m_portNumber);
        return {false, device, m_lastError};
    }
    m_port.setPortName(device);
    if (m_baud != 0)
        m_port.setBaudRate(m_baud);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_lastError = m_port.errorString();
        m_port.clearError();
        return {false, device, m_lastError};
    }
    ++m_openCount;
    // A pseudo-terminal has no modem lines: DTR fails there, and the port
    // works all the same.
    if (!m_port.setDataTerminalReady(true))
        m_port.clearError();
    // Forgets the last modem-line state, so the first poll after this open only records a
    // baseline.
    m_statusKnown = false;
    updateStatusPolling();
    // Bytes of the stream before, half a packet of them at most, are no
    // start for this one.
    m_pipeline.clearPending();
    if (ByteReceiver* r = m_pipeline.receiver())
        r->streamStarted();
    return {true, device, {}};
}

void TWComThread::Close() {
    // The timer stops first so that no poll runs against a closing port. A file send in progress
    // ends without a completion callback.
    m_statusTimer.stop();
    if (m_sending)
        endSend();
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

void TWComThread::beep(BeepKind kind) {
    if (OnBeep)
        OnBeep(kind);
}

void TWComThread::onReadyRead() {
    if (m_receiveBusy)
        beep(BeepKind::Asterisk);
    // m_receiveBusy is set only while a read runs, so the beep above marks this slot being entered
    // again before the earlier call returned.
    BusyScope busy(m_receiveBusy);
    try {
        QByteArray text;
        if (m_port.isOpen())
            text = m_port.readAll();
        // Runs even when the port is closed, with an empty array.
        m_pipeline.receive(text);
    } catch (...) {
        // Nothing leaves the event loop's slot; the read is lost.
        beep(BeepKind::Default);
    }
}

void TWComThread::onError(QSerialPort::SerialPortError error) {
    // Only these two errors lead to closing the port.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    if (!m_port.isOpen())
        return;
    // The device is gone (or reads fail for good): close it after the
    // port's own handler has returned, and say so.
    const QString reason = m_port.errorString();
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            // The port may have been closed between the error and this queued call. Then nothing
            // is closed or reported a second time.
            if (!m_port.isOpen())
                return;
            Close();
            if (OnPortLost)
                OnPortLost(this, reason);
        },
        Qt::QueuedConnection);
}

void TWComThread::setOnStringReceived(std::function<void(TWComThread*, const QByteArray&)> handler) {
    if (!handler) {
        m_pipeline.lineDecoder.onLine = nullptr;
        return;
    }
    // Each wrapper passes this object as the first argument. A null handler clears the decoder's
    // callback instead.
    m_pipeline.lineDecoder.onLine = [this, handler = std::move(handler)](const QByteArray& line) { handler(this, line); };
}

void TWComThread::setOnQJDReceived(std::function<void(TWComThread*, const QjdLine&)> handler) {
    if (!handler) {
        m_pipeline.qjdDecoder.onLine = nullptr;
        return;
    }
    m_pipeline.qjdDecoder.onLine = [this, handler = std::move(handler)](const QjdLine& line) { handler(this, line); };
}

void TWComThread::setOnVornBackupReceived(std::function<void(TWComThread*, const VornLine&)> handler) {
    if (!handler) {
        m_pipeline.vornDecoder.onLine = nullptr;
        return;
    }
    m_pipeline.vornDecoder.onLine = [this, handler = std::move(handler)](const VornLine& line) { handler(this, line); };
}

void TWComThread::setOnStatusChanged(std::function<void(TWComThread*, bool, bool, bool, bool)> handler) {
    m_onStatusChanged = std::move(handler);
    m_statusKnown = false;
    updateStatusPolling();
}

void TWComThread::updateStatusPolling() {
    if (ok() && m_onStatusChanged)
        m_statusTimer.start();
    else
        m_statusTimer.stop();
}

void TWComThread::pollStatus() {
    if (!ok() || !m_onStatusChanged) {
        m_statusTimer.stop();
        return;
    }
    const QSerialPort::PinoutSignals status = m_port.pinoutSignals();
    if (m_port.error() != QSerialPort::NoError) {
        // No modem lines on this device (a pseudo-terminal): nothing to watch.
        m_port.clearError();
        m_statusTimer.stop();
        return;
    }
    // The first poll after an open or a new handler only stores the state. Later polls call the
    // handler only on a change, passing CTS, DSR, RI and DCD in that order.
    const bool changed = m_statusKnown && status != m_lastStatus;
    m_lastStatus = status;
    m_statusKnown = true;
    if (changed)
        m_onStatusChanged(this, status.testFlag(QSerialPort::ClearToSendSignal),
                          status.testFlag(QSerialPort::DataSetReadySignal), status.testFlag(QSerialPort::RingIndicatorSignal),
                          status.testFlag(QSerialPort::DataCarrierDetectSignal));
}

bool TWComThread::SendFile(const QString& fileName) {
    if (!ok())
        return fail(QString::fromLatin1(ClosedPortText));
    if (!QFileInfo(fileName).isFile() || m_sending)
        return fail(QStringLiteral("File does not exist or send file already in progress"));
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly))
        return fail(QStringLiteral("No read access to the file: ") + fileName);
    m_sendFile = std::move(file);
    m_sendSize = m_sendFile->size();
    m_sendSent = 0;
    m_sendPercent = 0;
    // A hundredth of the file per chunk, at most the buffer size, and at
    // least one byte so that a small file ends too.
    m_sendChunk = std::max<qint64>(1, std::min<qint64>(m_bufSize, m_sendSize / 100));
    m_sending = true;
    // The call with 0 and 0 announces the start before the first chunk is read.
    if (OnSendFileComplete)
        OnSendFileComplete(this, 0, 0);
    transmitStep();
    return true;
}

void TWComThread::onBytesWritten() {
    // Only a fully drained queue starts the next chunk, so at most one chunk waits in the port's
    // buffer.
    if (m_port.bytesToWrite() == 0)
        transmitStep();
}

void TWComThread::transmitStep() {
    if (m_sending && m_sendSent < m_sendSize) {
        const QByteArray chunk = m_sendFile->read(std::min(m_sendChunk, m_sendSize - m_sendSent));
        if (chunk.isEmpty()) {
            // The file shrank or cannot be read further: what was sent is all.
            m_sendSize = m_sendSent;
        } else if (m_port.write(chunk) < 0) {
            m_port.clearError();
            m_sendSize = m_sendSent;
        } else {
            m_sendSent += chunk.size();
        }
        // 250 of 500 bytes gives 50. A file of zero bytes counts as 100 at once.
        m_sendPercent = m_sendSize > 0 ? static_cast<int>(m_sendSent * 100 / m_sendSize) : 100;
        if (OnSendFileComplete)
            OnSendFileComplete(this, m_sendPercent, static_cast<int>(m_sendSent));
        // Nothing written: no drain will follow, so the send ends here.
        if (m_sending && m_sendSent >= m_sendSize && m_port.bytesToWrite() == 0)
            transmitStep();
    } else if (m_sending) {
        // Reached on the drain after the last chunk: the send ends with a final 100 and the byte
        // count.
        m_sending = false;
        m_sendFile.reset();
        if (OnSendFileComplete)
            OnSendFileComplete(this, 100, static_cast<int>(m_sendSent));
    } else if (OnTxEmpty) {
        // While no send runs, each drained write reports OnTxEmpty.
        OnTxEmpty(this);
    }
}

void TWComThread::AbortSendFile(int) {
    if (!m_sending)
        return;
    // Marking everything as sent makes transmitStep take its ending branch, which reports 100 with
    // the full size. The queued output is dropped first.
    m_sendSent = m_sendSize;
    m_port.clear(QSerialPort::Output);
    transmitStep();
    m_sending = false;
    // The counters are reset after that report, so they no longer describe the aborted send.
    m_sendSent = 0;
    m_sendSize = 0;
}

// Unlike the end of a normal send, this reports nothing through OnSendFileComplete.
void TWComThread::endSend() {
    m_sending = false;
    m_sendFile.reset();
    m_sendSent = 0;
    m_sendSize = 0;
}

} // namespace vistrel::console
