#include "console/language_reload.h"

#include "common/choose_work_dir_form.h"
#include "common/qetools_constants.h"
#include "common/regtools.h"
#include "console/core/player_tab_logic.h"
#include "console/edit_project.h"
#include "console/form1.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

namespace vistrel::console {

namespace {

// The operator's texts on the Serial tab (free texts, lane names) and the
// Player tab (numbers, fouls, team names): the Text rows of those lines.
constexpr int kSerialTextsFirst = 169, kSerialTextsLast = 192;
constexpr int kPlayerTabFirst = 384, kPlayerTabLast = 735;

bool isOperatorText(const LanguageRow& row) {
    if (row.entry != Entry::Text || row.vcl != Vcl::Edit)
        return false;
    return (row.line >= kSerialTextsFirst && row.line <= kSerialTextsLast) ||
           (row.line >= kPlayerTabFirst && row.line <= kPlayerTabLast);
}

} // namespace

std::vector<const LanguageRow*> OperatorTexts::rows() {
    std::vector<const LanguageRow*> rows;
    for (const LanguageRow& row : form1LanguageBlock().rows)
        if (isOperatorText(row))
            rows.push_back(&row);
    return rows;
}

OperatorTexts OperatorTexts::take(const TForm1& form) {
    OperatorTexts texts;
    for (const LanguageRow* row : rows())
        texts.m_texts.emplace_back(row, form.components().read(*row, 0));
    return texts;
}

void OperatorTexts::restore(TForm1& form) const {
    for (const auto& [row, text] : m_texts)
        form.components().apply(*row, text);
}

LanguageReloadResult reloadLanguage(TForm1& form, QObject* sender, const QString* messages,
                                    const MainFormLifeCycle& lifeCycle, TChooseWorkDirForm* chooseWorkDir,
                                    TEditProject* editProject) {
    TFileDialog& dialog = *form.OpenLanguageDlg;
    dialog.InitialDir = QCoreApplication::applicationDirPath();
    if (!dialog.Execute(&form))
        return LanguageReloadResult::Cancelled;
    const QString path = dialog.FileName;
    if (!QFileInfo(path).isFile()) {
        platform::showMessageBox(messages[21], messages[22], 0);
        return LanguageReloadResult::FileMissing;
    }
    {
        TRegTools regTools;
        regTools.WriteString(QString::fromLatin1(ConsoleFilesKey), QString::fromLatin1(LanguageValueName), path);
    }
    if (!lifeCycle.closeQuery(sender)) {
        platform::showMessageBox(messages[19], messages[20], 0);
        return LanguageReloadResult::Refused;
    }
    // Taken before the close handler: it may clear the roster it saves.
    const OperatorTexts kept = OperatorTexts::take(form);
    // The roster behind the Player tab: the new run builds its own from the
    // edits while they show the language file's samples.
    std::optional<std::vector<QString>> roster;
    if (const PlayerTabLogic* tab = form.playerTab())
        roster = tab->roster.texts();
    // The close handler frees the serial port object; nothing here touches
    // it after that.
    lifeCycle.close(sender);
    lifeCycle.destroy(sender);
    lifeCycle.create(sender);
    if (chooseWorkDir != nullptr)
        chooseWorkDir->FormCreate(sender);
    if (editProject != nullptr)
        editProject->FormCreate(sender);
    kept.restore(form);
    if (PlayerTabLogic* tab = form.playerTab(); tab && roster)
        tab->roster.takeTexts(*roster);
    return LanguageReloadResult::Reloaded;
}

} // namespace vistrel::console
