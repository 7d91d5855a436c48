#include "designer/form1_language.h"

#include "designer/form1.h"
#include "platform/text_file.h"

namespace vistrel::designer {

int LoadLanguageForm1(TForm1* form, QString* messages, const QString& fileName) {
    const QStringList lines = platform::readLines(fileName);
    if (!form || lines.size() < Form1LanguageLines)
        return -1;
    for (int i = 0; i < MessageCount; ++i)
        messages[i] = lines[i];
    return Form1LanguageLines;
}

} // namespace vistrel::designer
