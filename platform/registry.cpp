#include "platform/registry.h"

#include "platform/registry_format.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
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

// One access to the store, from opening a settings object to closing it.
// Qt locks the file only while it writes. The read that opens a settings
// object is unlocked and takes the file's size and time after reading it;
// when another program writes in between, a later write of this program
// skips re-reading the file and drops the other program's change. So every
// access holds a lock of its own for its whole duration.
class StoreAccess {
public:
    explicit StoreAccess(const QString& path = Registry::settingsFilePath())
        : guard_(path + QStringLiteral(".access.lock")) {
        // Without the folder there is nothing to read yet. A lock that cannot
        // be had (no right to create it, a program that hangs) leaves the
        // access unguarded rather than blocking the program.
        if (QFileInfo(path).absoluteDir().exists())
            guard_.tryLock(GuardTimeoutMs);
        settings_ = std::make_unique<QSettings>(path, registryFormat());
    }
    ~StoreAccess() { settings_.reset(); } // before the guard is released

    StoreAccess(const StoreAccess&) = delete;
    StoreAccess& operator=(const StoreAccess&) = delete;

    QSettings& operator*() { return *settings_; }
    QSettings* operator->() { return settings_.get(); }

private:
    static constexpr int GuardTimeoutMs = 5000;
    QLockFile guard_;
    std::unique_ptr<QSettings> settings_;
};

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
    StoreAccess store;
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
    StoreAccess store(path);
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
    StoreAccess store;
    for (const QString& stored : store->allKeys())
        if (stored.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

bool Registry::valueExists(RegistryRoot root, const QString& key, const QString& name) {
    if (root == RegistryRoot::LocalMachine)
        return isCommonFilesValue(key, name);
    StoreAccess store;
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

std::vector<std::pair<QString, QString>> Registry::stringValues(RegistryRoot root, const QString& key) {
    std::vector<std::pair<QString, QString>> values;
    if (root == RegistryRoot::LocalMachine) {
        if (isCommonFilesKey(key))
            values.emplace_back(QString::fromLatin1(CommonFilesValueName), commonFilesDir());
        return values;
    }
    const QStringList group = groupPath(key);
    StoreAccess store;
    for (const QString& stored : store->allKeys()) {
        const QStringList parts = stored.split(u'/');
        if (parts.size() != group.size() + 1 || !samePath(parts.mid(0, group.size()), group))
            continue;
        const QVariant value = store->value(stored);
        if (value.typeId() == QMetaType::QString)
            values.emplace_back(regformat::decodeName(parts.last()), value.toString());
    }
    return values;
}

void Registry::writeString(RegistryRoot root, const QString& key, const QString& name, const QString& value) {
    writeValue(root, key, name, QVariant(value));
}

void Registry::writeInteger(RegistryRoot root, const QString& key, const QString& name, qint32 value) {
    writeValue(root, key, name, QVariant(static_cast<int>(value)));
}

} // namespace vistrel::platform
