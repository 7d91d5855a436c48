#include "platform/registry.h"

#include "platform/settings_file.h"

#include <QDir>
#include <QMutex>
#include <QStringList>

#include <deque>

namespace vistrel::platform {

namespace {

const char* const CurrentUserRootName = "HKEY_CURRENT_USER";

// The one value of the machine-wide root: the common-files folder, whose
// stand-in is the user's data folder.
const QStringList CommonFilesKeyParts = {"SOFTWARE", "Microsoft", "Windows", "CurrentVersion"};
const char* const CommonFilesValueName = "CommonFilesDir";

// Who hears about the settings file.
struct Listeners {
    QMutex mutex;
    Registry::NoticeHandler notice;
    std::deque<QString> pending; // notices before a handler was set
    Registry::SaveFailureHandler saveFailure;
};

Listeners& listeners() {
    static Listeners instance;
    return instance;
}

void notify(const QString& text) {
    Listeners& l = listeners();
    QMutexLocker locker(&l.mutex);
    if (!l.notice) {
        qWarning("%s", qUtf8Printable(text));
        constexpr size_t MaxPending = 16;
        if (l.pending.size() < MaxPending)
            l.pending.push_back(text);
        return;
    }
    const Registry::NoticeHandler handler = l.notice;
    locker.unlock();
    handler(text);
}

// "Software\A\B" -> {"Software", "A", "B"}; empty parts (doubled, leading or
// trailing backslashes) are dropped.
QStringList keyParts(const QString& key) {
    return key.split(u'\\', Qt::SkipEmptyParts);
}

// Section of a key under the user's root.
QStringList sectionOf(const QString& key) {
    return QStringList{QString::fromLatin1(CurrentUserRootName)} + keyParts(key);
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

std::optional<QVariant> readValue(const QString& key, const QString& name) {
    std::optional<QVariant> out;
    settingsfile::read(Registry::settingsFilePath(), [&](const regformat::Document& document) {
        if (const QVariant* value = document.value(sectionOf(key), name))
            out = *value;
    });
    return out;
}

void writeAll(RegistryRoot root, const std::vector<Registry::ValueWrite>& values) {
    if (values.empty())
        return;
    if (root != RegistryRoot::CurrentUser)
        throw RegistryError("Failed to create key " + values.front().key.toStdString() +
                            ": the machine-wide settings are read-only");
    const QString path = Registry::settingsFilePath();
    const settingsfile::WriteOutcome outcome = settingsfile::write(path, [&](regformat::Document& document) {
        bool changed = false;
        for (const Registry::ValueWrite& v : values) {
            const QVariant value = std::holds_alternative<qint32>(v.value) ? QVariant(std::get<qint32>(v.value))
                                                                           : QVariant(std::get<QString>(v.value));
            changed = document.setValue(sectionOf(v.key), v.name, value) || changed;
        }
        return changed;
    });
    if (!outcome.backup.isEmpty())
        notify(QStringLiteral("The settings file %1 could not be read completely; it was kept as %2 before "
                              "settings were written.")
                   .arg(path, outcome.backup));
    if (outcome.saved)
        return;
    const QString names = values.size() == 1 ? values.front().name
                                             : QStringLiteral("%1 and %2 more").arg(values.front().name).arg(values.size() - 1);
    const QString text = QStringLiteral("Failed to set data for '%1': %2").arg(names, outcome.error);
    Listeners& l = listeners();
    QMutexLocker locker(&l.mutex);
    const Registry::SaveFailureHandler handler = l.saveFailure;
    locker.unlock();
    if (!handler)
        throw RegistryError(text.toStdString());
    handler(text);
}

bool isCommonFilesKey(const QString& key) {
    return samePath(keyParts(key), CommonFilesKeyParts);
}

bool isCommonFilesValue(const QString& key, const QString& name) {
    return isCommonFilesKey(key) && sameName(name, QString::fromLatin1(CommonFilesValueName));
}

// A folder named by an XDG variable, or its default under the home folder.
// A relative value is no folder at all (the base-directory rules say to
// ignore it): the programs change their current folder to the work
// directory, so it would name another place after every change, and
// settings written at the end would not be found at the next start.
QString xdgFolder(const char* variable, const char* underHome) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return QDir::homePath() + QLatin1String(underHome);
}

QString commonFilesDir() {
    return xdgFolder("XDG_DATA_HOME", "/.local/share");
}

} // namespace

QString Registry::settingsFilePath() {
    return xdgFolder("XDG_CONFIG_HOME", "/.config") + QStringLiteral("/ZELK-TIMING/Vistrel.reg");
}

Registry::NoticeHandler Registry::setNoticeHandler(NoticeHandler handler) {
    Listeners& l = listeners();
    QMutexLocker locker(&l.mutex);
    NoticeHandler previous = std::exchange(l.notice, handler);
    std::deque<QString> pending;
    if (handler)
        pending.swap(l.pending);
    locker.unlock();
    for (const QString& text : pending)
        handler(text);
    return previous;
}

Registry::SaveFailureHandler Registry::setSaveFailureHandler(SaveFailureHandler handler) {
    Listeners& l = listeners();
    QMutexLocker locker(&l.mutex);
    return std::exchange(l.saveFailure, std::move(handler));
}

bool Registry::canSave(QString* reason) {
    return settingsfile::writable(settingsFilePath(), reason);
}

std::optional<quint64> Registry::contentVersion() {
    return settingsfile::version(settingsFilePath());
}

bool Registry::keyExists(RegistryRoot root, const QString& key) {
    const QStringList parts = keyParts(key);
    if (root == RegistryRoot::LocalMachine) {
        return parts.size() <= CommonFilesKeyParts.size() && samePath(parts, CommonFilesKeyParts.mid(0, parts.size()));
    }
    if (parts.isEmpty())
        return true; // the root itself
    bool exists = false;
    settingsfile::read(settingsFilePath(), [&](const regformat::Document& document) {
        exists = document.holdsValues(sectionOf(key));
    });
    return exists;
}

bool Registry::valueExists(RegistryRoot root, const QString& key, const QString& name) {
    if (root == RegistryRoot::LocalMachine)
        return isCommonFilesValue(key, name);
    return readValue(key, name).has_value();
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
    const QStringList section = sectionOf(key);
    settingsfile::read(settingsFilePath(), [&](const regformat::Document& document) {
        const regformat::SettingsMap all = document.values();
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            const QStringList parts = it.key().split(u'/');
            if (parts.size() != section.size() + 1 || it.value().typeId() != QMetaType::QString)
                continue;
            QStringList path;
            for (qsizetype i = 0; i < section.size(); ++i)
                path << regformat::decodeName(parts[i]);
            if (samePath(path, section))
                values.emplace_back(regformat::decodeName(parts.last()), it.value().toString());
        }
    });
    return values;
}

void Registry::writeString(RegistryRoot root, const QString& key, const QString& name, const QString& value) {
    writeAll(root, {{key, name, value}});
}

void Registry::writeInteger(RegistryRoot root, const QString& key, const QString& name, qint32 value) {
    writeAll(root, {{key, name, value}});
}

void Registry::writeValues(RegistryRoot root, const std::vector<ValueWrite>& values) {
    writeAll(root, values);
}

} // namespace vistrel::platform
