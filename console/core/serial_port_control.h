#pragma once
// What the port selection needs of the serial port: a plain interface, so
// that its decisions are tested without a device.

#include <QString>

namespace vistrel::console {

// The outcome of opening a port. Opening never raises.
struct OpenResult {
    bool opened = false;
    QString device; // the path that was tried
    QString error;  // why it failed; empty when opened
    explicit operator bool() const { return opened; }
};

class SerialPortControl {
public:
    virtual ~SerialPortControl() = default;
    virtual bool ok() const = 0;
    virtual int Port() const = 0;
    virtual void setPort(int number) = 0;
    virtual int Baud() const = 0;
    virtual void setBaud(int baud) = 0;
    virtual OpenResult Open() = 0;
    virtual void Close() = 0;
};

} // namespace vistrel::console
