/*
 * Runs display command lines through a CommandTarget whose callbacks the control panel supplies.
 * Received datagrams and the script editor both funnel each line into executeLine, which either
 * moves the brightness track bar or hands the line to the evaluator. Results and exceptions become
 * message-log lines.
 */
#include "client/command_receiver.h"

#include "display/command_words.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

namespace vistrel::client {

// The same word rule as the interpreter's.
QString getWord(const QString& line, int n) {
    return display::GetWord(line, n);
}

int CommandReceiver::executeLine(const QString& line) {
    if (m_target.brightnessEnabled() && getWord(line, 2) == u"Brightness") {
        // A missing or non-numeric third word falls back to 255; for example, "x Brightness"
        // repeats "Brightness" as word 3 and gives full brightness.
        m_target.setBrightness(platform::strToIntDef(getWord(line, 3), 255));
        return 0;
    }
    return m_target.evaluate(line);
}

void CommandReceiver::receiveDatagram(const QByteArray& datagram) {
    const QString text = QString::fromUtf8(datagram);
    // Only the last line's result reaches the log, so a failing line followed by a passing one
    // logs no result text.
    int result = 0;
    if (m_target.evaluateChecked()) {
        try {
            m_target.enterWorkDir();
            if (text.contains(QLatin1String("\r\n"))) {
                for (const QString& line : platform::splitLines(text))
                    result = executeLine(line);
            } else {
                result = executeLine(text);
            }
        } catch (...) {
            log(ExceptionAtEvaluate);
        }
    }
    if (memoEnabled())
        log(result != 0 ? m_target.resultText(result) + QStringLiteral(": ") + text : text);
}

void CommandReceiver::runScript(const QStringList& lines) {
    for (const QString& line : lines) {
        try {
            if (memoEnabled())
                log(SendingPrefix + line);
            // Set before every line, so each line starts from the work directory whatever the
            // previous one changed.
            m_target.enterWorkDir();
            const int result = executeLine(line);
            if (result != 0 && memoEnabled())
                log(m_target.resultText(result));
        } catch (...) {
            if (memoEnabled())
                log(CouldNotProcess + line);
        }
    }
}

} // namespace vistrel::client
