#pragma once
// Where the console's settings are written. The form writes a whole group
// (close, destroy) through one writer, so that a batch can collect it.

#include <QString>

class TRegTools;

namespace vistrel::console {

class SettingsWriter {
public:
    virtual ~SettingsWriter() = default;
    virtual void writeInteger(const QString& key, const QString& name, int value) = 0;
    virtual void writeString(const QString& key, const QString& name, const QString& value) = 0;
};

// Writes each value at once through TRegTools.
class RegToolsWriter : public SettingsWriter {
public:
    explicit RegToolsWriter(TRegTools& reg) : m_reg(reg) {}
    void writeInteger(const QString& key, const QString& name, int value) override;
    void writeString(const QString& key, const QString& name, const QString& value) override;

private:
    TRegTools& m_reg;
};

} // namespace vistrel::console
