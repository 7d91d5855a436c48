#pragma once
// The open, save and colour dialogs of the control panel as components that
// keep their file name, initial folder and filter between uses.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vistrel::common {

class TFileDialog {
public:
    enum Kind { Open, Save };
    TFileDialog(Kind kind, const QString& name) : m_kind(kind), m_name(name) {}

    QString FileName;
    QString InitialDir;
    QString Filter;     // "Description|*.a; *.b|Other|*.c"
    QString DefaultExt; // ".txt"
    // A Save dialog asks before an existing file is chosen (the default).
    bool OverwritePrompt = true;

    QString name() const { return m_name; }
    Kind kind() const { return m_kind; }

    // Shows the dialog modally; true and FileName set when confirmed.
    bool Execute(QWidget* parent);

    // Answers instead of showing the dialog (tests): the chosen file, or
    // nullopt for Cancel. An empty function removes it; the previous one is
    // returned.
    using Answerer = std::function<std::optional<QString>(const TFileDialog&)>;
    static Answerer setAnswerer(Answerer answerer);

    // "Designfiles|*.txt" -> "Designfiles (*.txt)" filters for Qt's dialog.
    static QStringList qtFilters(const QString& filter);

private:
    Kind m_kind;
    QString m_name;
};

class TColorDialog {
public:
    // The colour as the display language numbers it (red in the low byte).
    qint32 Color = 0;
    bool Execute(QWidget* parent);

    using Answerer = std::function<std::optional<qint32>()>;
    static Answerer setAnswerer(Answerer answerer);
};

} // namespace vistrel::common
