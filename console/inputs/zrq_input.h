#pragma once
// The ZRQ display-board input (ZRQ and Brisq swimming timers, the QVD
// speed-skating timer): lines of 18 to 23 characters before a CR, each a
// result row, a running time, a pair of counts or a clear command. The
// results go to fixed label numbers of the loaded design and to the Serial
// tab's grid:
//   4k-2 row number (narrow form) or the text of rows A and B (wide form),
//   4k-1 rank (lane oriented) or lane (rank oriented), 4k the lane name,
//   4k+1 the time; 50 the running time; 51 the counts "a/b".
// (The lane-name edits' labels 4, 8, .. 40 are laneTextChange's, in
// master_input.h.)

#include "console/core/byte_source.h"
#include "console/inputs/serial_tab_view.h"

#include <QByteArray>
#include <QString>

namespace vistrel::console {

class ZrqInput : public ByteReceiver {
public:
    static constexpr int GridRows = 8;
    // Shortest and longest line, the closing CR included.
    static constexpr int MinLine = 19;
    static constexpr int MaxLine = 24;

    explicit ZrqInput(SerialTabView& host) : m_host(host) {}

    // ZRQCharReceived for every byte of the packet (the port hands over one
    // byte per call; a longer packet is read byte by byte).
    void bytesReceived(QByteArrayView data) override;
    // A new stream (the port opened, the mode chosen): the partial line is
    // dropped.
    void streamStarted() override {
        m_count = 0;
        m_skipping = false;
    }
    void ZRQCharReceived(char c);
    // Decodes one complete line; the closing CR, when there, is not part of
    // any field.
    void EvaluateZRQLine(QByteArrayView line);

    // Characters collected of the line being received.
    int lineCount() const { return m_count; }
    // Row letter whose running time label 50 shows; 0 when none.
    char runningTimeLane() const { return m_runningTimeLane; }

private:
    void runningTimeRow(QByteArrayView line);
    void resultRow(QByteArrayView line);
    void clearLine();
    void sendLabel(int label, const QString& text);

    SerialTabView& m_host;
    char m_buffer[MaxLine] = {};
    int m_count = 0;
    // After a 25th character or a byte outside " " .. "Z" inside a line: the
    // rest of the line up to its CR is dropped with it.
    bool m_skipping = false;
    char m_runningTimeLane = 0;
};

} // namespace vistrel::console
