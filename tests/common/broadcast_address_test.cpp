#include "common/qestring.h"

#include <QHostAddress>
#include <gtest/gtest.h>

TEST(BroadcastAddress, RuleTable) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"192.168.1.23", "192.168.001.255"},      // class C
        {"172.16.5.9", "172.016.255.255"},        // class B
        {"10.1.2.3", "010.255.255.255"},          // class A
        {"127.0.1.1", "127.255.255.255"},         // Debian's host-name address
        {"127.0.0.1", "127.000.000.001"},         // loopback kept as a destination
        {"x.1.2.3", "010.255.255.255"},           // first field not a number: 10
        {"", "010.255.255.255"},                  //
        {"191.255.0.1", "191.255.255.255"},       // last class B
        {"128.0.0.1", "128.000.255.255"},         // first class B
        {"1.2.3.4", "001.255.255.255"},           // first class A
        {"192.0.2.7", "192.000.002.255"},         // first class C
        {"224.1.2.3", "224.001.002.255"},         // multicast range, treated as class C
        {"0.1.2.3", "000.001.002.255"},           // 0 is no class A
        {"192.168.x.5", "192.168.000.255"},       // other fields default to 0
        {"127.0.0.01", "127.000.000.001"},        // fields are decimal numbers
        {"127.0.0", "127.255.255.255"},           // missing fourth field: 0
        {"99999.1.2.3", "999.001.002.255"},       // too wide: last three digits
        {"-5.1.2.3", "-05.001.002.255"},          //
        {"99999999999.1.2.3", "010.255.255.255"}, // overflow is not a number
    };
    for (const auto& [ip, expected] : cases)
        EXPECT_EQ(QeString::BroadcastAddressFor(ip), expected) << ip.toStdString();
}

TEST(BroadcastAddress, FromTheLocalInterface) {
    const QString local = QeString::LocalIPv4Address();
    if (local.isEmpty()) {
        EXPECT_EQ(QeString::GetBroadcastAddress(), "127.0.0.1");
        return;
    }
    const QHostAddress address(local);
    EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_FALSE(address.isLoopback());
    EXPECT_EQ(QeString::GetBroadcastAddress(), QeString::BroadcastAddressFor(local));
}
