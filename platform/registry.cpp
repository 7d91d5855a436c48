#include "platform/registry.h"

#include "platform/registry_format.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace vistrel::platform {

namespace {

const char* const CurrentUserRootName = "HKEY_CURRENT_USER";

// The one value of the machine-wide root: the common-files folder, whose
// stand-in is the user's data folder.
const QStringList CommonFilesKeyParts = {"SOFTWARE", "Microsoft", "Windows", "CurrentVersion"};
const char* const CommonFilesValueName = "CommonFilesDir";

QSettings::Format registryFormat() {
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("reg"), regformat::readDevice,
                                                                      regformat::writeDevice, Qt::CaseInsensitive);
    return format;
}

std::unique_ptr<QSettings> openStore() {
    return std::make_unique<QSettings>(Registry::settingsFilePath(), registryFormat());
}

// "Software\A\B" -> {"Software", "A", "B"}; empty parts (doubled, leading or
// trailing backslashes) are dropped.
QStringList keyParts(const QString& key) {
    return key.split(u'\\', Qt::SkipEmptyParts);
}

// QSettings path of a key under the user's root, in the caller's spelling.
QStringList groupPath(const QString& key) {
    QStringList path{QString::fromLatin1(CurrentUserRootName)};
    for (const QString& part : keyParts(key))
        path += regformat::encodeName(part);
    return path;
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool samePath(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameName(a[i], b[i]))
            return false;
    return true;
}

// Stored spelling of a value's key, found ignoring case.
std::optional<QString> findValueKey(QSettings& store, const QString& key, const QString& name) {
    const QString wanted = (groupPath(key) << regformat::encodeName(name)).join(u'/');
    if (store.contains(wanted))
        return wanted;
    for (const QString& stored : store.allKeys())
        if (sameName(stored, wanted))
            return stored;
    return std::nullopt;
}

// Key under which a value is written: an existing value or key keeps its
// stored spelling, so names that differ only in case stay one entry.
QString writeKey(QSettings& store, const QString& key, const QString& name) {
    if (const auto existing = findValueKey(store, key, name))
        return *existing;
    QStringList path = groupPath(key);
    qsizetype bestDepth = 0;
    QStringList best;
    for (const QString& stored : store.allKeys()) {
        const QStringList parts = stored.split(u'/');
        const qsizetype limit = std::min(path.size(), parts.size() - 1);
        qsizetype depth = 0;
        while (depth < limit && sameName(parts[depth], path[depth]))
            ++depth;
        if (depth > bestDepth) {
            bestDepth = depth;
            best = parts;
        }
    }
    for (qsizetype i = 0; i < bestDepth; ++i)
        path[i] = best[i];
    path += regformat::encodeName(name);
    return path.join(u'/');
}

std::optional<QVariant> readValue(const QString& key, const QString& name) {
    auto store = openStore();
    const auto stored = findValueKey(*store, key, name);
    if (!stored)
        return std::nullopt;
    return store->value(*stored);
}

void writeValue(RegistryRoot root, const QString& key, const QString& name, const QVariant& value) {
    if (root != RegistryRoot::CurrentUser)
        throw RegistryError("Failed to create key " + key.toStdString() + ": the machine-wide settings are read-only");
    const QString path = Registry::settingsFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw RegistryError("Failed to create key " + key.toStdString() + ": cannot create the folder of " +
                            path.toStdString());
    auto store = openStore();
    store->setValue(writeKey(*store, key, name), value);
    store->sync();
    if (store->status() != QSettings::NoError)
        throw RegistryError("Failed to set data for '" + name.toStdString() + "': cannot write " + path.toStdString());
}

bool isCommonFilesKey(const QString& key) {
    return samePath(keyParts(key), CommonFilesKeyParts);
}

bool isCommonFilesValue(const QString& key, const QString& name) {
    return isCommonFilesKey(key) && sameName(name, QString::fromLatin1(CommonFilesValueName));
}

QString commonFilesDir() {
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    return data.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : data;
}

} // namespace

QString Registry::settingsFilePath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/ZELK-TIMING/Vistrel.reg");
}

void Registry::registerFormat() {
    registryFormat();
}

bool Registry::keyExists(RegistryRoot root, const QString& key) {
    const QStringList parts = keyParts(key);
    if (root == RegistryRoot::LocalMachine) {
        return parts.size() <= CommonFilesKeyParts.size() && samePath(parts, CommonFilesKeyParts.mid(0, parts.size()));
    }
    if (parts.isEmpty())
        return true; // the root itself
    const QString prefix = groupPath(key).join(u'/') + u'/';
    auto store = openStore();
    for (const QString& stored : store->allKeys())
        if (stored.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

bool Registry::valueExists(RegistryRoot root, const QString& key, const QString& name) {
    if (root == RegistryRoot::LocalMachine)
        return isCommonFilesValue(key, name);
    auto store = openStore();
    return findValueKey(*store, key, name).has_value();
}

std::optional<QString> Registry::readString(RegistryRoot root, const QString& key, const QString& name) {
    if (root == RegistryRoot::LocalMachine)
        return isCommonFilesValue(key, name) ? std::optional<QString>(commonFilesDir()) : std::nullopt;
    const auto value = readValue(key, name);
    if (!value)
        return std::nullopt;
    if (value->typeId() != QMetaType::QString)
        throw RegistryError("Invalid data type for '" + name.toStdString() + "'");
    return value->toString();
}

std::optional<qint32> Registry::readInteger(RegistryRoot root, const QString& key, const QString& name) {
    if (root == RegistryRoot::LocalMachine)
        return std::nullopt; // its one value is a string
    const auto value = readValue(key, name);
    if (!value || value->typeId() != QMetaType::Int)
        return std::nullopt;
    return value->toInt();
}

void Registry::writeString(RegistryRoot root, const QString& key, const QString& name, const QString& value) {
    writeValue(root, key, name, QVariant(value));
}

void Registry::writeInteger(RegistryRoot root, const QString& key, const QString& name, qint32 value) {
    writeValue(root, key, name, QVariant(static_cast<int>(value)));
}

} // namespace vistrel::platform
