#include "display/design_runner.h"

#include "display/command_words.h"
#include "platform/text_file.h"

#include <QStringList>
#include <exception>

namespace vistrel::display {

namespace {

// Raised when design files nest deeper than allowed or the budget is spent;
// it passes through every level so that no further line runs anywhere.
struct LimitReached {};

// Leaves one nesting level also when an exception passes.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

} // namespace

DesignRunner::DesignRunner(LineRunner runLine, int maxNesting, Budget budget)
    : m_runLine(std::move(runLine)), m_maxNesting(maxNesting), m_budget(budget) {}

DesignRunner::Outcome DesignRunner::run(const QString& pathText) {
    Outcome out;
    out.path = resolveCommandPath(pathText);
    if (!fileExists(out.path)) {
        out.code = FileNotFound;
        return out;
    }
    const bool outermost = m_depth == 0;
    if (outermost)
        m_linesRun = m_filesOpened = 0;
    DepthGuard guard(m_depth);
    try {
        if (m_depth > m_maxNesting || ++m_filesOpened > m_budget.opens)
            throw LimitReached{};
        const QStringList lines = platform::readLines(out.path);
        for (const QString& line : lines) {
            if (++m_linesRun > m_budget.lines)
                throw LimitReached{};
            m_runLine(line);
        }
    } catch (const LimitReached&) {
        if (!outermost)
            throw;
        out.code = CouldNotLoadFile;
        return out;
    } catch (...) {
        out.code = CouldNotLoadFile;
        return out;
    }
    out.code = ResultOk;
    return out;
}

} // namespace vistrel::display
