#pragma once
// The settings store: the registry of the original Windows programs, kept in
// one registry-export text file per user that all three programs share.
//
// Keys are written with backslashes ("Software\ZELK-TIMING\Vistrel\Client\Settings")
// and, as in the registry, key and value names compare case-insensitively.
// Integers and strings are distinct types: reading an integer from a string
// value fails, exactly as the registry does. Lines of the file that the
// store does not understand are kept as they are when it writes.

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace vistrel::platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

// Raised when the store cannot be written (or a value has the wrong type for
// a string read), as the class library's registry error was.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Registry {
public:
    // Path of the user's settings file:
    // $XDG_CONFIG_HOME/ZELK-TIMING/Vistrel.reg (~/.config when unset or not
    // an absolute path).
    static QString settingsFilePath();

    // Messages about the settings file for the operator: a file that could
    // not be read completely was kept as "Vistrel.reg.bak" before it was
    // written. Notices that come before a handler is set are kept (a few)
    // and handed to it when it is set. Returns the previous handler.
    using NoticeHandler = std::function<void(const QString& text)>;
    static NoticeHandler setNoticeHandler(NoticeHandler handler);

    // A write that cannot be saved raises RegistryError, unless a handler is
    // set: then the handler gets the error's text and the program goes on
    // with the values it has. Returns the previous handler.
    //
    // A settings lock that another program holds is waited for once, a few
    // seconds; should it stay held, the values are kept in this program
    // (its reads give them) and written, with every value stored meanwhile,
    // by the first write, flush() or retryHeldLock() that finds the lock
    // free. Until then no write waits again, and the handler hears of it
    // once (a write without a handler raises every time).
    using SaveFailureHandler = std::function<void(const QString& text)>;
    static SaveFailureHandler setSaveFailureHandler(SaveFailureHandler handler);

    // True while values are kept because another program holds the lock.
    static bool keepsValuesForTheLock();
    // The number of values stored here and not yet in the file.
    static int unsavedValues();

    // Writes the values kept (a batch that ends, a lock that was held) now;
    // a lock that is still held is waited for a second at most. Fails as a
    // write does.
    static void flush();

    // Writes the values kept for a lock another program held, should it be
    // free now: never waits for it, so that a program can try again on a
    // timer. A failure of another kind goes to the handler (without one, to
    // the error output). True once nothing is kept for the lock any more.
    static bool retryHeldLock();

    // While a Batch lives, the process's writes (of every thread) are
    // kept and its reads give them; batches nest, and the last one to end
    // writes them all with one rewrite of the file, so that a step of a
    // program that stores many values reads and writes the file once. A
    // failure then goes to the handler (without one, to the error output:
    // a destructor raises nothing).
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // True when values can be saved: the settings file (or, before there is
    // one, the folder for it) can be written. reason gets why not.
    static bool canSave(QString* reason = nullptr);

    // A number that changes whenever the values read may have changed (the
    // settings file changed or was written); nothing when the file cannot be
    // read. What was read may be kept while the number stays the same.
    static std::optional<quint64> contentVersion();

    // True when the key exists (it holds a value or a sub-key).
    static bool keyExists(RegistryRoot root, const QString& key);
    static bool valueExists(RegistryRoot root, const QString& key, const QString& name);

    // A missing key or value gives nullopt. A value that holds an integer
    // raises RegistryError, as reading a non-string value does.
    static std::optional<QString> readString(RegistryRoot root, const QString& key, const QString& name);
    // A missing key or value, or a value of another type, gives nullopt.
    static std::optional<qint32> readInteger(RegistryRoot root, const QString& key, const QString& name);
    // The string values directly under a key, as (name, value) pairs in name
    // order; values of other types are left out.
    static std::vector<std::pair<QString, QString>> stringValues(RegistryRoot root, const QString& key);

    // Creates the key when missing; writing the value a key holds already
    // changes nothing. Raises RegistryError when the store cannot be written
    // (see setSaveFailureHandler; the machine-wide root is never written).
    static void writeString(RegistryRoot root, const QString& key, const QString& name, const QString& value);
    static void writeInteger(RegistryRoot root, const QString& key, const QString& name, qint32 value);

    // Several values written with one rewrite of the file, in their order (a
    // later value of the same name wins). Fails as a single write does, for
    // all of them together.
    struct ValueWrite {
        QString key;
        QString name;
        std::variant<qint32, QString> value;
    };
    static void writeValues(RegistryRoot root, const std::vector<ValueWrite>& values);
};

} // namespace vistrel::platform
