/*
 * Resolves the web engine module's exported factory only once, through function-local statics, and
 * passes each request for a browser control to it; when the library or symbol is missing, the
 * reason is logged once and every later call returns nullptr.
 */
#include "display/web_view_loader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QWidget>
#include <QtDebug>

namespace vistrel::display {

namespace {

using Factory = QWidget* (*)(QWidget*);

Factory loadFactory() {
    // Beside the program; the library stays loaded until the process ends.
    static QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/vistrel_web_view"));
    static const Factory factory = [] {
        const auto f = reinterpret_cast<Factory>(module.resolve("vistrel_create_web_view"));
        if (!f)
            qWarning().noquote() << "web page unavailable:" << module.errorString();
        return f;
    }();
    return factory;
}

} // namespace

QWidget* createWebView(QWidget* parent) {
    const Factory factory = loadFactory();
    return factory ? factory(parent) : nullptr;
}

} // namespace vistrel::display
