// The simulators' command lines: each option with good and bad values, the
// help, missing values and unknown options, for both simulators.
#include "console/simulator/simulator_options.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>

using namespace vistrel::console::simulator;
using Outcome = OptionParser::Outcome;

namespace {

QStringList argumentsOf(const QStringList& options) { return QStringList{"simulator"} + options; }

} // namespace

TEST(SimulatorOptions, DeviceSimulator) {
    struct Case {
        QStringList options;
        Outcome outcome;
        const char* problem; // nullptr: none
        int map, pace, filler;
        QString protocol, script;
    };
    const std::vector<Case> cases = {
        {{}, Outcome::Run, nullptr, 0, 0, 0, "mbx", ""},
        {{"--map", "7", "--pace", "9600", "--filler", "a5", "--protocol", "zrq", "--script", "heat.script"},
         Outcome::Run, nullptr, 7, 9600, 0xA5, "zrq", "heat.script"},
        {{"--protocol", "master"}, Outcome::Run, nullptr, 0, 0, 0, "master", ""},
        {{"--protocol", "bosch", "--filler", "FF"}, Outcome::Run, nullptr, 0, 0, 255, "bosch", ""},
        // The last of a repeated option holds.
        {{"--map", "3", "--map", "11"}, Outcome::Run, nullptr, 11, 0, 0, "mbx", ""},
        {{"--map", "0"}, Outcome::Problem, "--map needs a port number of 1 or more", 0, 0, 0, "mbx", ""},
        {{"--map", "x"}, Outcome::Problem, "--map needs a port number of 1 or more", 0, 0, 0, "mbx", ""},
        {{"--map", " 7"}, Outcome::Problem, "--map needs a port number of 1 or more", 0, 0, 0, "mbx", ""},
        {{"--map", "4294967303"}, Outcome::Problem, "--map needs a port number of 1 or more", 0, 0, 0, "mbx", ""},
        {{"--pace", "-9600"}, Outcome::Problem, "--pace needs a baud rate", 0, 0, 0, "mbx", ""},
        {{"--filler", "100"}, Outcome::Problem, "--filler needs one hex byte", 0, 0, 0, "mbx", ""},
        {{"--filler", "zz"}, Outcome::Problem, "--filler needs one hex byte", 0, 0, 0, "mbx", ""},
        {{"--protocol", "MBX"}, Outcome::Problem, "--protocol needs mbx, master, zrq or bosch", 0, 0, 0, "MBX", ""},
        {{"--map"}, Outcome::Problem, "an option lacks its value", 0, 0, 0, "mbx", ""},
        {{"--map", "5", "--speed", "2"}, Outcome::Problem, "unknown option", 5, 0, 0, "mbx", ""},
        {{"map", "5"}, Outcome::Problem, "unknown option", 0, 0, 0, "mbx", ""},
        // Help ends the reading: what came before is taken, nothing after.
        {{"--protocol", "master", "--help", "--map", "0"}, Outcome::Help, nullptr, 0, 0, 0, "master", ""},
        {{"-h"}, Outcome::Help, nullptr, 0, 0, 0, "mbx", ""},
        {{"--help", "--map"}, Outcome::Help, nullptr, 0, 0, 0, "mbx", ""},
        // The first wrong option ends the reading.
        {{"--pace", "0", "--help"}, Outcome::Problem, "--pace needs a baud rate", 0, 0, 0, "mbx", ""},
    };
    for (const Case& c : cases) {
        const std::string name = c.options.join(u' ').toStdString();
        DeviceSimulatorOptions o;
        EXPECT_EQ(o.parse(argumentsOf(c.options)), c.outcome) << name;
        EXPECT_STREQ(o.problem, c.problem) << name;
        EXPECT_EQ(o.map, c.map) << name;
        EXPECT_EQ(o.pace, c.pace) << name;
        EXPECT_EQ(o.filler, c.filler) << name;
        EXPECT_EQ(o.protocol, c.protocol) << name;
        EXPECT_EQ(o.script, c.script) << name;
    }
}

TEST(SimulatorOptions, RecordSimulator) {
    struct Case {
        QStringList options;
        Outcome outcome;
        const char* problem;
        int port, speed;
        QString host, script;
    };
    const std::vector<Case> cases = {
        {{"--port", "30026"}, Outcome::Run, nullptr, 30026, 1, "127.0.0.1", ""},
        {{"--script", "s", "--speed", "1000", "--host", "127.0.0.1", "--port", "65535"},
         Outcome::Run, nullptr, 65535, 1000, "127.0.0.1", "s"},
        // The address is checked by the link, not here.
        {{"--port", "1", "--host", "::1"}, Outcome::Run, nullptr, 1, 1, "::1", ""},
        {{}, Outcome::Problem, "--port is missing", 0, 1, "127.0.0.1", ""},
        {{"--speed", "5"}, Outcome::Problem, "--port is missing", 0, 5, "127.0.0.1", ""},
        {{"--port", "0"}, Outcome::Problem, "--port needs a port 1 to 65535", 0, 1, "127.0.0.1", ""},
        {{"--port", "65536"}, Outcome::Problem, "--port needs a port 1 to 65535", 0, 1, "127.0.0.1", ""},
        {{"--port", "0x10"}, Outcome::Problem, "--port needs a port 1 to 65535", 0, 1, "127.0.0.1", ""},
        {{"--port", "9", "--speed", "0"}, Outcome::Problem, "--speed needs 1 to 1000", 9, 1, "127.0.0.1", ""},
        {{"--port", "9", "--speed", "1001"}, Outcome::Problem, "--speed needs 1 to 1000", 9, 1, "127.0.0.1", ""},
        {{"--port", "9", "--speed"}, Outcome::Problem, "an option lacks its value", 9, 1, "127.0.0.1", ""},
        {{"--port", "9", "--map", "1"}, Outcome::Problem, "unknown option", 9, 1, "127.0.0.1", ""},
        // Help needs no port.
        {{"--help"}, Outcome::Help, nullptr, 0, 1, "127.0.0.1", ""},
        {{"--speed", "3", "-h"}, Outcome::Help, nullptr, 0, 3, "127.0.0.1", ""},
    };
    for (const Case& c : cases) {
        const std::string name = c.options.join(u' ').toStdString();
        RecordSimulatorOptions o;
        EXPECT_EQ(o.parse(argumentsOf(c.options)), c.outcome) << name;
        EXPECT_STREQ(o.problem, c.problem) << name;
        EXPECT_EQ(o.port, c.port) << name;
        EXPECT_EQ(o.speed, c.speed) << name;
        EXPECT_EQ(o.host, c.host) << name;
        EXPECT_EQ(o.script, c.script) << name;
    }
}
