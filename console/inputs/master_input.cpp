#include "console/inputs/master_input.h"

#include "console/inputs/name_text.h"

namespace vistrel::console {

namespace {

// Characters that a line may hold before its CR.
bool masterLineChar(char c) {
    return c >= ' ' && c <= 'z';
}

// The character at a 1-based position (the line is long enough: 20
// characters before the CR at least).
char masterAt(const QByteArray& line, int position) {
    return line.at(position - 1);
}

// count characters from a 1-based position, as the text of a command.
QString masterField(const QByteArray& line, int position, int count) {
    return blankControlCharacters(QString::fromLatin1(line.mid(position - 1, count)));
}

QString masterField(const QByteArray& line, int position) {
    return masterField(line, position, 1);
}

QString masterLabel(int label, const QString& text) {
    return QStringLiteral("Label %1 Text %2").arg(label).arg(text);
}

} // namespace

void MasterInput::MasterCharReceived(char c) {
    m_buffer.append(c);
    ++m_count;
    if (c == '\r' && m_count >= kMinLine && m_count <= kMaxLine) {
        const QByteArray line = m_buffer;
        clear();
        EvaluateMasterLine(line);
        return;
    }
    if (m_count > kMaxLine || !masterLineChar(c))
        clear();
}

// The grid: the row form reads from position 1 (offset 0), the plain form
// has no row letter and reads every field one position earlier (offset -1).
void MasterInput::updateGrid(const QByteArray& line, int offset) {
    const int time = 13 + offset;
    if (masterAt(line, 18 + offset) != '.' && masterAt(line, 17 + offset) != ' ')
        m_host.setCurrentTime(masterField(line, time, 8));
    const char lane = masterAt(line, 4 + offset);
    if (lane >= '1' && lane <= '8') {
        m_host.setGridText(GridColumn::Rank, lane - '0', masterField(line, 2 + offset));
        m_host.setGridText(GridColumn::Time, lane - '0', masterField(line, time, 8));
    }
    if (line.mid(17 + offset - 1, 4) == "0.00")
        for (int k = 1; k <= 8; ++k)
            m_host.setGridText(GridColumn::Time, k, QString::fromLatin1(kNoGridTime));
}

// The labels of a row letter A..H (row k): rank, lane, lane name, time.
void MasterInput::sendRow(const QByteArray& line) {
    const int k = masterAt(line, 1) - 'A' + 1;
    const char lane = masterAt(line, 4);
    m_host.send(masterLabel(4 * k - 2, masterField(line, 2)));
    m_host.send(masterLabel(4 * k - 1, masterField(line, 4)));
    // A lane digit 0 names no lane: it counts as no lane at all.
    if (lane >= '1' && lane <= '9')
        m_host.send(masterLabel(4 * k, blankControlCharacters(m_host.laneName(lane - '0'))));
    else if (m_host.rankOriented())
        m_host.send(masterLabel(4 * k, QStringLiteral(" ")));
    m_host.send(masterLabel(4 * k + 1, masterField(line, 13, 8)));
}

void MasterInput::EvaluateMasterLine(const QByteArray& line) {
    // Only the assembler calls this, with 20 to 23 characters before the CR.
    if (line.size() < kMinLine)
        return;
    const char first = masterAt(line, 1);
    const bool rowForm = first >= 'A' && first <= 'Z';
    updateGrid(line, rowForm ? 0 : -1);
    if (first >= 'A' && first <= 'H')
        sendRow(line);
}

LaneTextChange laneTextChange(int field, const QString& text, bool masterMode, bool rankOriented) {
    LaneTextChange change;
    if (field < 0 || field >= kLaneTextFields)
        return change;
    const QString shown = blankControlCharacters(text);
    if (field < 2) {
        change.valueName = QStringLiteral("Text %1").arg(field + 1);
        change.command = masterLabel(field, shown);
        return change;
    }
    const int lane = field - 1;
    change.valueName = QStringLiteral("Competitor on Lane %1").arg(lane);
    // In the Master mode the names go out with the result lines.
    if (!masterMode && !rankOriented)
        change.command = masterLabel(4 * lane, shown);
    return change;
}

} // namespace vistrel::console
