#pragma once
// The editor's translatable forms created as the program creates them, each
// loading its block of the language file that the editor's "Load Language
// File" names, with every message box recorded and answered; numbered marker
// files; and what the forms show, as the lines of a language file.

#include "common/language_file.h"
#include "common/language_loader.h"
#include "designer/designer_forms.h"
#include "designer/designer_language_forms.h"
#include "designer/form1.h"
#include "platform/registry.h"
#include "tests/designer/editor_forms.h"
#include "tests/support/language_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vistrel::designer::test {

using vistrel::test::lineDifferences;
using vistrel::test::markerLines;

inline const QString kDesignerFilesKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\Files");

inline void setDesignerLanguageFile(const QString& path) {
    platform::Registry::writeString(platform::RegistryRoot::CurrentUser, kDesignerFilesKey,
                                    QStringLiteral("Load Language File"), path);
}

inline QByteArray settingsBytes() {
    QFile file(platform::Registry::settingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Each test in a folder of its own (made current) with no stored settings;
// the editor is started with a language file named or none.
class DesignerLanguage : public ::testing::Test, protected EditorForms {
protected:
    void SetUp() override {
        QFile::remove(platform::Registry::settingsFilePath());
        static int run = 0;
        dir = vistrel::test::testRoot() + QStringLiteral("/designerlang%1").arg(++run);
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(QDir::setCurrent(dir));
    }
    void TearDown() override {
        forms.reset();
        boxes.reset();
    }

    // The editor started with path in "Load Language File" (none when
    // empty), the boxes of its start recorded.
    void startWith(const QString& path) {
        forms.reset();
        // One recorder at a time: each restores the answerer it replaced.
        boxes.reset();
        boxes = std::make_unique<vistrel::test::MessageRecorder>();
        if (!path.isEmpty())
            setDesignerLanguageFile(path);
        startEditor();
    }

    QString writeBytes(const QString& name, const QByteArray& bytes) const {
        const QString path = dir + u'/' + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    QString writeLines(const QString& name, const QStringList& lines) const {
        const QString path = dir + u'/' + name;
        common::writeLanguageFile(path, lines);
        return path;
    }

    // The texts of the boxes shown so far, in order.
    QStringList boxTexts() const {
        QStringList texts;
        for (const vistrel::test::RecordedMessage& m : boxes->messages)
            texts << m.text;
        return texts;
    }

    // What the forms show after loading a file of these lines into fresh
    // forms: a block that the file completes shows its lines, any other block
    // its built-in texts. A line shows as its control shows it: a combo box's
    // text is the item it names until its selection is reset.
    QStringList expectedLines(const QStringList& file) const {
        const QStringList english = designerEnglishLanguageLines(*forms);
        const std::vector<DesignerLanguageForm> list = designerLanguageForms(*forms);
        QStringList expected(list.empty() ? 0 : list.back().block.needs);
        for (const DesignerLanguageForm& form : list) {
            const common::LanguageBlock& block = form.block;
            const QStringList& source = file.size() >= block.needs ? file : english;
            const auto lineOf = [&](const common::LanguageRow& row) { return source.value(block.fileLine(row)); };
            for (size_t r = 0; r < block.rows.size(); ++r) {
                const common::LanguageRow& row = block.rows[r];
                if (!common::takesLine(row.entry))
                    continue;
                QString text = lineOf(row);
                if (row.entry == common::Entry::Text && row.vcl == common::Vcl::ComboBox)
                    text = comboTextAfterLoad(block, r, text, lineOf);
                expected[block.fileLine(row)] = text;
            }
        }
        return expected;
    }

    std::unique_ptr<vistrel::test::MessageRecorder> boxes;
    QString dir;

private:
    // A combo box's text row selects the item it names; a selection reset
    // after it in the block leaves the combo box with none or with the item
    // of the reset's index.
    template <typename LineOf>
    static QString comboTextAfterLoad(const common::LanguageBlock& block, size_t at, const QString& text,
                                      const LineOf& lineOf) {
        const char* name = block.rows[at].component;
        for (size_t r = at + 1; r < block.rows.size(); ++r) {
            const common::LanguageRow& later = block.rows[r];
            if (qstrcmp(later.component, name) != 0 || later.entry != common::Entry::SelectionReset)
                continue;
            int item = 0;
            for (const common::LanguageRow& itemRow : block.rows)
                if (qstrcmp(itemRow.component, name) == 0 && itemRow.entry == common::Entry::Item && item++ == later.arg)
                    return lineOf(itemRow);
            return QString();
        }
        return text;
    }
};

} // namespace vistrel::designer::test
