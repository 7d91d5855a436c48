#pragma once
// What the serial port does with the bytes of one read, in this order: the
// raw copy into the debug file, the three line decoders (each only while its
// event is assigned) and the delivery in packets of a fixed size to the
// receiver. Kept apart from the port so that tests feed it reads directly.

#include "console/core/byte_source.h"
#include "console/inputs/line_decoders.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>

namespace vistrel::console {

class ReceivePipeline {
public:
    ReceivePipeline();
    ~ReceivePipeline();

    // Bytes per delivered packet; 0 delivers each read whole. Below 0 is
    // taken as 1.
    int packetSize() const { return m_packetSize; }
    void setPacketSize(int size);

    ByteReceiver* receiver() const { return m_receiver; }
    void setReceiver(ByteReceiver* receiver) { m_receiver = receiver; }

    // The file that receives a copy of every byte, appended; empty: none.
    // Setting closes the open file; a name that cannot be opened leaves
    // none and the property empty.
    QString debugFile() const { return m_debugName; }
    void setDebugFile(const QString& name);

    CrLineDecoder lineDecoder;
    QjdDecoder qjdDecoder;
    VornDecoder vornDecoder;

    // Called when a receiver or line event throws; the read goes on with
    // the next packet or line.
    std::function<void(const QString& what)> onHandlerException;

    // One read.
    void receive(QByteArrayView bytes);
    // Bytes that wait for a packet to fill.
    qsizetype pendingSize() const { return m_pending.size(); }
    void clearPending() { m_pending.clear(); }

private:
    void deliver(QByteArrayView packet);
    void reportException(const char* what);

    int m_packetSize = 1;
    ByteReceiver* m_receiver = nullptr;
    QByteArray m_pending;
    QString m_debugName;
    std::unique_ptr<QFile> m_debug;
};

} // namespace vistrel::console
