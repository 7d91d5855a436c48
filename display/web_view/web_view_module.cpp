// The web engine module: the only code that links the browser engine. The
// display model loads it when a design first uses a web page, so a program
// that shows none starts without loading the engine's libraries.
#include "display/web_view/silent_web_page.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QWebEngineView>

// Qt's own setter of the context that every OpenGL context shares with.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// The engine shares OpenGL resources with a context made before its first
// page. A program that links the engine gets it from the application object
// at start, at a cost on every start; made here, it is made only for a
// program that shows a web page.
void prepareSharedContext() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (QOpenGLContext::globalShareContext())
        return;
    // Set also when it could not be created, as the application object does:
    // the engine asks it for its format either way.
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    // It goes with the application object, after the engine's own clean-up.
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
}

} // namespace

extern "C" Q_DECL_EXPORT QWidget* vistrel_create_web_view(QWidget* parent) {
    prepareSharedContext();
    auto* view = new QWebEngineView(parent);
    view->setPage(new vistrel::display::SilentWebPage(view));
    return view;
}
