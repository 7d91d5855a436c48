/*
 * Converts the roster to and from its key=value file and runs the Player tab's save and open
 * flows. Writing walks Roster::fileOrder to build the lines, encodes them and replaces the file in
 * one step. Reading decodes the text and matches keys case-insensitively through keyIndex. Each
 * value is stored at its fileOrder position, which fileIndexOf recomputes arithmetically.
 * RosterFiles ties these steps to the roster and the host's dialogs. It keeps SaveDataFileName as
 * the current file and OpenDataFileName as the place where the next open starts.
 */
#include "console/core/roster_file.h"

#include "platform/file_replace.h"
#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>

namespace vistrel::console {

namespace {

using platform::MbOk;
using platform::MbIconQuestion;
using platform::MbYesNo;

// Field index in the file's order, by lower-case key.
const QHash<QString, int>& keyIndex() {
    // Keys are lowered once here, so parse can match any letter case with a single lookup.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& order = Roster::fileOrder();
        for (int i = 0; i < int(order.size()); ++i)
            h.insert(rosterFileKey(order[size_t(i)]).toLower(), i);
        return h;
    }();
    return index;
}

int fileIndexOf(const RosterField& field) {
    switch (field.kind) {
    case RosterField::TeamName:
        return teamIndex(field.team);
    case RosterField::Number:
    case RosterField::Name:
        if (!isRosterRow(field.row))
            return -1;
        // Example: the guest name of row 3 is 2 + 1*36 + 2*2 + 1 = 43, its place in fileOrder.
        return 2 + teamIndex(field.team) * 2 * RosterRows + (field.row - 1) * 2 +
               (field.kind == RosterField::Name ? 1 : 0);
    }
    return -1;
}

// A file the console must not replace: a folder, or a file without any
// write permission (what a read-only file is elsewhere).
bool isReadOnlyFile(const QFileInfo& info) {
    if (!info.exists())
        return false;
    if (info.isDir())
        return true;
    // The mode bits, not what the current user may do (root may write anything).
    const auto write = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return (info.permissions() & write) == 0;
}

} // namespace

QString rosterFileKey(const RosterField& field) {
    const QString side = field.team == Team::Home ? QStringLiteral("Home") : QStringLiteral("Guest");
    switch (field.kind) {
    case RosterField::TeamName:
        return side + QStringLiteral("Team");
    case RosterField::Number:
        return side + QStringLiteral("PlayerNumber") + QString::number(field.row);
    case RosterField::Name:
        return side + QStringLiteral("PlayerName") + QString::number(field.row);
    }
    return {};
}

QStringList rosterFileLines(const Roster& roster) {
    QStringList lines;
    lines.reserve(int(Roster::fileOrder().size()));
    for (const RosterField& field : Roster::fileOrder())
        lines << rosterFileKey(field) + u'=' + roster.text(field);
    return lines;
}

QByteArray rosterFileBytes(const Roster& roster) {
    return platform::encodeText(platform::joinLines(rosterFileLines(roster)), platform::TextEncoding::Utf16Bom);
}

RosterFileContents RosterFileContents::parse(const QString& text) {
    RosterFileContents contents;
    // seen records which keys were already taken, so a repeated key keeps its first value.
    std::array<bool, 74> seen{};
    const QHash<QString, int>& index = keyIndex();
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    // Scanning stops once all 74 keys are found; the rest of the text is not looked at.
    while (start < size && contents.m_found < int(seen.size())) {
        qsizetype end = start;
        while (end < size && data[end] != u'\r' && data[end] != u'\n')
            ++end;
        const QStringView line(data + start, end - start);
        // CR LF ends one line; a lone CR or LF ends one too.
        start = end + (end + 1 < size && data[end] == u'\r' && data[end + 1] == u'\n' ? 2 : 1);

        // The longest key is 19 characters: a line whose "=" comes later
        // holds none of ours.
        const qsizetype eq = line.left(33).indexOf(u'=');
        if (eq < 0)
            continue;
        // The key is taken verbatim up to the "=", so "HomeTeam =x" looks up "hometeam " and is
        // passed over.
        const auto found = index.constFind(line.left(eq).toString().toLower());
        if (found == index.cend() || seen[size_t(*found)])
            continue;
        seen[size_t(*found)] = true;
        // No field holds more than an edit does.
        contents.m_values[size_t(*found)] = line.mid(eq + 1, RosterFieldMaxLength).toString();
        ++contents.m_found;
    }
    return contents;
}

RosterFileContents RosterFileContents::read(const QString& path) {
    return parse(platform::decodeText(platform::readRegularFile(path, platform::FileKind::Roster)));
}

const QString& RosterFileContents::value(const RosterField& field) const {
    static const QString empty;
    const int i = fileIndexOf(field);
    // A row outside 1..18 gives -1 and the shared empty text.
    return i < 0 ? empty : m_values[size_t(i)];
}

bool writeRosterFile(const QString& path, const Roster& roster, QString* error) {
    const QString failure = platform::replaceFile(path, rosterFileBytes(roster));
    if (error)
        *error = failure;
    // Success is an empty failure text from replaceFile; a null error pointer just discards that
    // text.
    return failure.isEmpty();
}

bool RosterFiles::SaveDataClick(Sender sender) {
    // The SaveData button always asks for a name; other callers reuse the current file when one is
    // set.
    if (SaveDataFileName.isEmpty() || sender == Sender::SaveDataButton) {
        const QString chosen = m_host.saveDialog(SaveDataFileName);
        if (chosen.isEmpty())
            return false;
        SaveDataFileName = chosen;
    }
    // Each No returns false and each Yes retries the same path. A read-only target fails without a
    // box of its own, so this question is the only prompt it gets.
    while (!SavePlayerFile(SaveDataFileName)) {
        if (m_host.showMessageBox(texts.SaveDataQuestion, texts.DataChangedSave, MbYesNo | MbIconQuestion) !=
            platform::IdYes)
            return false;
    }
    return true;
}

bool RosterFiles::SavePlayerFile(const QString& path) {
    if (isReadOnlyFile(QFileInfo(path)))
        return false;
    if (!writeRosterFile(path, m_roster)) {
        m_host.showMessageBox(texts.CouldNotSaveTryAgain, texts.CouldNotSaveDataFile, MbOk);
        return false;
    }
    // The state changes only after a successful write, so a failed save leaves both file names and
    // DataChanged as they were.
    m_roster.DataChanged = false;
    OpenDataFileName = path;
    return true;
}

void RosterFiles::OpenDataFileClick() {
    const QString chosen = m_host.openDialog(OpenDataFileName);
    if (chosen.isEmpty())
        return;
    // The open dialog keeps the chosen path even when loading it then fails.
    OpenDataFileName = chosen;
    try {
        LoadPlayerFile(chosen);
    } catch (const std::exception&) {
        m_host.showMessageBox(texts.ClearData, texts.CouldNotOpenDataFile, MbOk);
    }
}

void RosterFiles::LoadPlayerFile(const QString& path) {
    const QFileInfo info(path);
    // An empty path, a missing file or a folder returns silently, whereas an unreadable file
    // raises.
    if (path.isEmpty() || !info.exists() || info.isDir())
        return;
    const RosterFileContents contents = RosterFileContents::read(path);
    // Every field is set, so a key missing from the file empties its field; each real change
    // already resends through its handler.
    for (const RosterField& field : Roster::fileOrder())
        m_roster.setText(field, contents.value(field));
    SaveDataFileName = path;
    m_roster.HomeNameEChange();
    // Cleared last, because every changed field above set it through its handler.
    m_roster.DataChanged = false;
}

} // namespace vistrel::console
