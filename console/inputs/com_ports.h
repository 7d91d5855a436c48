#pragma once
// COM port numbers on Linux. The console shows and stores serial ports as
// "COM" + number; a number names a device:
//  - the string value "COMn" under Software\ZELK-TIMING\Vistrel\Ports when
//    present (any path: a pseudo-terminal, a /dev/serial/by-id link);
//  - otherwise /dev/ttyS<k> is COM(k+1), /dev/ttyUSB<k> COM(k+33) and
//    /dev/ttyACM<k> COM(k+65).

#include <QList>
#include <QString>

namespace vistrel::console {

inline constexpr const char* PortsKey = "Software\\ZELK-TIMING\\Vistrel\\Ports";

// The device a number names by the fixed rule alone; empty below 1.
QString defaultComPortDevice(int number);
// The number the fixed rule gives a device path; 0 for any other path.
int defaultComPortNumber(const QString& device);

// The device of COMn: the "Ports" entry, else the fixed rule; empty below 1.
QString comPortDevice(int number);

// "COM7" -> 7; 0 for a text that is not "COM" followed by a number.
int comNumberOfName(const QString& name);

struct ComPort {
    int number = 0;
    QString device;
    QString text() const { return QStringLiteral("COM") + QString::number(number); }
    bool operator==(const ComPort&) const = default;
};

// The ports whose device exists, sorted by number: every "Ports" entry whose
// path exists, and the serial devices the system reports under the fixed
// rule (a number that an entry names is the entry's).
QList<ComPort> listComPorts();

} // namespace vistrel::console
