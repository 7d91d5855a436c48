// Time and number texts of QeString: clock texts from times in 1/10000 s,
// right-aligned numbers, hexadecimal byte texts and fields of a text.
// Results are 8-bit texts returned as QString (Latin-1). Times are worked in
// 64 bits so that the magnitude of the lowest 32-bit value is representable.

#include "common/locale_separators.h"
#include "common/qestring.h"

#include <QLocale>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>

namespace {

constexpr qint64 kSecond = 10000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;

char digit(qint64 value) {
    return static_cast<char>('0' + value);
}

// A text longer than width keeps its rightmost width characters; a shorter
// one gets blanks in front.
void fitToWidth(std::string& s, int width) {
    const auto w = static_cast<std::size_t>(width);
    if (s.size() > w)
        s.erase(0, s.size() - w);
    else
        s.insert(0, w - s.size(), ' ');
}

// Blanks for a missing "digit and separator" position: one when only one
// character is missing to the width, else two.
std::string missingWithSeparator(int width, const std::string& s) {
    return static_cast<qint64>(width) - static_cast<qint64>(s.size()) < 2 ? " " : "  ";
}

// Clock text built from the right: seconds digit and fraction (truncated),
// then tens of seconds, minutes with separator, tens of minutes, hours with
// separator and tens of hours, each while the time reaches it or the text is
// narrower than width; a position below the time is blanks unless leading
// zeros are on. A positive width then cuts to the rightmost width characters
// or pads with blanks, and a negative time puts "-" over a leading blank or
// zero (no room: no sign). Free width just puts "-" in front.
std::string formatClock(qint64 time, int decimals, int width, char timeSeparator, char decimalSeparator,
                        bool leadingZeros) {
    const qint64 m = time < 0 ? -time : time;
    std::string s;

    if (time == 0 && decimals < 0 && width < 1) {
        s = "0";
    } else {
        // Automatic decimals show no trailing zero digits.
        if (decimals < 0) {
            if (m % 10 != 0)
                decimals = 4;
            else if (m % 100 != 0)
                decimals = 3;
            else if (m % 1000 != 0)
                decimals = 2;
            else if (m % 10000 != 0)
                decimals = 1;
            else
                decimals = 0;
        }
        decimals = std::min(decimals, 4);

        // Seconds digit and the fraction, truncated to the decimals shown.
        s += digit((m / kSecond) % 10);
        if (decimals > 0) {
            s += decimalSeparator;
            s += digit((m / 1000) % 10);
        }
        if (decimals > 1)
            s += digit((m / 100) % 10);
        if (decimals > 2)
            s += digit((m / 10) % 10);
        if (decimals > 3)
            s += digit(m % 10);

        // Higher positions go in front while the time reaches them or the
        // text is still narrower than the width.
        const qint64 minutes = m / kMinute;
        const qint64 hours = m / kHour;
        auto goesOn = [&](qint64 threshold) { return m >= threshold || static_cast<qint64>(s.size()) < width; };
        auto shown = [&](qint64 threshold) { return m >= threshold || leadingZeros; };

        if (goesOn(10 * kSecond)) {
            s.insert(0, 1, shown(10 * kSecond) ? digit(((m / kSecond) % 60) / 10) : ' ');
            if (goesOn(kMinute)) {
                s.insert(0, shown(kMinute) ? std::string{digit((minutes % 60) % 10), timeSeparator}
                                           : missingWithSeparator(width, s));
                if (goesOn(10 * kMinute)) {
                    s.insert(0, 1, shown(10 * kMinute) ? digit((minutes % 60) / 10) : ' ');
                    if (goesOn(kHour)) {
                        s.insert(0, shown(kHour) ? std::string{digit(hours % 10), timeSeparator}
                                                 : missingWithSeparator(width, s));
                        if (goesOn(10 * kHour))
                            s.insert(0, shown(10 * kHour) ? std::to_string(hours / 10) : std::string(" "));
                    }
                }
            }
        }
    }

    if (width > 0) {
        fitToWidth(s, width);
        // The sign takes the place of a leading blank or zero; with no such
        // room it is not shown.
        if (time < 0 && (s[0] == ' ' || s[0] == '0'))
            s[0] = '-';
    } else if (time < 0) {
        s.insert(0, 1, '-');
    }
    return s;
}

QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Test overrides of the locale separators; -1 = use the system locale.
std::atomic<int> timeSeparatorOverride{-1};
std::atomic<int> decimalSeparatorOverride{-1};

} // namespace

