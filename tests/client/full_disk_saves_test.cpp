// The control panel's saves (the script, the message log) on a full disk:
// a box says the file could not be written and the file keeps its bytes.
#include "tests/client/client_fixture.h"
#include "tests/support/full_disk.h"

#include "common/file_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace vistrel::test {
namespace {

TEST_F(ClientTest, SavesOnAFullDiskSaySoAndKeepTheFile) {
    struct Case {
        const char* name;
        QPushButton* button;
    };
    control->Script->setPlainText("Label 1 Text new");
    control->addMessage("Label 2 Text new");
    for (const Case& c : {Case{"script", control->SaveToFile}, Case{"messages", control->SaveMessages}}) {
        SCOPED_TRACE(c.name);
        FullDisk disk;
        const QString path = disk.path(QStringLiteral("saved.txt"));
        platform::writeLines(path, {"old"}, platform::TextEncoding::Ansi);
        disk.fill();
        recorder->messages.clear();
        common::TFileDialog::setAnswerer([&](const common::TFileDialog&) { return std::optional<QString>(path); });
        c.button->click();
        common::TFileDialog::setAnswerer({});
        disk.release();
        ASSERT_EQ(recorder->messages.size(), 1u);
        EXPECT_TRUE(recorder->messages[0].text.contains(path)) << recorder->messages[0].text.toStdString();
        EXPECT_EQ(fileContents(path), "old\r\n");
        EXPECT_EQ(disk.entries(), QStringList{"saved.txt"});
    }
}

} // namespace
} // namespace vistrel::test
