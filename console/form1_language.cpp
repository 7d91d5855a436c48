// The language loaders of the console's forms, on the forms' language rows.
#include "console/form1_language.h"

#include "common/qestring.h"
#include "common/regtools.h"
#include "console/core/settings_table.h"
#include "console/edit_project.h"
#include "console/enter_foul.h"
#include "console/form1.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace vistrel::console {

namespace {

QStringList languageLines(const QString& fileName) {
    QeString reader;
    return platform::splitLines(reader.LoadFromFile(fileName));
}

void applyBlock(FormComponents& components, const LanguageBlock& block, const QStringList& lines) {
    for (const LanguageRow& row : block.rows)
        components.apply(row, takesLine(row.entry) ? lines[row.line] : QString());
}

template <typename Form> int loadBlock(Form* form, const LanguageBlock& block, const QString& fileName) {
    const QStringList lines = languageLines(fileName);
    if (form == nullptr || lines.size() < block.needs)
        return -1;
    applyBlock(form->components(), block, lines);
    return block.needs;
}

template <typename Form> void loadDialog(Form* form, int (*loader)(Form*, QString*, const QString&)) {
    TRegTools reg;
    const QString path =
        reg.ReadString(settingsKeyPath(SettingsKey::Files), QStringLiteral("Load Language File"), QString());
    if (!QFileInfo(path).isFile())
        return;
    try {
        if (loader(form, nullptr, path) < 0)
            platform::showMessage(QStringLiteral("Wrong Language File, not completely loaded"));
    } catch (...) {
        platform::showMessage(QStringLiteral("Error Loading Language File"));
    }
}

} // namespace

int LoadLanguageForm1(TForm1* form, QString* messages, const QString& fileName) {
    const LanguageBlock block = form1LanguageBlock();
    const QStringList lines = languageLines(fileName);
    if (form == nullptr || lines.size() < block.needs)
        return -1;
    for (int i = 0; i < kForm1MessageLines && messages; ++i)
        messages[i] = lines[i];
    applyBlock(form->components(), block, lines);
    return block.needs;
}

int LoadLanguageEditProject(TEditProject* form, QString*, const QString& fileName) {
    return loadBlock(form, editProjectLanguageBlock(), fileName);
}

int LoadLanguageEnterFoul(TEnterFoul* form, QString*, const QString& fileName) {
    return loadBlock(form, enterFoulLanguageBlock(), fileName);
}

void LoadEditProjectLanguage(TEditProject* form) {
    loadDialog(form, &LoadLanguageEditProject);
}

void LoadEnterFoulLanguage(TEnterFoul* form) {
    loadDialog(form, &LoadLanguageEnterFoul);
}

} // namespace vistrel::console
