// The simulators' command lines: each option with good and bad values, the
// help, missing values and unknown options, for both simulators.
#include "console/simulator/simulator_options.h"
#include "tests/support/qt_print.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace vistrel::console::simulator;
using Outcome = OptionParser::Outcome;

namespace {

// The arguments, what parsing them gives and the option values then (the
// defaults where nothing was read).
template <typename Values> struct OptionCase {
    QStringList arguments;
    Outcome outcome;
    const char* problem; // nullptr: none
    Values values;
};

// fields gives an options object's values as a tuple.
template <typename Options, typename Values, typename Fields>
void checkOptionCases(const std::vector<OptionCase<Values>>& cases, Fields fields) {
    for (const OptionCase<Values>& c : cases) {
        const std::string name = c.arguments.join(u' ').toStdString();
        Options read;
        EXPECT_EQ(read.parse(QStringList{"simulator"} + c.arguments), c.outcome) << name;
        EXPECT_STREQ(read.problem, c.problem) << name;
        EXPECT_EQ(fields(read), c.values) << name;
    }
}

} // namespace

TEST(SimulatorOptions, DeviceSimulator) {
    // map, pace, filler, protocol, script
    using D = std::tuple<int, int, int, QString, QString>;
    const char* badMap = "--map needs a port number of 1 or more";
    const std::vector<OptionCase<D>> cases = {
        {{}, Outcome::Run, nullptr, D{0, 0, 0, "mbx", ""}},
        {{"--map", "7", "--pace", "9600", "--filler", "a5", "--protocol", "zrq", "--script", "heat.script"},
         Outcome::Run, nullptr, D{7, 9600, 0xA5, "zrq", "heat.script"}},
        {{"--protocol", "master"}, Outcome::Run, nullptr, D{0, 0, 0, "master", ""}},
        {{"--protocol", "bosch", "--filler", "FF"}, Outcome::Run, nullptr, D{0, 0, 255, "bosch", ""}},
        // The last of a repeated option holds.
        {{"--map", "3", "--map", "11"}, Outcome::Run, nullptr, D{11, 0, 0, "mbx", ""}},
        {{"--map", "0"}, Outcome::Problem, badMap, D{0, 0, 0, "mbx", ""}},
        {{"--map", "x"}, Outcome::Problem, badMap, D{0, 0, 0, "mbx", ""}},
        {{"--map", " 7"}, Outcome::Problem, badMap, D{0, 0, 0, "mbx", ""}},
        {{"--map", "4294967303"}, Outcome::Problem, badMap, D{0, 0, 0, "mbx", ""}},
        {{"--pace", "-9600"}, Outcome::Problem, "--pace needs a baud rate", D{0, 0, 0, "mbx", ""}},
        {{"--filler", "100"}, Outcome::Problem, "--filler needs one hex byte", D{0, 0, 0, "mbx", ""}},
        {{"--filler", "zz"}, Outcome::Problem, "--filler needs one hex byte", D{0, 0, 0, "mbx", ""}},
        {{"--protocol", "MBX"}, Outcome::Problem, "--protocol needs mbx, master, zrq or bosch", D{0, 0, 0, "MBX", ""}},
        {{"--map"}, Outcome::Problem, "an option lacks its value", D{0, 0, 0, "mbx", ""}},
        {{"--map", "5", "--speed", "2"}, Outcome::Problem, "unknown option", D{5, 0, 0, "mbx", ""}},
        {{"map", "5"}, Outcome::Problem, "unknown option", D{0, 0, 0, "mbx", ""}},
        // Help ends the reading: what came before is taken, nothing after.
        {{"--protocol", "master", "--help", "--map", "0"}, Outcome::Help, nullptr, D{0, 0, 0, "master", ""}},
        {{"-h"}, Outcome::Help, nullptr, D{0, 0, 0, "mbx", ""}},
        {{"--help", "--map"}, Outcome::Help, nullptr, D{0, 0, 0, "mbx", ""}},
        // The first wrong option ends the reading.
        {{"--pace", "0", "--help"}, Outcome::Problem, "--pace needs a baud rate", D{0, 0, 0, "mbx", ""}},
    };
    checkOptionCases<DeviceSimulatorOptions>(cases, [](const DeviceSimulatorOptions& o) {
        return D{o.map, o.pace, o.filler, o.protocol, o.script};
    });
}

TEST(SimulatorOptions, RecordSimulator) {
    // port, speed, host, script
    using R = std::tuple<int, int, QString, QString>;
    const char* badPort = "--port needs a port 1 to 65535";
    const std::vector<OptionCase<R>> cases = {
        {{"--port", "30026"}, Outcome::Run, nullptr, R{30026, 1, "127.0.0.1", ""}},
        {{"--script", "s", "--speed", "1000", "--host", "127.0.0.1", "--port", "65535"}, Outcome::Run, nullptr,
         R{65535, 1000, "127.0.0.1", "s"}},
        // The address is checked by the link, not here.
        {{"--port", "1", "--host", "::1"}, Outcome::Run, nullptr, R{1, 1, "::1", ""}},
        {{}, Outcome::Problem, "--port is missing", R{0, 1, "127.0.0.1", ""}},
        {{"--speed", "5"}, Outcome::Problem, "--port is missing", R{0, 5, "127.0.0.1", ""}},
        {{"--port", "0"}, Outcome::Problem, badPort, R{0, 1, "127.0.0.1", ""}},
        {{"--port", "65536"}, Outcome::Problem, badPort, R{0, 1, "127.0.0.1", ""}},
        {{"--port", "0x10"}, Outcome::Problem, badPort, R{0, 1, "127.0.0.1", ""}},
        {{"--port", "9", "--speed", "0"}, Outcome::Problem, "--speed needs 1 to 1000", R{9, 1, "127.0.0.1", ""}},
        {{"--port", "9", "--speed", "1001"}, Outcome::Problem, "--speed needs 1 to 1000", R{9, 1, "127.0.0.1", ""}},
        {{"--port", "9", "--speed"}, Outcome::Problem, "an option lacks its value", R{9, 1, "127.0.0.1", ""}},
        {{"--port", "9", "--map", "1"}, Outcome::Problem, "unknown option", R{9, 1, "127.0.0.1", ""}},
        // Help needs no port.
        {{"--help"}, Outcome::Help, nullptr, R{0, 1, "127.0.0.1", ""}},
        {{"--speed", "3", "-h"}, Outcome::Help, nullptr, R{0, 3, "127.0.0.1", ""}},
    };
    checkOptionCases<RecordSimulatorOptions>(
        cases, [](const RecordSimulatorOptions& o) { return R{o.port, o.speed, o.host, o.script}; });
}
