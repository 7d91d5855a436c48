#pragma once
// The main form's message table: 50 texts, each the line of the language
// file with the same number. Entries that nothing shows keep their place,
// because the language file's lines are positional.

#include <QString>
#include <array>

namespace vistrel::console {

inline constexpr int MessageCount = 50;
using MessageTable = std::array<QString, MessageCount>;

// The built-in English texts (entries 46 to 49 are empty).
MessageTable DefaultMessages();

// Indexes the console's own code shows.
enum MessageIndex : int {
    MsgCouldNotOpen = 0,
    MsgDataSent = 3,
    MsgProjectChangedSave = 6,
    MsgSaveProject = 7,
    MsgReallyClose = 8,
    MsgCloseApplication = 9,
    MsgSending = 10,
    MsgErrorSending = 11,
    MsgToLocalHost = 12,
    MsgToHost = 13,
    MsgErrorLoadingDesignFile = 14,
    MsgCouldNotLoadDesign = 15,
    MsgCouldNotOpenSerialPort = 16,
    MsgPortOpenError = 17,
    MsgCouldNotLoadLanguageFile = 21,
    MsgErrorLoadingLanguageFile = 22,
    MsgCouldNotOpenProjectFile = 23,
    MsgErrorOpenFile = 24,
    MsgWrongLanguageFile = 25,
    MsgDataChangedSave = 32,
    MsgSaveData = 33,
    MsgRetry = 40,
    MsgErrorOpeningWorkDir = 41,
    MsgNone = 42,
    MsgCouldNotFindSerialPort = 43,
    MsgOtherInstance = 45,
};

} // namespace vistrel::console