QString QeString::FormatTime(int time, int decimals, int width, char timeSeparator, char decimalSeparator,
                             bool leadingZeros) {
    return latin1(formatClock(time, decimals, width, timeSeparator, decimalSeparator, leadingZeros));
}

QString QeString::FormatTimeLocal(int time, int decimals, int width) {
    return FormatTime(time, decimals, width, LocaleTimeSeparator(), LocaleDecimalSeparator(), false);
}

QString QeString::FormatTimeSigned(int time, int decimals, int width) {
    // The sign follows the time as shown: cut toward zero to the decimals.
    qint64 shownTime = time;
    if (decimals >= 0 && decimals <= 3) {
        qint64 f = 1;
        for (int i = decimals; i < 4; ++i)
            f *= 10;
        shownTime = (shownTime / f) * f;
    }
    const qint64 magnitude = time < 0 ? -static_cast<qint64>(time) : static_cast<qint64>(time);
    const char sign = shownTime < 0 ? '-' : shownTime > 0 ? '+' : ' ';
    std::string s = sign + formatClock(magnitude, decimals, 0, LocaleTimeSeparator(), LocaleDecimalSeparator(), false);

    if (width > 0)
        fitToWidth(s, width);
    return latin1(s);
}

QString QeString::IntToStrAligned(int value, int width, char pad) {
    if (width <= 0)
        return QString::number(value);
    const auto w = static_cast<std::size_t>(width);
    std::string s;
    if (pad == 0) {
        s = value == 0 ? std::string(" ") : std::to_string(value);
        if (s.size() < w)
            s.insert(0, w - s.size(), ' ');
    } else {
        s = std::to_string(value < 0 ? -static_cast<qint64>(value) : static_cast<qint64>(value));
        if (s.size() < w)
            s.insert(0, w - s.size(), pad);
    }
    // Too long: the higher digits are dropped.
    if (s.size() > w)
        s.erase(0, s.size() - w);
    if (pad != 0 && value < 0)
        s[0] = '-';
    return latin1(s);
}

QString QeString::IntToStrWidth(int value, int width, bool zeroFill) {
    return IntToStrAligned(value, width, zeroFill ? '0' : 0);
}

QString QeString::ByteToHex(int byte) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const unsigned low = static_cast<unsigned>(byte) & 0xFFu;
    const char text[] = {'0', 'x', hex[low >> 4], hex[low & 0xFu]};
    return QString::fromLatin1(text, 4);
}

QString QeString::BytesToHex(const unsigned char* bytes, int count) {
    QString text;
    if (bytes == nullptr || count <= 0)
        return text;
    text.reserve(static_cast<qsizetype>(count) * 5);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += u' ';
        text += ByteToHex(bytes[i]);
    }
    return text;
}

QString QeString::BytesToHexText(const unsigned char* bytes, int count) {
    return BytesToHex(bytes, count);
}

QString QeString::ExtractField(const QString& text, int n, const QString& separator) {
    // An empty separator is never found: the whole text is the only field.
    if (separator.isEmpty())
        return n <= 1 ? text : QString();
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype found = text.indexOf(separator, start);
        if (found < 0)
            return QString();
        start = found + separator.size();
    }
    const qsizetype end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

char QeString::LocaleTimeSeparator() {
    const int overridden = timeSeparatorOverride.load();
    if (overridden >= 0)
        return static_cast<char>(overridden);
    return vistrel::common::timeSeparatorFromFormat(QLocale::system().timeFormat(QLocale::ShortFormat));
}

char QeString::LocaleDecimalSeparator() {
    const int overridden = decimalSeparatorOverride.load();
    if (overridden >= 0)
        return static_cast<char>(overridden);
    const QString point = QLocale::system().decimalPoint();
    return vistrel::common::separatorByte(point.isEmpty() ? QChar() : point.at(0), '.');
}

void QeString::SetLocaleSeparators(char timeSeparator, char decimalSeparator) {
    timeSeparatorOverride.store(static_cast<unsigned char>(timeSeparator));
    decimalSeparatorOverride.store(static_cast<unsigned char>(decimalSeparator));
}
