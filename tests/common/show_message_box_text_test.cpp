// ShowMessageBoxText hands text, caption and flags to the message-box service
// and returns its answer.

#include "common/show_message_box_text.h"

#include "platform/message_box.h"

#include <gtest/gtest.h>

TEST(ShowMessageBoxText, PassesTextsAndFlagsAndReturnsTheButton) {
    QString caption, text;
    unsigned flags = 0;
    // The answerer records what reaches the service and answers 7, which ShowMessageBoxText must
    // return unchanged.
    vistrel::platform::setMessageBoxAnswerer([&](const QString& c, const QString& t, unsigned f) {
        caption = c;
        text = t;
        flags = f;
        return 7;
    });
    // The non-ASCII letter checks that the text passes through without loss of characters.
    EXPECT_EQ(
        ShowMessageBoxText(QStringLiteral("Really Clear Messages? \u00e4"), QStringLiteral("Clear Messages?"), 36), 7);
    // Cleared right after the call, so later tests are not answered by this lambda.
    vistrel::platform::setMessageBoxAnswerer({});
    EXPECT_EQ(text, QStringLiteral("Really Clear Messages? \u00e4"));
    EXPECT_EQ(caption, QStringLiteral("Clear Messages?"));
    EXPECT_EQ(flags, 36u);
}
