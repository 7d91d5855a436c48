#pragma once
// A design or script as the console holds it: the file's text in one string,
// read line by line as views, split as a string list splits it (at CR LF, LF
// or CR; a final line break makes no empty last line). A design at the size
// limit is then one string rather than a string per line, which would take
// several times its size.

#include "platform/text_file.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>

namespace vistrel::console {

class DesignText {
public:
    DesignText() = default;
    explicit DesignText(QString text) : m_text(std::move(text)) {}
    // The file read whole as a string list loads it; raises platform::FileError
    // when it cannot be read.
    static DesignText read(const QString& path) { return DesignText(platform::readTextFile(path)); }

    // f(QStringView line) for every line, first to last.
    template <typename F> void forEachLine(F&& f) const { platform::forEachLine(m_text, std::forward<F>(f)); }

    qsizetype lineCount() const;
    QStringList lines() const { return platform::splitLines(m_text); }
    // Every line followed by CR LF, as a string list writes its lines.
    QString crLfText() const;
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace vistrel::console
