#include "platform/registry.h"

#include "platform/settings_file.h"

#include <QDir>
#include <QMutex>
#include <QStringList>

#include <algorithm>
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

// The values this process stored that are not in the file yet: those of a
// batch that has not ended, and those a lock held elsewhere kept out.
struct Kept {
    struct Entry {
        Registry::ValueWrite value;
        QStringList keyParts;
        quint64 sequence = 0;
    };
    QMutex mutex;
    QString path; // the file they belong to
    std::vector<Entry> values;
    quint64 sequence = 0; // of the last value kept
    quint64 changes = 0;  // counts every change of values
    int batches = 0;      // batches alive
    // A wait for the lock ran out: writes no longer wait until one gets it.
    bool lockHeld = false;
    bool lockReported = false; // the handler heard of it
    // What contentVersion() last gave, and what it stood for.
    quint64 version = 0;
    std::optional<quint64> versionOfFile;
    quint64 versionOfChanges = 0;

    // Values kept for another file (the settings folder changed, in tests)
    // are not this file's.
    void follow(const QString& current) {
        if (path == current)
            return;
        path = current;
        values.clear();
        lockHeld = lockReported = false;
        ++changes;
    }
    // The value kept under that key and name (there is one at the most).
    Entry* find(const QStringList& parts, const QString& name) {
        for (Entry& e : values)
            if (sameName(e.value.name, name) && samePath(e.keyParts, parts))
                return &e;
        return nullptr;
    }
    // A value kept already takes the new one where it stands, with the
    // spelling it came with: as the file keeps a name's first spelling.
    void keep(const Registry::ValueWrite& value) {
        ++changes;
        const QStringList parts = keyParts(value.key);
        if (Entry* e = find(parts, value.name)) {
            e->value.value = value.value;
            e->sequence = ++sequence;
            return;
        }
        values.push_back({value, parts, ++sequence});
    }
    // Forgets the values kept up to sequence upTo (written, or reported as
    // not saved).
    void forget(quint64 upTo) {
        std::erase_if(values, [upTo](const Entry& e) { return e.sequence <= upTo; });
        ++changes;
    }
};

Kept& kept() {
    static Kept instance;
    return instance;
}

QVariant variantOf(const Registry::ValueWrite& v) {
    return std::holds_alternative<qint32>(v.value) ? QVariant(std::get<qint32>(v.value))
                                                   : QVariant(std::get<QString>(v.value));
}

std::optional<QVariant> readValue(const QString& key, const QString& name) {
    const QString path = Registry::settingsFilePath();
    {
        Kept& k = kept();
        QMutexLocker locker(&k.mutex);
        k.follow(path);
        if (const Kept::Entry* e = k.find(keyParts(key), name))
            return variantOf(e->value);
    }
    std::optional<QVariant> out;
    settingsfile::read(path, [&](const regformat::Document& document) {
        if (const QVariant* value = document.value(sectionOf(key), name))
            out = *value;
    });
    return out;
}

void reportUnsaved(const QString& text, bool mayRaise) {
    Listeners& l = listeners();
    QMutexLocker locker(&l.mutex);
    const Registry::SaveFailureHandler handler = l.saveFailure;
    locker.unlock();
    if (handler)
        handler(text);
    else if (mayRaise)
        throw RegistryError(text.toStdString());
    else
        qWarning("%s", qUtf8Printable(text));
}

bool hasSaveFailureHandler() {
    Listeners& l = listeners();
    QMutexLocker locker(&l.mutex);
    return bool(l.saveFailure);
}

// A lock once found held is waited for no longer than this: as long as a
// writer of a large file holds it, so that the values kept are written once
// the program that held it is gone.
constexpr int HeldLockWaitMs = 1000;

// Writes the values kept with one rewrite of the file. mayRaise: a failure
// without a handler raises (else it goes to the error output); briefly: a
// lock found held before is waited for a little (else not at all).
void writeKept(bool mayRaise, bool briefly = false) {
    const QString path = Registry::settingsFilePath();
    std::vector<Registry::ValueWrite> values;
    quint64 upTo = 0;
    settingsfile::WriteOptions options;
    {
        Kept& k = kept();
        QMutexLocker locker(&k.mutex);
        k.follow(path);
        if (k.values.empty())
            return;
        values.reserve(k.values.size());
        for (const Kept::Entry& e : k.values)
            values.push_back(e.value);
        upTo = k.sequence;
        // A lock found held once is not waited for again: the program goes
        // on, and what it stores meanwhile waits here.
        if (k.lockHeld)
            options.lockWaitMs = briefly ? HeldLockWaitMs : 0;
    }
    const settingsfile::WriteOutcome outcome = settingsfile::write(path, [&](regformat::Document& document) {
        bool changed = false;
        for (const Registry::ValueWrite& v : values)
            changed = document.setValue(sectionOf(v.key), v.name, variantOf(v)) || changed;
        return changed;
    }, options);
    if (!outcome.backup.isEmpty())
        notify(QStringLiteral("The settings file %1 could not be read completely; it was kept as %2 before "
                              "settings were written.")
                   .arg(path, outcome.backup));
    bool report = true;
    {
        Kept& k = kept();
        QMutexLocker locker(&k.mutex);
        if (k.path != path)
            return;
        if (outcome.lockHeld) {
            // Kept, and said once.
            k.lockHeld = true;
            if (hasSaveFailureHandler()) {
                report = !k.lockReported;
                k.lockReported = true;
            }
        } else {
            // Written, or said to be not saved.
            k.forget(upTo);
            if (outcome.saved)
                k.lockHeld = k.lockReported = false;
        }
    }
    if (outcome.saved || !report)
        return;
    const QString names = values.size() == 1 ? values.front().name
                                             : QStringLiteral("%1 and %2 more").arg(values.front().name).arg(values.size() - 1);
    reportUnsaved(QStringLiteral("Failed to set data for '%1': %2").arg(names, outcome.error), mayRaise);
}

