#pragma once
// QeString: the shared utility class of the three programs. It has one text
// member that the utilities never touch; every operation is static so it can
// be called on a local QeString or through the class.

#include <QString>
#include <cstdio>

class QWidget;

class QeString {
public:
    QString Text;

    // --- Time and number texts -------------------------------------------
    // Time in 1/10000 s as [h]h:mm:ss.dddd; decimals -1 = automatic (0..4),
    // width 0 = free; see qestring_time.cpp for the exact rules.
    static QString FormatTime(int time, int decimals, int width, char timeSeparator, char decimalSeparator,
                              bool leadingZeros);
    // FormatTime with the locale's separators and leading zeros off.
    static QString FormatTimeLocal(int time, int decimals, int width);
    // "+", "-" or a blank, then the unsigned clock text, fitted to width.
    static QString FormatTimeSigned(int time, int decimals, int width);
    // Decimal text exactly width wide; pad 0 = blank mode.
    static QString IntToStrAligned(int value, int width, char pad);
    static QString IntToStrWidth(int value, int width, bool zeroFill);
    static QString ByteToHex(int byte);
    static QString BytesToHex(const unsigned char* bytes, int count);
    static QString BytesToHexText(const unsigned char* bytes, int count);
    // Field n (1 = first) of text split at separator; past the last field empty.
    static QString ExtractField(const QString& text, int n, const QString& separator);

    // The locale's separators used by FormatTimeLocal (low byte of the
    // locale's characters); tests may override them.
    static char LocaleTimeSeparator();
    static char LocaleDecimalSeparator();
    static void SetLocaleSeparators(char timeSeparator, char decimalSeparator);

    // --- System and program utilities ------------------------------------
    static QString AppendVersion(const QString& title);
    static QString GetAppVersionText();
    static QString GetFileVersionText(const QString& fileName);
    static double GetFileVersionNumber(const QString& fileName);
    // Directed broadcast address of the local network, each field three
    // digits wide; "127.0.0.1" when no address is known.
    static QString GetBroadcastAddress();
    // The rule behind GetBroadcastAddress for one local address text.
    static QString BroadcastAddressFor(const QString& localIp);
    // First up, non-loopback IPv4 interface address; empty when none.
    static QString LocalIPv4Address();
    static bool IsOtherInstanceRunning();
    static bool IsProcessRunning(const QString& programPath);
    static QString GetWindowsVersionText();
    static QString GetWindowsDir();
    static QString GetLastErrorText();
    static int RunProcess(const QString& command, const QString& workingFolder, bool wait);

    // --- Form layout fix-up ------------------------------------------------
    static void AdjustFormLayout(QWidget* form);

    // --- Whole text file with encoding detection, every line ending CR LF ---
    static QString LoadFromFile(const QString& fileName);
};

bool IsWow64();
long FileSizeOf(std::FILE* stream);
int ShowMessageBox(const QString& text, const QString& caption, int flags);
