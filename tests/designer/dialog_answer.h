#pragma once
// Answering a modal dialog of the editor from a test while the code under
// test runs its exec.

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace vistrel::designer::test {

// Answers the next modal dialog of class D (waits at most 400 ticks of 5 ms):
// runs act on it, then ends it with result (1 Ok, 2 Cancel).
template <typename D> void answerDialog(std::function<void(D*)> act, int result) {
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog && ++*tries < 400)
            return;
        timer->deleteLater();
        if (!dialog)
            return;
        if (act)
            act(dialog);
        static_cast<QDialog*>(dialog)->done(result); // done() may be protected in D
    });
    timer->start(5);
}

} // namespace vistrel::designer::test
