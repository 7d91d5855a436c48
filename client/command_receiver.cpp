#include "client/command_receiver.h"

#include "platform/numbers.h"
#include "platform/text_file.h"

namespace vistrel::client {

QString getWord(const QString& line, int n) {
    qsizetype start = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype blank = line.indexOf(u' ', start);
        if (blank < 0)
            break;
        start = blank + 1;
    }
    const qsizetype end = line.indexOf(u' ', start);
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

int CommandReceiver::executeLine(const QString& line) {
    if (m_target.brightnessEnabled() && getWord(line, 2) == u"Brightness") {
        m_target.setBrightness(platform::strToIntDef(getWord(line, 3), 255));
        return 0;
    }
    return m_target.evaluate(line);
}

void CommandReceiver::receiveDatagram(const QByteArray& datagram) {
    const QString text = QString::fromUtf8(datagram);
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
