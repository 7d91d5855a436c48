#pragma once
// What the simulators share as programs: their answers on standard output
// and the command lines from a script file or standard input.

#include <QFile>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace vistrel::console::simulator {

// One answer line, written at once so a reading program sees it in time.
inline void say(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Runs the lines of the script file, or of standard input when script is
// empty, until run returns false. False when the script cannot be read
// (reported on standard error under the program's name).
inline bool runCommandLines(const char* program, const QString& script,
                            const std::function<bool(const QString&)>& run) {
    if (!script.isEmpty()) {
        QFile file(script);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "%s: cannot read %s\n", program, script.toLocal8Bit().constData());
            return false;
        }
        QTextStream in(&file);
        while (!in.atEnd())
            if (!run(in.readLine()))
                break;
        return true;
    }
    std::string text;
    while (std::getline(std::cin, text))
        if (!run(QString::fromStdString(text)))
            break;
    return true;
}

} // namespace vistrel::console::simulator
