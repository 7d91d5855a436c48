#pragma once
// A settings file as its lines. Values are looked up and set by section
// path and name, ignoring letter case; every line the store does not
// understand (comments, other value types, lines of other tools) stays as
// it was, so a file edited by hand keeps every line it had.
//
// A line that is neither understood nor text (control characters, bytes
// that are no text in the file's encoding) and a last line that was cut off
// mark the file as not completely read. Such lines are left out when the
// file is written again; the caller keeps the file as it was first.

#include "platform/registry_format.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace vistrel::platform::regformat {

class Document {
public:
    Document() = default;
    // cutShort: the file goes on beyond bytes (it was read only this far):
    // its last line counts as cut off and the document as not complete.
    explicit Document(const QByteArray& bytes, bool cutShort = false);

    // False when part of the file could not be read.
    bool complete() const { return m_complete; }

    // The value of name under section (parts without the separator), or
    // nullptr.
    const QVariant* value(const QStringList& section, const QString& name) const;
    // True when section or a section below it holds a value.
    bool holdsValues(const QStringList& section) const;
    // Every value, keyed as in a settings map in its first spelling.
    SettingsMap values() const;
    // The values directly under section, by the first spelling of their
    // names, in the order values() gives them.
    std::vector<std::pair<QString, QVariant>> valuesIn(const QStringList& section) const;

    // Sets a value. Its line is replaced (the spelling of its name stays), or
    // a new line goes into its section in name order; a missing section is
    // added in section order, with the spelling its existing parent sections
    // have. False when it already held this value of this type.
    bool setValue(const QStringList& section, const QString& name, const QVariant& value);

    // Leaves out the lines that could not be read; the document is complete
    // afterwards.
    void dropUnreadLines();

    // The file: UTF-8 text with CR LF line breaks, the lines that could not
    // be read left out.
    QByteArray text() const;

private:
    enum class Kind { Other, Section, Value, Unread };
    struct Block {
        Kind kind = Kind::Other;
        QString text;      // the line as read, without line break ('\n' between
                           // the lines of hex data that goes on)
        QStringList parts; // Section: its parts
        QString region;    // Section and Value: folded path of the section
    };
    struct Entry {
        QVariant value;
        qsizetype first = -1; // the line that gives the spelling of its name
        qsizetype last = -1;  // the line that holds the value read
    };

    // The name of a value line as written in it.
    QString nameIn(qsizetype block) const;
    static QString foldedPath(const QStringList& parts);
    static QString foldedKey(const QString& region, const QString& name);
    // Notes the first spelling of the section's path and of its parents.
    void addSection(const QStringList& parts);
    void addEntry(const QString& region, const QString& name, const QVariant& value, qsizetype block);
    void insertBlocks(qsizetype at, std::vector<Block> blocks);
    qsizetype aboveComments(qsizetype at, qsizetype limit) const;
    qsizetype newValuePosition(const QString& region, const QString& name) const;
    qsizetype newSectionPosition(const QStringList& parts) const;

    std::vector<Block> m_blocks;
    QHash<QString, Entry> m_entries;          // folded key -> value
    QHash<QString, QString> m_sectionSpelling; // folded path (and every parent) -> first spelling, encoded
    QHash<QString, qsizetype> m_lastHeader;   // folded path -> block of its last section line
    QSet<QString> m_valuePaths;               // folded paths that hold values, with their parents
    bool m_complete = true;
};

} // namespace vistrel::platform::regformat
