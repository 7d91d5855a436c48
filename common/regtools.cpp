#include "common/regtools.h"

#include <algorithm>
#include <utility>

using vistrel::platform::Registry;

QString TRegTools::ReadString(const QString& key, const QString& name, const QString& def) {
    return ReadString(RegistryRoot::CurrentUser, key, name, def);
}

QString TRegTools::ReadString(RegistryRoot root, const QString& key, const QString& name, const QString& def) {
    // A value of another type (an integer where a text belongs) counts as
    // missing, as a string where an integer belongs does for ReadInteger.
    std::optional<QString> stored;
    try {
        stored = Registry::readString(root, key, name);
    } catch (const vistrel::platform::RegistryError&) {
    }
    if (stored)
        return *stored;
    // An empty default is not stored, so the key is not created for it.
    if (!def.isEmpty())
        WriteString(root, key, name, def);
    return def;
}

int TRegTools::ReadInteger(const QString& key, const QString& name, int def) {
    // Missing key, missing value and a value of another type all give the
    // default, which then replaces whatever was stored.
    if (const auto stored = Registry::readInteger(RegistryRoot::CurrentUser, key, name))
        return *stored;
    WriteInteger(key, name, def);
    return def;
}

void TRegTools::WriteString(const QString& key, const QString& name, const QString& value) {
    WriteString(RegistryRoot::CurrentUser, key, name, value);
}

void TRegTools::WriteString(RegistryRoot root, const QString& key, const QString& name, const QString& value) {
    Registry::writeString(root, key, name, value);
}

void TRegTools::WriteInteger(const QString& key, const QString& name, int value) {
    Registry::writeInteger(RegistryRoot::CurrentUser, key, name, value);
}

void TRegTools::WriteValues(const std::vector<Registry::ValueWrite>& values) {
    Registry::writeValues(RegistryRoot::CurrentUser, values);
}

QString TRegTools::GetCommonFilesDir() {
    QString dir = ReadString(RegistryRoot::LocalMachine, QString::fromLatin1(CommonFilesKey),
                             QString::fromLatin1(CommonFilesValue), QString());
    if (dir.endsWith(u'/') || dir.endsWith(u'\\'))
        dir.chop(1);
    return dir;
}

int TRegReadBatch::ReadInteger(const QString& key, const QString& name, int def) {
    if (const auto stored = Registry::readInteger(RegistryRoot::CurrentUser, key, name))
        return *stored;
    m_missing.push_back({key, name, qint32(def)});
    return def;
}

QString TRegReadBatch::ReadString(const QString& key, const QString& name, const QString& def) {
    std::optional<QString> stored;
    try {
        stored = Registry::readString(RegistryRoot::CurrentUser, key, name);
    } catch (const vistrel::platform::RegistryError&) {
    }
    if (stored)
        return *stored;
    if (!def.isEmpty())
        m_missing.push_back({key, name, def});
    return def;
}

bool TRegReadBatch::Missing(const QString& key, const QString& name) const {
    return std::any_of(m_missing.cbegin(), m_missing.cend(), [&](const Registry::ValueWrite& v) {
        return v.key.compare(key, Qt::CaseInsensitive) == 0 && v.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void TRegReadBatch::WriteMissing() {
    if (!m_missing.empty())
        m_reg.WriteValues(std::exchange(m_missing, {}));
}
