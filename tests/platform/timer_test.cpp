#include "platform/timer.h"

#include <QTest>
#include <gtest/gtest.h>

namespace vistrel::platform {
namespace {

TEST(Timer, FiresWhileEnabledWithPositiveInterval) {
    Timer t;
    EXPECT_TRUE(t.enabled());
    EXPECT_EQ(t.interval(), 1000);
    int ticks = 0;
    Timer* sender = nullptr;
    t.onTimer = [&](Timer* s) {
        ++ticks;
        sender = s;
    };
    t.setInterval(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
    EXPECT_EQ(sender, &t);
    t.setEnabled(false);
    const int stopped = ticks;
    QTest::qWait(50);
    EXPECT_EQ(ticks, stopped);
    t.setEnabled(true);
    t.setInterval(0);
    QTest::qWait(50);
    EXPECT_EQ(ticks, stopped);
}

} // namespace
} // namespace vistrel::platform
