/*
 * Checks small system helpers: error text from errno, the Windows queries, FileSizeOf, and
 * ShowMessageBox, which goes through the same message service the recorder captures.
 */
#include "common/qestring.h"
#include "tests/support/message_recorder.h"

#include <QSysInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

TEST(SystemTexts, LastErrorTextEndsInALineBreak) {
    for (int code : {ENOENT, EACCES, 0}) {
        // errno 0 is included: even the text for no error ends in a line break.
        errno = code;
        EXPECT_EQ(QeString::GetLastErrorText(), QString::fromLocal8Bit(std::strerror(code)) + "\n");
    }
}

TEST(SystemTexts, WindowsStandIns) {
    EXPECT_EQ(QeString::GetWindowsDir(), QString());
    EXPECT_FALSE(IsWow64());
    // The version text is Qt's product name followed by the bit width of a pointer in this build.
    const QString version = QeString::GetWindowsVersionText();
    EXPECT_TRUE(version.startsWith(QSysInfo::prettyProductName()));
    EXPECT_TRUE(version.endsWith(sizeof(void*) == 8 ? " 64 Bit" : " 32 Bit"));
}

// FileSizeOf gives the size without moving the position: after seeking to 3, ftell still gives 3
// and the next character read is '3'; a null file gives -1.
TEST(FileSizeOf, SizeWithPositionKept) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FileSizeOf(f), 0);
    ASSERT_EQ(std::fwrite("0123456789", 1, 10, f), 10u);
    ASSERT_EQ(std::fseek(f, 3, SEEK_SET), 0);
    EXPECT_EQ(FileSizeOf(f), 10);
    EXPECT_EQ(std::ftell(f), 3);
    EXPECT_EQ(std::fgetc(f), '3');
    std::fclose(f);
    EXPECT_EQ(FileSizeOf(nullptr), -1);
}

TEST(ShowMessageBox, GoesThroughTheMessageService) {
    // The recorder answers IdYes, which ShowMessageBox must return as 6.
    vistrel::test::MessageRecorder recorder(vistrel::platform::IdYes);
    EXPECT_EQ(ShowMessageBox("Overwrite?", "Vistrel Designer", 36), 6);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].caption, "Vistrel Designer");
    EXPECT_EQ(recorder.messages[0].text, "Overwrite?");
    EXPECT_EQ(recorder.messages[0].flags, 36u);
}
