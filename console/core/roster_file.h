#pragma once
// The roster file (*.ply, "Player Files"): 74 lines "key=value", written as
// UTF-16 little endian with a byte-order mark and CR LF line ends; keys and
// values verbatim, the value being everything after the first "=".
// Reading takes any line order, any letter case of the keys and any
// encoding a byte-order mark names (without one: UTF-8 when valid, else
// Windows-1252); the first line of a key counts, unknown lines are passed
// over, a missing key gives an empty text.
//
// Save and Open as the Player tab's buttons run them, with the file
// dialogs and message boxes behind RosterFileHost.

#include "console/core/roster.h"
#include "platform/message_box.h"
#include "platform/regular_file.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

namespace vistrel::console {

// "HomeTeam", "GuestTeam", "HomePlayerNumber7", "GuestPlayerName18".
QString rosterFileKey(const RosterField& field);

// The 74 lines in the file's order.
QStringList rosterFileLines(const Roster& roster);
// The whole file: byte-order mark FF FE, then the lines in UTF-16 LE, each
// followed by CR LF.
QByteArray rosterFileBytes(const Roster& roster);

// What a roster file holds for the 74 keys.
class RosterFileContents {
public:
    // Files above this size are not read (a roster file is a few KB).
    static constexpr qint64 MaxFileSize = platform::FileSizeLimit::Roster;

    // The lines of the decoded text; lines may end in CR, LF or CR LF.
    static RosterFileContents parse(const QString& text);
    // Reads and parses a file; raises platform::FileError when it cannot be
    // read, is no regular file or is larger than MaxFileSize.
    static RosterFileContents read(const QString& path);

    // The value of a field's key; empty when the file lacks the key.
    const QString& value(const RosterField& field) const;
    // Keys of the 74 that the file holds.
    int keysFound() const { return m_found; }

private:
    std::array<QString, 74> m_values;
    int m_found = 0;
};

// Writes the roster to path through a temporary file that replaces the old
// one only when complete. False with *error set when it fails; the old file
// is then as it was.
bool writeRosterFile(const QString& path, const Roster& roster, QString* error = nullptr);

// The texts of the roster's boxes; the main form's message table replaces
// them (entries 30 to 35) from the language file.
struct RosterTexts {
    QString ClearData = QStringLiteral("Clear Data?");                                  // Messages[30]
    QString CouldNotOpenDataFile = QStringLiteral("Could not open data file!");        // Messages[31]
    QString DataChangedSave = QStringLiteral("Data changed. Save?");                   // Messages[32]
    QString SaveDataQuestion = QStringLiteral("Save Data?");                           // Messages[33]
    QString CouldNotSaveTryAgain = QStringLiteral("Could not save data. Try again?"); // Messages[34]
    QString CouldNotSaveDataFile = QStringLiteral("Could not save data file!");        // Messages[35]

    // From a message table of at least 36 entries.
    static RosterTexts fromMessages(const QString* messages) {
        return {messages[30], messages[31], messages[32], messages[33], messages[34], messages[35]};
    }
};

// The dialogs and boxes of Save and Open, as the form provides them.
class RosterFileHost {
public:
    virtual ~RosterFileHost() = default;
    // SaveDataDlg ("Player Files|*.ply", default extension ".ply") starting
    // at current: the chosen path, or an empty text when cancelled.
    virtual QString saveDialog(const QString& current) = 0;
    // OpenDataDlg, the same way.
    virtual QString openDialog(const QString& current) = 0;
    virtual int showMessageBox(const QString& text, const QString& caption, unsigned flags) {
        return platform::showMessageBox(text, caption, flags);
    }
};

class RosterFiles {
public:
    RosterFiles(Roster& roster, RosterFileHost& host) : m_roster(roster), m_host(host) {}

    RosterTexts texts;
    // SaveDataDlg's file name: the current roster file (a load sets it, a
    // save through the dialog sets it, a save without dialog writes to it;
    // the form stores it as "Last Data File Name" at close).
    QString SaveDataFileName;
    // OpenDataDlg's file name: where the next open starts (a save sets it).
    QString OpenDataFileName;

    enum class Sender { SaveDataButton, Other };
    // Saves the roster, asking for a file name when none is known or when
    // the SaveData button asks; a failed save asks "Save Data?" ("Data
    // changed. Save?") and tries again on Yes. True when the roster was
    // written.
    bool SaveDataClick(Sender sender);
    // Writes the roster file: false when an existing file of that name is
    // read-only or cannot be replaced, or when the write fails (then a box
    // says so and the old file stays). On success DataChanged is cleared and
    // the open dialog starts at the path.
    bool SavePlayerFile(const QString& path);

    // Asks for a roster file and loads it; a file that cannot be read gives
    // the box "Clear Data?" ("Could not open data file!").
    void OpenDataFileClick();
    // Loads a roster file into the fields (each changed field runs its
    // handler), makes it the current file and refreshes the player labels;
    // the roster then counts as unchanged. Nothing when no such file exists;
    // raises platform::FileError when it cannot be read.
    void LoadPlayerFile(const QString& path);

private:
    Roster& m_roster;
    RosterFileHost& m_host;
};

} // namespace vistrel::console
