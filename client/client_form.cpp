#include "client/client_form.h"

#include "client/brightness_unit.h"
#include "client/client_settings.h"
#include "client/desktop_check.h"
#include "display/evaluation.h"
#include "display/form_placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShowEvent>

namespace vistrel::client {

TClient::TClient(QWidget* controlForm)
    : display::TDisplaySurface(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_controlForm(controlForm) {
    setObjectName(QStringLiteral("Client"));
    setWindowTitle(QStringLiteral("Client"));
    setCursor(Qt::BlankCursor);
    setGeometry(244, 125, 624, 351);
    // Under a compositing manager the see-through colour shows through an
    // alpha channel, which the window can only get before it exists.
    requestAlphaChannel();
}

TClient::~TClient() {
    // The model goes first, while the objects it made still have their form.
    m_evaluation.reset();
    Evaluation = nullptr;
}

void TClient::FormShow() {
    if (!Evaluation) {
        m_evaluation = std::make_unique<display::TEvaluation>(this, m_controlForm, settings::PreValuesKey);
        Evaluation = m_evaluation.get();
    }
    // The web page fills the window again at every show, also after
    // commands gave it bounds of its own.
    Evaluation->EvaluateCommand(QStringLiteral("Webpage Stretch 1"));
    if (AlwaysOnTopBox)
        Evaluation->AlwaysOnTopCB = AlwaysOnTopBox;

    if (!Brightness)
        Brightness = new TBrightness(this);
    Brightness->setGeometry(rect());
    Brightness->show();
    Brightness->keepOnTop();

    // The stored size under the same bounds as a command's: at least 1, and
    // no larger than the desktop.
    const QRect desktop = display::desktopRect();
    const int width = display::formExtent(StartGeometry.width(), desktop.width()).value_or(1);
    const int height = display::formExtent(StartGeometry.height(), desktop.height()).value_or(1);
    setGeometry(StartGeometry.x(), StartGeometry.y(), width, height);

    move(desktopCheck(pos(), desktop));
    FormPaint();
}

void TClient::FormResize() {
    if (Brightness)
        Brightness->resize(size());
}

void TClient::FormPaint() {
    if (Brightness && Brightness->pos() != QPoint(0, 0))
        Brightness->move(0, 0);
}

void TClient::showEvent(QShowEvent* event) {
    display::TDisplaySurface::showEvent(event);
    // Not when the window manager restores it from minimised.
    if (!event->spontaneous())
        FormShow();
}

void TClient::resizeEvent(QResizeEvent* event) {
    display::TDisplaySurface::resizeEvent(event);
    FormResize();
}

void TClient::paintEvent(QPaintEvent* event) {
    display::TDisplaySurface::paintEvent(event);
    FormPaint();
}

void TClient::closeEvent(QCloseEvent* event) {
    // A copy: the handler may remove itself.
    if (const std::function<void(QCloseEvent*)> handler = OnClose)
        handler(event);
    else
        event->accept();
}

void TClient::contextMenuEvent(QContextMenuEvent* event) {
    if (PopupMenu)
        PopupMenu->popup(event->globalPos());
}

} // namespace vistrel::client
