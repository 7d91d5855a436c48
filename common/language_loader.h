#pragma once
// The one language loader of the programs: it walks a block's rows
// (common/language_layout.h) and hands each row's line to the form's
// targets. Each form supplies the targets: its components by name and how a
// row reaches them.

#include "common/language_layout.h"

#include <QString>
#include <QStringList>
#include <span>

namespace vistrel::common {

// The components of one form as a language block reaches them.
class LanguageTargets {
public:
    virtual ~LanguageTargets() = default;
    // Applies one row: text is the row's line of the file (or its built-in
    // text); an action gets an empty text. The programs' change and click
    // handlers do not run: a language text is no operator's input. A row
    // that names no component of the form is a fault of the form's code:
    // std::logic_error.
    virtual void apply(const LanguageRow& row, const QString& text) = 0;
    // The text the row's target shows now, as a line of a language file
    // would give it; index is the place of an item or memo line in its list.
    virtual QString read(const LanguageRow& row, int index) const = 0;
};

// A loader's run on lines already read: with fewer lines than the block
// needs (or no form) the result is -1 and nothing is assigned. Otherwise the
// rows run in order: a message row sets messages[arg], every other row goes
// to targets; the result is block.needs. Nothing is caught: an exception from
// a row leaves the rows before it assigned.
int loadLanguageBlock(const LanguageBlock& block, LanguageTargets* targets, std::span<QString> messages,
                      const QStringList& lines);

// The same on the file at path, which is read first: a file that cannot be
// read raises platform::FileError before anything is assigned.
int loadLanguageBlock(const LanguageBlock& block, LanguageTargets* targets, std::span<QString> messages,
                      const QString& path);

// Every row with its built-in text (actions with none), message rows
// skipped: what a form shows before any language file.
void applyBuiltInTexts(const LanguageBlock& block, LanguageTargets& targets);

// The built-in texts of the block's message rows, in order.
QStringList builtInMessageTexts(const LanguageBlock& block);

// The block's lines (firstLine to needs - 1) with the built-in texts.
QStringList builtInLanguageLines(const LanguageBlock& block);

// The block's lines as the form shows them now (message rows from
// messages): a language file that would leave the form as it is.
QStringList currentLanguageLines(const LanguageBlock& block, const LanguageTargets& targets,
                                 std::span<const QString> messages);

} // namespace vistrel::common
