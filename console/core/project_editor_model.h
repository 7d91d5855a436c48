#pragma once
// The project editor's working copy of the project: the list of design
// files and the entry that belongs to each item, without the dialog's
// controls. Item i of the list is always the file of entry i of Scripts, and
// the entries in use are entries 0 to count - 1.

#include "console/core/script_prop.h"

#include <QString>
#include <QStringList>

namespace vistrel::console {

class ProjectEditorModel {
public:
    static constexpr int TimerMinimum = 1; // the up-downs' range
    static constexpr int TimerMaximum = 32000;
    static constexpr int StoredTimerMinimum = 10;
    static constexpr int NewEntryTimer = 5000;

    // The timer edits are enabled for start events "Timer" and the target
    // times (4 to 11), and for stop event "Timer".
    static bool startTimerEnabledFor(int startEvent);
    static bool stopTimerEnabledFor(int stopEvent);

    // What the dialog shows for the selected entry.
    struct View {
        int selection = -1; // -1: none
        int startEvent = 0;
        int stopEvent = 0;
        int startTimerPosition = 1000; // the up-downs' positions
        int stopTimerPosition = 1000;
        bool eventsEnabled = false;
        bool startTimerEnabled = false;
        bool stopTimerEnabled = false;
        QString scriptNumber = QStringLiteral("000");
        bool addEnabled = true;
    };

    // "Edit": full paths in the design table become paths relative to the
    // work directory (in the table itself too), and the entries in use are
    // taken in index order into entries 0 to count - 1 (a project read with
    // a gap, from a missing design file, would otherwise pair items with the
    // wrong entries); the entries not in use follow in their order.
    void open(DesignTableArray& designTable, const QString& workDir);
    // The dialog is shown: item 0 is selected when there is one.
    void show();

    void select(int index);
    void setStartEvent(int startEvent);
    void setStopEvent(int stopEvent);
    // The timer edits' texts (10 when not a number), through the up-downs'
    // range; an entry stores at least 10.
    void setStartTimerText(const QString& text);
    void setStopTimerText(const QString& text);

    // Adds the chosen design file, relative to the work directory: before
    // the selected item, or appended when the last item or none is selected.
    // False (nothing added) when the list is full.
    bool addScript(const QString& chosenPath);
    // Removes the selected item and its entry; the selection moves to the
    // item before (item 0 when the first was removed).
    void deleteScript();

    // Ok: the design table takes the entries; returns the project's lines
    // built from them.
    QStringList apply(DesignTableArray& designTable) const;

    const QStringList& items() const { return m_items; }
    const DesignTableArray& Scripts() const { return m_scripts; }
    const View& view() const { return m_view; }
    const QString& WorkDir() const { return m_workDir; }

private:
    TScriptProp* selected();
    void storeTimer(int& stored, int& position, int value);

    DesignTableArray m_scripts{};
    QStringList m_items;
    QString m_workDir;
    View m_view;
};

} // namespace vistrel::console
