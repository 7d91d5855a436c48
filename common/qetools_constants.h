#pragma once
// Registry keys and value names that the three programs share. One build of
// this library serves all three programs, so each program's Files key has a
// constant of its own; code that needs "the program's own Files key" gets the
// program passed in and asks OwnFilesKey().

#include "common/regtools.h"

inline constexpr const char* ConsoleFilesKey = "Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Files";
inline constexpr const char* DesignerFilesKey = "Software\\ZELK-TIMING\\Vistrel\\Designer\\Files";
inline constexpr const char* DesignerSettingsKey = "Software\\ZELK-TIMING\\Vistrel\\Designer\\Settings";
inline constexpr const char* ClientFilesKey = "Software\\ZELK-TIMING\\Vistrel\\Client\\Files";

// Value under a program's Files key that holds the path of its language file.
inline constexpr const char* LanguageValueName = "Load Language File";
// Default of "Load Language File": no language file.
inline constexpr const char* EmptyText = "";

enum class VistrelProgram { Console, Designer, Client };

// The program's own Files key: the console's in the console, the editor's in
// the editor. The display client has none of its own here (it keeps its work
// directory under ClientFilesKey but reads no language file): empty.
constexpr const char* OwnFilesKey(VistrelProgram program) {
    switch (program) {
    case VistrelProgram::Console:
        return ConsoleFilesKey;
    case VistrelProgram::Designer:
        return DesignerFilesKey;
    case VistrelProgram::Client:
        break;
    }
    return EmptyText;
}
