#pragma once
// The console's language reload (the "Load Language" button of the Settings
// tab): choose a file, store it as "Load Language File" and, when the main
// form may close, tear its run-time state down and build it again, so that
// the main form, the work-directory dialog and the project editor load their
// blocks of the new file at once. The foul entry dialog keeps its texts
// until the next start.

#include "console/language_table.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QObject;
class TChooseWorkDirForm;

namespace vistrel::console {

class TForm1;
class TEditProject;

// The main form's life cycle as the reload runs it; every step gets the
// reload's sender (the button, so no layout fix-up runs again).
struct MainFormLifeCycle {
    std::function<bool(QObject* sender)> closeQuery; // true: closing is allowed
    // Frees the run-time objects, the serial port object among them: the
    // reload makes no call on that object afterwards.
    std::function<void(QObject* sender)> close;
    std::function<void(QObject* sender)> destroy;
    // Builds the run-time state again and loads the main form's block.
    std::function<void(QObject* sender)> create;
};

enum class LanguageReloadResult {
    Cancelled,   // the open dialog was cancelled: nothing changed
    FileMissing, // the chosen file does not exist: reported, nothing changed
    Refused,     // stored; the main form may not close: restart asked for
    Reloaded,    // torn down and built again with the new file
};

// The texts the operator keeps on the Player tab (player numbers and fouls,
// team names) and the Serial tab (Master and ZRQ free texts and lane names):
// a language file's lines for them are built-in samples, not the operator's
// data, so a reload puts back what the operator left there.
class OperatorTexts {
public:
    static OperatorTexts take(const TForm1& form);
    // Puts the texts back; no change handler runs, nothing is stored.
    void restore(TForm1& form) const;
    // The rows of the main form's block whose texts these are.
    static std::vector<const LanguageRow*> rows();

private:
    std::vector<std::pair<const LanguageRow*, QString>> m_texts;
};

// The reload. messages: the main form's 50 message texts as they are now
// (the chosen file missing: ShowMessageBox(messages[21], messages[22], 0);
// closing refused: ShowMessageBox(messages[19], messages[20], 0)). In order:
// the close query; then close, destroy and create of the main form, the
// creation of chooseWorkDir and of editProject (either may be null), and the
// operator's texts put back, the roster behind the Player tab with them.
LanguageReloadResult reloadLanguage(TForm1& form, QObject* sender, const QString* messages,
                                    const MainFormLifeCycle& lifeCycle, TChooseWorkDirForm* chooseWorkDir,
                                    TEditProject* editProject);

} // namespace vistrel::console
