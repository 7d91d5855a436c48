#pragma once
// The Master swimming input: result lines of a Kavrel Master timing device
// on the serial port, one byte per call. The assembler collects a line of 21
// to 24 characters ending in CR; the decoder shows it in the Serial tab's
// grid and sends it to the fixed labels of its row (labels 2 to 33). The
// free texts and lane names of the Serial tab are handled here too: what
// their change stores and sends. The form is reached only through
// SerialTabView, so that the input runs without a window.

#include "console/core/byte_source.h"
#include "console/inputs/serial_tab_view.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace vistrel::console {

// The text a grid time cell shows before a time and after a reset line.
inline constexpr const char* kNoGridTime = "??:??.??";

class MasterInput : public ByteReceiver {
public:
    // The shortest and longest line, the closing CR included.
    static constexpr int kMinLine = 21;
    static constexpr int kMaxLine = 24;

    explicit MasterInput(SerialTabView& host) : m_host(host) {}

    // The port hands one byte per call; a larger packet loses none.
    void bytesReceived(QByteArrayView data) override {
        for (char c : data)
            MasterCharReceived(c);
    }
    // A port opened anew: a half line of the old stream is dropped.
    void streamStarted() override { clear(); }

    // One received byte.
    void MasterCharReceived(char c);
    // Decodes one complete line (the closing CR included).
    void EvaluateMasterLine(const QByteArray& line);

    // The line collected so far, and its count.
    const QByteArray& MasterLineBuffer() const { return m_buffer; }
    int MasterLineCount() const { return m_count; }
    void clear() {
        m_buffer.clear();
        m_count = 0;
    }

private:
    void updateGrid(const QByteArray& line, int offset);
    void sendRow(const QByteArray& line);

    SerialTabView& m_host;
    QByteArray m_buffer;
    int m_count = 0;
};

// The Serial tab's free texts and lane names: field 0 is "Text 1"
// (MasterText1E), 1 is "Text 2" (MasterText2E), 2..11 the lane names of
// lanes 1..10 (CompetitorL1E..CompetitorL10E).
inline constexpr int kLaneTextFields = 12;

// What a change of one of them does: the value it is stored as (under the
// MASTER key while the Master mode is checked, else under the ZRQ key) and
// the command it sends, if any.
struct LaneTextChange {
    QString valueName;
    std::optional<QString> command;
};

// field: 0..11 as above (anything else: no value name, nothing sent).
LaneTextChange laneTextChange(int field, const QString& text, bool masterMode, bool rankOriented);

} // namespace vistrel::console
