#pragma once
// What the end-to-end benchmarks share: the time of each iteration as the
// benchmark's own (manual) time, median and 99th percentile as counters,
// and a watch on the display window that notes when the label's text is
// painted.
#include "display/slabel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>
#include <vector>

namespace vistrel::bench {

class Latencies {
public:
    // One iteration took what the clock shows.
    void add(benchmark::State& state, const QElapsedTimer& clock) {
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        m_ms.push_back(seconds * 1000);
    }
    void report(benchmark::State& state, bool withP99 = true) const {
        state.counters["median_ms"] = percentile(0.5);
        if (withP99)
            state.counters["p99_ms"] = percentile(0.99);
    }

private:
    double percentile(double p) const {
        if (m_ms.empty())
            return 0;
        std::vector<double> v = m_ms;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5))];
    }
    std::vector<double> m_ms;
};

// Notes when the display window paints while the label shows the text.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* window, const display::TSLabel* label) : m_label(label) { window->installEventFilter(this); }
    void expect(const QString& text) {
        m_expected = text;
        m_painted = false;
    }
    bool painted() const { return m_painted; }
    // A paint happened while the label showed another text than before.
    bool paintedOtherThan(const QString& before) const { return m_paintedText && *m_paintedText != before; }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            if (m_label->caption() == m_expected)
                m_painted = true;
            m_paintedText = m_label->caption();
        }
        return false;
    }

private:
    const display::TSLabel* m_label;
    QString m_expected;
    bool m_painted = false;
    std::optional<QString> m_paintedText;
};

// Runs the event loop until painted() holds; after 2 s on the clock the
// benchmark is skipped with an error and false comes back.
template <typename F> bool waitForPaint(benchmark::State& state, const QElapsedTimer& clock, F painted) {
    while (!painted()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (clock.elapsed() > 2000) {
            state.SkipWithError("label not painted within 2 s");
            return false;
        }
    }
    return true;
}

} // namespace vistrel::bench
