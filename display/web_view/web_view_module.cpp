// The web engine module: the only code that links the browser engine. The
// display model loads it when a design first uses a web page, so a program
// that shows none starts without loading the engine's libraries.
#include "display/web_view/silent_web_page.h"

#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget* vistrel_create_web_view(QWidget* parent) {
    auto* view = new QWebEngineView(parent);
    view->setPage(new vistrel::display::SilentWebPage(view));
    return view;
}
