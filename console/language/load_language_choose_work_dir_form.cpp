#include "console/language/load_language_choose_work_dir_form.h"

#include "common/choose_work_dir_texts.h"
#include "common/qestring.h"
#include "platform/text_file.h"

namespace vistrel::console {

namespace {
constexpr qsizetype kFirstLine = 874;
constexpr int kLinesNeeded = 895;
} // namespace

int LoadLanguageChooseWorkDirForm(TChooseWorkDirForm* form, QString* /*messages*/, const QString& fileName) {
    QeString reader;
    const QStringList lines = platform::splitLines(reader.LoadFromFile(fileName));
    if (form == nullptr || lines.size() < kLinesNeeded)
        return -1;
    common::setChooseWorkDirTexts(*form, lines, kFirstLine);
    return kLinesNeeded;
}

} // namespace vistrel::console
