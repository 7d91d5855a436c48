#pragma once
// The settings stores the editor cannot write, as the tests of the editor in
// the test process and of the program as a process set them up: a read-only
// settings folder, a settings file it may not read, a folder in place of
// the file.

#include <gtest/gtest.h>
#include <string>

namespace vistrel::designer::test {

enum class Fault { ReadOnlyFolder, UnreadableFile, FolderInPlace };

struct FaultCase {
    const char* name;
    Fault fault;
};

inline const FaultCase kFaultCases[] = {
    {"ReadOnlyFolder", Fault::ReadOnlyFolder},
    {"UnreadableFile", Fault::UnreadableFile},
    {"FolderInPlace", Fault::FolderInPlace},
};

// The name of a parameterised test's case.
inline std::string faultCaseName(const ::testing::TestParamInfo<FaultCase>& info) {
    return info.param.name;
}

} // namespace vistrel::designer::test
