#include "platform/standby.h"

#include <QtGlobal>
#include <gtest/gtest.h>

using vistrel::platform::StandbyInhibitor;

// The test process has no system bus: the inhibitor holds nothing and says so.
TEST(StandbyInhibitor, WithoutSystemBusNothingIsHeld) {
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vistrel-test/system_bus_socket");
    StandbyInhibitor inhibitor;
    inhibitor.release(); // nothing acquired yet
    EXPECT_FALSE(inhibitor.active());
    EXPECT_FALSE(inhibitor.acquire("Display client shows a scoreboard"));
    EXPECT_FALSE(inhibitor.active());
    inhibitor.release();
    inhibitor.release();
    EXPECT_FALSE(inhibitor.active());
}
