#pragma once
// How the console's inputs take their bytes. A source (the serial port, a
// table of bytes in a test, later the network and swimming inputs) hands
// its bytes to one receiver; the input modes install their decoders as that
// receiver.

#include <QByteArrayView>
#include <algorithm>

namespace vistrel::console {

class ByteReceiver {
public:
    virtual ~ByteReceiver() = default;
    // One packet of received bytes (one byte per call in the console's use).
    virtual void bytesReceived(QByteArrayView data) = 0;
    // A new stream begins (the port was opened): what was half received
    // before belongs to the old one.
    virtual void streamStarted() {}
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The receiver of every packet from now on; nullptr delivers nothing.
    // The source does not own it.
    virtual void setReceiver(ByteReceiver* receiver) = 0;
    virtual ByteReceiver* receiver() const = 0;
};

// A source that hands bytes from memory to its receiver in packets of a
// fixed size, as the serial port does: for tests, benchmarks and replays.
class ByteTableSource : public ByteSource {
public:
    void setReceiver(ByteReceiver* receiver) override { m_receiver = receiver; }
    ByteReceiver* receiver() const override { return m_receiver; }

    // Hands the bytes over, packetSize at a time (at least 1).
    void feed(QByteArrayView bytes, int packetSize = 1) {
        if (m_receiver == nullptr)
            return;
        const qsizetype step = packetSize < 1 ? 1 : packetSize;
        for (qsizetype i = 0; i < bytes.size(); i += step)
            m_receiver->bytesReceived(bytes.sliced(i, std::min(step, bytes.size() - i)));
    }

private:
    ByteReceiver* m_receiver = nullptr;
};

} // namespace vistrel::console
