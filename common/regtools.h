#pragma once
// TRegTools: the one way the programs read and write their settings. Every
// read names a default; a missing value, or one of the other type, is
// replaced by its default (a string only when the default is not empty).
// Each call opens the store afresh, so no state is kept between calls.

#include "platform/registry.h"

#include <QString>
#include <vector>

using vistrel::platform::RegistryRoot;

constexpr const char* CommonFilesKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* CommonFilesValue = "CommonFilesDir";

class TRegTools {
public:
    QString ReadString(const QString& key, const QString& name, const QString& def);
    QString ReadString(RegistryRoot root, const QString& key, const QString& name, const QString& def);
    int ReadInteger(const QString& key, const QString& name, int def);
    void WriteString(const QString& key, const QString& name, const QString& value);
    void WriteString(RegistryRoot root, const QString& key, const QString& name, const QString& value);
    void WriteInteger(const QString& key, const QString& name, int value);
    // Several values under the current user's root with one rewrite of the
    // settings file.
    void WriteValues(const std::vector<vistrel::platform::Registry::ValueWrite>& values);
    // The machine-wide common-files folder without a trailing separator.
    QString GetCommonFilesDir();
};

// Reads values as TRegTools does, but keeps the defaults to be written back
// until WriteMissing(), which writes them all in one rewrite of the settings
// file: a first start that finds none of many values then pays for one write
// instead of one per value.
class TRegReadBatch {
public:
    explicit TRegReadBatch(TRegTools& reg) : m_reg(reg) {}
    int ReadInteger(const QString& key, const QString& name, int def);
    QString ReadString(const QString& key, const QString& name, const QString& def);
    // Writes the defaults of the values that were missing (nothing when none was).
    void WriteMissing();
    // True when the value was missing when it was read (until WriteMissing()).
    bool Missing(const QString& key, const QString& name) const;

private:
    TRegTools& m_reg;
    std::vector<vistrel::platform::Registry::ValueWrite> m_missing;
};
