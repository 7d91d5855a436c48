#pragma once
// Time bounds of tests. Tests run on loaded machines too: two cores shared
// with a build or a CPU hog, under the sanitizers. A wait for something
// that comes within milliseconds on a quiet machine, and a bound on how long
// something may take, is what a hang takes to tell apart, never a figure
// measured on a quiet machine; a test that needs a tighter bound measures a
// reference in the same run and bounds by a ratio of it.

namespace vistrel::test {

// Long enough that only a hang (or a wait on something that never comes)
// reaches it, short enough to end well before the test's own time limit.
constexpr int HangMs = 60000;

} // namespace vistrel::test
