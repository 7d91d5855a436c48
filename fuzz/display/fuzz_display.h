#pragma once
// One display form with its model for the fuzz targets, created once per
// process: offscreen, with settings and a work folder of its own, and
// without the web browser (its "Webpage" commands only keep their values).
// The current folder stays (the fuzzer reads its corpus relative to it).

#include "display/evaluation.h"

#include <QString>

namespace vistrel::fuzz {

display::TEvaluation& fuzzModel();
// A fresh temporary folder for files the targets write.
QString fuzzFolder();
// Runs one line; exceptions are the interpreter's documented way to report
// an error raised while a property is set, so they are caught here.
void runLine(const QString& line);
// Lets queued work (repaints, timers) run, bounded.
void settle();

} // namespace vistrel::fuzz
