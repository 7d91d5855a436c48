#pragma once
// The serial port's three decoders of CR-terminated text lines, fed one
// received byte at a time. Each keeps its partial line across reads.

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

namespace vistrel::console {

// Any CR line of 2 to 33 characters before the CR.
class CrLineDecoder {
public:
    static constexpr int MaxLineLength = 35; // with the CR; a line must be shorter
    // The line with its CR at the end.
    std::function<void(const QByteArray& line)> onLine;

    void feed(unsigned char c);
    void clear();

private:
    QByteArray m_line;
    int m_count = 0;
};

// A line of the QJD display protocol.
struct QjdLine {
    char Address = ' ';
    int StartNumber = 0;
    char Mode = 0;
    int Time = 0; // 1/10000 s
    int Place = -1;
    QString QJDString; // the line with its CR
};

// 21 to 24 bytes with the CR, in a layout with or without a leading address.
class QjdDecoder {
public:
    std::function<void(const QjdLine& line)> onLine;

    void feed(unsigned char c);
    void clear() { m_count = 0; }
    // Decodes a complete line (count bytes, the CR last).
    static QjdLine decode(const unsigned char* line, int count);

private:
    std::array<unsigned char, 25> m_line{};
    int m_count = 0;
};

// A line of the Vorn backup protocol.
struct VornLine {
    char Info = 0;
    int StartNumber = 0;
    int Channel = 0;
    char Mode = 0;
    int Time = 0; // 1/10000 s
    QString VornString; // the line with its CR
};

// 27 to 30 bytes with the CR.
class VornDecoder {
public:
    std::function<void(const VornLine& line)> onLine;

    void feed(unsigned char c);
    void clear() { m_count = 0; }
    static VornLine decode(const unsigned char* line, int count);

private:
    std::array<unsigned char, 31> m_line{};
    int m_count = 0;
};

} // namespace vistrel::console
