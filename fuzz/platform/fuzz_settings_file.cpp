// Arbitrary bytes as the settings file. Reading never fails, and what the
// store writes reads back the same: the values read, a value changed or
// added, and every line that was kept.
#include "platform/registry_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace rf = vistrel::platform::regformat;

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "settings file round trip: %s\n", what);
        std::abort();
    }
}

bool sameValues(const rf::SettingsMap& a, const rf::SettingsMap& b) {
    if (a.keys() != b.keys())
        return false;
    for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
        const QVariant other = b.value(it.key());
        if (other.typeId() != it.value().typeId() || other != it.value())
            return false;
    }
    return true;
}

// Section parts and name of a settings-map key.
void splitKey(const QString& key, QStringList& section, QString& name) {
    section = key.split(u'/');
    name = rf::decodeName(section.takeLast());
    for (QString& part : section)
        part = rf::decodeName(part);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    rf::Document document(bytes);
    const rf::SettingsMap read = document.values();

    // Written as it was read (damage left out): the same values, completely
    // read, and written again the same bytes.
    document.dropUnreadLines();
    const QByteArray written = document.text();
    rf::Document again(written);
    check(again.complete(), "a written file reads completely");
    check(sameValues(again.values(), read), "a written file holds the values read");
    check(again.text() == written, "a written file is written again unchanged");
    check(sameValues(rf::parse(rf::format(read)), read), "a file of the values read holds them");

    // A value added, in a section that may exist in another spelling: the
    // other values stay, and so does every line, in order.
    const QStringList added = {"hkey_current_user", size % 2 ? "K" : "Software", "Fuzz"};
    const QVariant addedValue = QStringLiteral("v%1").arg(size);
    rf::Document withAdded(written);
    const bool addedNew = withAdded.value(added, "n") == nullptr;
    withAdded.setValue(added, "n", addedValue);
    const QByteArray addedText = withAdded.text();
    const rf::Document addedRead(addedText);
    check(addedRead.complete(), "a file with a value added reads completely");
    const QVariant* addedBack = addedRead.value(added, "n");
    check(addedBack && *addedBack == addedValue, "the added value reads back");
    rf::SettingsMap rest = addedRead.values();
    check(rest.size() == read.size() + (addedNew ? 1 : 0), "one value more");
    for (auto it = rest.begin(); it != rest.end();)
        it = read.contains(it.key()) ? std::next(it) : rest.erase(it);
    if (addedNew)
        check(sameValues(rest, read), "the other values stay");
    const auto lines = [](QByteArray text) {
        if (text.startsWith("\xEF\xBB\xBF"))
            text.remove(0, 3);
        return text.split('\n');
    };
    const QList<QByteArray> after = lines(addedText);
    qsizetype at = 0;
    for (const QByteArray& line : lines(written)) {
        while (at < after.size() && after[at] != line)
            ++at;
        check(at < after.size(), "every line is kept");
        ++at;
    }

    // A value changed: the rest stays.
    if (!read.isEmpty()) {
        const QString key = read.keys()[qsizetype(size % std::size_t(read.size()))];
        QStringList section;
        QString name;
        splitKey(key, section, name);
        const qint32 number = qint32(quint32(size) * 2654435761u);
        rf::Document withChange(written);
        withChange.setValue(section, name, number);
        const rf::Document changed(withChange.text());
        check(changed.complete(), "a changed file reads completely");
        rf::SettingsMap expected = read;
        expected[key] = number;
        check(sameValues(changed.values(), expected), "only the value changed is changed");
    }
    return 0;
}
