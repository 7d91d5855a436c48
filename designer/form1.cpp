#include "designer/form1.h"

#include "designer/about_dialog.h"
#include "designer/canvas_area.h"
#include "designer/core/canvas_editor.h"
#include "designer/form1_language.h"
#include "designer/menu_bar_hints.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "platform/application.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>

namespace vistrel::designer {

namespace {

QWidget* makeDot(QWidget* canvas, const char* name) {
    auto* dot = new QWidget(canvas);
    dot->setObjectName(QString::fromLatin1(name));
    dot->setFixedSize(4, 4);
    dot->setAutoFillBackground(true);
    QPalette black = dot->palette();
    black.setColor(QPalette::Window, Qt::black);
    dot->setPalette(black);
    // A press on a mark belongs to the object below it.
    dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    dot->hide();
    return dot;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), m_canvas(new display::TDisplaySurface(this)) {
    setObjectName(QStringLiteral("Form1"));
    m_canvas->setObjectName(QStringLiteral("Canvas"));
    m_canvas->setMouseTracking(true);
    m_canvas->installEventFilter(this);
    // A display window lets its see-through colour's pixels show what lies
    // below it; the canvas marks them, so that the design looks as on the wall.
    m_canvas->setSeeThroughMarked(true);
    // The canvas lies in the client area, which it fills unless a design
    // is larger than the window can be.
    auto* area = new CanvasArea(m_canvas, this);
    area->canvasResized = [this] {
        if (m_rescaleOnResize)
            platform::guarded([this] { ScaleObjectsToClientSize(); });
    };
    setCentralWidget(area);
    createMenu();
    connectCanvasCommands();
    connectObjectDialogCommands();
    DotUpLeft = makeDot(m_canvas, "DotUpLeft");
    DotUpRight = makeDot(m_canvas, "DotUpRight");
    DotDownLeft = makeDot(m_canvas, "DotDownLeft");
    DotDownRight = makeDot(m_canvas, "DotDownRight");
    applyForm1BuiltInTexts(this);
    SaveDesignDlg.DefaultExt = QStringLiteral(".txt");
    // Save as replaces an existing design without a question.
    SaveDesignDlg.OverwritePrompt = false;
    // Client area 792 x 498 below the menu.
    resize(792, 498 + menuBar()->sizeHint().height());
}

TForm1::~TForm1() {
    if (!m_destroyed)
        platform::guarded([this] { FormDestroy(); });
    // The client area outlives this part of the form.
    if (auto* area = qobject_cast<CanvasArea*>(centralWidget()))
        area->canvasResized = nullptr;
}

void TForm1::createMenu() {
    // The items' captions and hints are the language rows' built-in texts.
    struct Item {
        QAction** action;
        const char* name;
        QKeySequence shortcut;
        void (TForm1::*handler)();
    };
    const auto menu = [this](const char* name) {
        QMenu* m = menuBar()->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        m->setToolTipsVisible(true);
        return m;
    };
    const auto fill = [this](QMenu* m, std::initializer_list<Item> items) {
        for (const Item& item : items) {
            QAction* a = m->addAction(QString());
            a->setObjectName(QString::fromLatin1(item.name));
            a->setShortcut(item.shortcut);
            // Shortcuts work while any child of the window has the focus.
            a->setShortcutContext(Qt::WindowShortcut);
            if (item.handler)
                connect(a, &QAction::triggered, this, platform::guard([this, h = item.handler](bool) { (this->*h)(); }));
            *item.action = a;
        }
    };
    showMenuBarHints(menuBar());
    using K = QKeySequence;
    File1 = menu("File1");
    fill(File1, {
                    {&New1, "New1", K(Qt::CTRL | Qt::Key_N), nullptr},
                    {&Open1, "Open1", K(Qt::CTRL | Qt::Key_O), &TForm1::Open1Click},
                    {&Save1, "Save1", K(Qt::Key_F2), &TForm1::Save1Click},
                    {&Saveas1, "Saveas1", K(Qt::CTRL | Qt::Key_A), &TForm1::Saveas1Click},
                    {&Exit1, "Exit1", K(Qt::ALT | Qt::Key_X), &TForm1::Exit1Click},
                });
    Edit1 = menu("Edit1");
    fill(Edit1, {
                    {&ObjectProperties1, "ObjectProperties1", K(), nullptr},
                    {&DeleteObjectdel1, "DeleteObjectdel1", K(), nullptr},
                    {&Copy1, "Copy1", K(Qt::CTRL | Qt::Key_C), nullptr},
                    {&PasteV1, "PasteV1", K(Qt::CTRL | Qt::Key_V), nullptr},
                    {&BringtoFront1, "BringtoFront1", K(Qt::CTRL | Qt::Key_F), nullptr},
                    {&Sendtoback1, "Sendtoback1", K(Qt::CTRL | Qt::Key_B), nullptr},
                    {&WebpageProperties1, "WebpageProperties1", K(), nullptr},
                    {&DeleteWebpage1, "DeleteWebpage1", K(), nullptr},
                    {&DesignValues1, "DesignValues1", K(), nullptr},
                    {&EditScript1, "EditScript1", K(), nullptr},
                    {&ClearDesign1, "ClearDesign1", K(), nullptr},
                    {&Language1, "Language1", K(), &TForm1::Language1Click},
                    {&ChangeWorkdir1, "ChangeWorkdir1", K(), &TForm1::ChangeWorkdir1Click},
                });
    Add1 = menu("Add1");
    fill(Add1, {
                   {&AddLabel, "AddLabel", K(Qt::CTRL | Qt::Key_L), nullptr},
                   {&AddShape, "AddShape", K(Qt::CTRL | Qt::Key_S), nullptr},
                   {&AddImage, "AddImage", K(Qt::CTRL | Qt::Key_I), nullptr},
                   {&AddVideo, "AddVideo", K(Qt::ALT | Qt::Key_V), nullptr},
                   {&AddWebpage, "AddWebpage", K(Qt::CTRL | Qt::Key_W), nullptr},
               });
    Help1 = menu("Help1");
    fill(Help1, {{&About1, "About1", K(Qt::Key_F1), &TForm1::About1Click}});
}

void TForm1::About1Click() {
    if (Aboutdlg)
        Aboutdlg->exec();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A restore from minimised is no show of the form's own.
    if (!event->spontaneous())
        platform::guarded([this] { FormShow(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    if (!platform::guarded([&] { FormCloseQuery(canClose); }) || !canClose) {
        event->ignore();
        return;
    }
    platform::guarded([this] { FormClose(); });
    event->accept();
    // The editor ends when its main window closes.
    platform::terminateApplication();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The normal window's bounds follow its moves and resizes.
    if (isVisible())
        followWindowManager();
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible())
        followWindowManager();
}

void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (isVisible())
        followWindowManager();
}

} // namespace vistrel::designer
