#pragma once
// Executes display command lines for the control panel: the lines of a
// received datagram and the lines of the script editor. It knows the rules
// (UTF-8 text, line splitting, the brightness rule, exception handling and
// what goes into the message log); the control panel supplies the parts
// through CommandTarget.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace vistrel::client {

// Word n (from 1) of a line split at single blanks; past the last word the
// last word again; two blanks in a row give an empty word.
QString getWord(const QString& line, int n);

struct CommandTarget {
    std::function<bool()> evaluateChecked;   // "Evaluate" box
    std::function<bool()> brightnessEnabled; // "Enable Brightness" box
    std::function<bool()> memoEnabled;       // message log enabled ("Prot. Messages")
    std::function<void(const QString&)> addMemoLine;
    std::function<void()> enterWorkDir;          // current folder := work directory
    std::function<void(int)> setBrightness;      // track bar position (clamped by the bar)
    std::function<int(const QString&)> evaluate; // result code 0..17; may throw
    std::function<QString(int)> resultText;
};

// Text of the log line for an exception while a datagram runs.
inline const QString ExceptionAtEvaluate = QStringLiteral("Exception at Evaluate");
inline const QString SendingPrefix = QStringLiteral("Sending: ");
inline const QString CouldNotProcess = QStringLiteral("Could not process Command");

class CommandReceiver {
public:
    explicit CommandReceiver(CommandTarget target) : m_target(std::move(target)) {}

    // One datagram: decoded as UTF-8; split into lines only when it holds
    // CR LF. An exception logs "Exception at Evaluate" (also while the log is
    // disabled) and drops the rest of the datagram. While the log is enabled
    // one line follows: the text, preceded by the last result's text and ": "
    // when that result was not 0.
    void receiveDatagram(const QByteArray& datagram);

    // The script editor: each line logged before it runs, a result text for
    // each failing line, "Could not process Command" and the line when it
    // raises; the script goes on.
    void runScript(const QStringList& lines);

    // The line rule shared by both: a brightness line while brightness is
    // enabled moves the track bar (result 0); anything else is evaluated.
    int executeLine(const QString& line);

private:
    bool memoEnabled() const { return m_target.memoEnabled && m_target.memoEnabled(); }
    void log(const QString& text) const { m_target.addMemoLine(text); }

    CommandTarget m_target;
};

} // namespace vistrel::client