void writeAll(RegistryRoot root, const std::vector<Registry::ValueWrite>& values) {
    if (values.empty())
        return;
    if (root != RegistryRoot::CurrentUser)
        throw RegistryError("Failed to create key " + values.front().key.toStdString() +
                            ": the machine-wide settings are read-only");
    {
        Kept& k = kept();
        QMutexLocker locker(&k.mutex);
        k.follow(Registry::settingsFilePath());
        for (const Registry::ValueWrite& v : values)
            k.keep(v);
        if (k.batches > 0)
            return;
    }
    writeKept(true);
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
    const QString path = settingsFilePath();
    const std::optional<quint64> file = settingsfile::version(path);
    if (!file)
        return std::nullopt;
    Kept& k = kept();
    QMutexLocker locker(&k.mutex);
    k.follow(path);
    if (k.versionOfFile != file || k.versionOfChanges != k.changes) {
        ++k.version;
        k.versionOfFile = file;
        k.versionOfChanges = k.changes;
    }
    return k.version;
}

bool Registry::keepsValuesForTheLock() {
    Kept& k = kept();
    QMutexLocker locker(&k.mutex);
    k.follow(settingsFilePath());
    return k.lockHeld && !k.values.empty();
}

int Registry::unsavedValues() {
    Kept& k = kept();
    QMutexLocker locker(&k.mutex);
    k.follow(settingsFilePath());
    return int(k.values.size());
}

void Registry::flush() {
    writeKept(true, true);
}

bool Registry::retryHeldLock() {
    {
        Kept& k = kept();
        QMutexLocker locker(&k.mutex);
        k.follow(settingsFilePath());
        if (!k.lockHeld || k.values.empty())
            return true;
        // A batch alive writes them when it ends.
        if (k.batches > 0)
            return false;
    }
    writeKept(false);
    return !keepsValuesForTheLock();
}

Registry::Batch::Batch() {
    Kept& k = kept();
    QMutexLocker locker(&k.mutex);
    ++k.batches;
}

Registry::Batch::~Batch() {
    {
        Kept& k = kept();
        QMutexLocker locker(&k.mutex);
        if (--k.batches > 0)
            return;
    }
    writeKept(false);
}

bool Registry::keyExists(RegistryRoot root, const QString& key) {
    const QStringList parts = keyParts(key);
    if (root == RegistryRoot::LocalMachine) {
        return parts.size() <= CommonFilesKeyParts.size() && samePath(parts, CommonFilesKeyParts.mid(0, parts.size()));
    }
    if (parts.isEmpty())
        return true; // the root itself
    {
        Kept& k = kept();
        QMutexLocker locker(&k.mutex);
        k.follow(settingsFilePath());
        for (const Kept::Entry& e : k.values)
            if (e.keyParts.size() >= parts.size() && samePath(e.keyParts.mid(0, parts.size()), parts))
                return true;
    }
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
    settingsfile::read(settingsFilePath(), [&](const regformat::Document& document) {
        for (const auto& [name, value] : document.valuesIn(sectionOf(key)))
            if (value.typeId() == QMetaType::QString)
                values.emplace_back(name, value.toString());
    });
    // The values kept here stand above those of the file.
    Kept& k = kept();
    QMutexLocker locker(&k.mutex);
    k.follow(settingsFilePath());
    const QStringList parts = keyParts(key);
    bool added = false;
    for (const Kept::Entry& e : k.values) {
        if (!samePath(e.keyParts, parts))
            continue;
        const auto same = [&](const std::pair<QString, QString>& v) { return sameName(v.first, e.value.name); };
        const auto it = std::find_if(values.begin(), values.end(), same);
        const QString* text = std::get_if<QString>(&e.value.value);
        if (it != values.end() && text)
            it->second = *text;
        else if (it != values.end())
            values.erase(it);
        else if (text) {
            values.emplace_back(e.value.name, *text);
            added = true;
        }
    }
    if (added)
        std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
            return regformat::encodeName(a.first) < regformat::encodeName(b.first);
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
