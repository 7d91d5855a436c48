#include "common/qestring.h"

#include "platform/text_file.h"

// The file as a string list loads it, returned as the list's text: every line
// followed by CR LF. Raises platform::FileError when it cannot be read.
QString QeString::LoadFromFile(const QString& fileName) {
    return vistrel::platform::joinLines(vistrel::platform::readLines(fileName));
}
