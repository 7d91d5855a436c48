/*
 * Processes each serial read in a fixed order. It first copies the raw bytes to the debug file,
 * then feeds every byte to each active line decoder. Last, it cuts the stream into fixed-size
 * packets for the receiver, and an incomplete tail waits in m_pending for the next read.
 * Exceptions from decoders and the receiver are caught per byte or per packet and passed to
 * onHandlerException.
 */
#include "console/inputs/receive_pipeline.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace vistrel::console {

ReceivePipeline::ReceivePipeline() = default;

ReceivePipeline::~ReceivePipeline() = default;

void ReceivePipeline::setPacketSize(int size) {
    // Zero is kept and means each read is delivered whole.
    m_packetSize = size < 0 ? 1 : size;
}

void ReceivePipeline::setDebugFile(const QString& name) {
    // Closes the old file first, so a name that fails to open leaves no file and an empty name.
    m_debug.reset();
    m_debugName.clear();
    if (name.isEmpty())
        return;
    auto file = std::make_unique<QFile>(name);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    m_debug = std::move(file);
    m_debugName = name;
}

void ReceivePipeline::reportException(const char* what) {
    if (onHandlerException)
        onHandlerException(QString::fromLocal8Bit(what));
}

// Events of the line decoders and the receiver run guarded: an exception
// ends that one call, never the read.
void ReceivePipeline::deliver(QByteArrayView packet) {
    if (m_receiver == nullptr)
        return;
    try {
        m_receiver->bytesReceived(packet);
    } catch (const std::exception& e) {
        reportException(e.what());
    } catch (...) {
        reportException("unknown exception");
    }
}

void ReceivePipeline::receive(QByteArrayView bytes) {
    if (m_debug)
        m_debug->write(bytes.data(), bytes.size());

    const auto feedAll = [&](auto& decoder, bool active) {
        if (!active) {
            // A decoder without an event is cleared rather than fed, so it starts afresh once its
            // event is assigned again.
            decoder.clear();
            return;
        }
        for (const char c : bytes) {
            // Guarded per byte, so a throwing event costs only that byte's call and the rest of
            // the read is still decoded.
            try {
                decoder.feed(static_cast<unsigned char>(c));
            } catch (const std::exception& e) {
                reportException(e.what());
            } catch (...) {
                reportException("unknown exception");
            }
        }
    };
    feedAll(lineDecoder, bool(lineDecoder.onLine));
    feedAll(vornDecoder, bool(vornDecoder.onLine));
    feedAll(qjdDecoder, bool(qjdDecoder.onLine));

    if (m_receiver == nullptr)
        return;
    // Bytes that wait from earlier reads come first (the packet size may
    // have changed since).
    QByteArray joined;
    if (!m_pending.isEmpty()) {
        // std::exchange empties m_pending before any delivery. joined owns the bytes that the view
        // now points at.
        joined = std::exchange(m_pending, QByteArray()) + QByteArray(bytes.data(), bytes.size());
        bytes = joined;
    }
    if (m_packetSize == 0) {
        // Pending bytes and the read go out together as one packet.
        if (!bytes.isEmpty())
            deliver(bytes);
        return;
    }
    const qsizetype size = m_packetSize;
    qsizetype used = 0;
    // m_receiver is checked again on each pass because a receiver may be unset during
    // bytesReceived. With size 4, 2 pending bytes and a 7-byte read give two packets and 1 pending
    // byte.
    while (bytes.size() - used >= size && m_receiver != nullptr) {
        deliver(bytes.sliced(used, size));
        used += size;
    }
    // If the receiver is gone, the leftover bytes are dropped rather than kept.
    if (m_receiver != nullptr && used < bytes.size())
        m_pending.append(bytes.sliced(used));
}

} // namespace vistrel::console
