#pragma once
// Running a design file ("Client File"): every line of the file is handed to
// the interpreter, first to last. Design files may run other design files;
// the nesting is bounded so that a design that runs itself ends, and one run
// with all it runs has a budget of lines and file opens, so that designs
// that run each other many times over (ten times at each of 16 levels) end
// too.

#include <QString>
#include <QtGlobal>
#include <functional>

namespace vistrel::display {

// What one outermost run may do, the files it runs included.
struct DesignBudget {
    qint64 lines = 1000000;
    qint64 opens = 10000;
};

class DesignRunner {
public:
    // runLine executes one line and returns its result code (not kept).
    // Exceptions it raises end the file run.
    using LineRunner = std::function<int(const QString& line)>;

    using Budget = DesignBudget;

    DesignRunner(LineRunner runLine, int maxNesting, Budget budget = {});

    struct Outcome {
        int code = 0; // 0, 14 (could not load or run) or 15 (not found)
        QString path; // the resolved path
    };

    // Resolves the path by the command path rule, reads the file with
    // encoding detection and runs its lines. Missing file: 15. An error while
    // reading or running a line: 14 at once, the rest of the file is not run.
    // Past maxNesting levels, or past the budget, every level stops at once
    // and the outermost run gives 14.
    Outcome run(const QString& pathText);

    int depth() const { return m_depth; }

private:
    LineRunner m_runLine;
    int m_maxNesting;
    Budget m_budget;
    int m_depth = 0;
    // Spent by the current outermost run.
    qint64 m_linesRun = 0;
    qint64 m_filesOpened = 0;
};

} // namespace vistrel::display
