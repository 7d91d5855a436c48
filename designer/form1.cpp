#include "designer/form1.h"

#include "designer/about_dialog.h"
#include "designer/core/canvas_editor.h"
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
    setWindowTitle(QStringLiteral("Vistrel Designer "));
    m_canvas->setObjectName(QStringLiteral("Canvas"));
    m_canvas->setToolTip(QStringLiteral("Left mouse button: release object mark, Right: Edit properties"));
    m_canvas->setMouseTracking(true);
    m_canvas->installEventFilter(this);
    setCentralWidget(m_canvas);
    createMenu();
    connectCanvasCommands();
    connectObjectDialogCommands();
    DotUpLeft = makeDot(m_canvas, "DotUpLeft");
    DotUpRight = makeDot(m_canvas, "DotUpRight");
    DotDownLeft = makeDot(m_canvas, "DotDownLeft");
    DotDownRight = makeDot(m_canvas, "DotDownRight");
    OpenDesignDlg.Filter = QStringLiteral("Design files|*.txt");
    SaveDesignDlg.Filter = OpenDesignDlg.Filter;
    SaveDesignDlg.DefaultExt = QStringLiteral(".txt");
    // Save as replaces an existing design without a question.
    SaveDesignDlg.OverwritePrompt = false;
    OpenImageDlg.Filter = QStringLiteral("All pictures|*.bmp; *.ico; *.jpg; *.jpeg; *.png; *.gif|all files|*.*");
    OpenVideoDlg.Filter = QStringLiteral("Video files|*.avi; *.mov; *.mpg; *.mpeg;|all files|*.*");
    OpenLanguageDlg.Filter = QStringLiteral("Language Files|*.lng|all files|*.*");
    // Client area 792 x 498 below the menu.
    resize(792, 498 + menuBar()->sizeHint().height());
}

TForm1::~TForm1() {
    if (!m_destroyed)
        platform::guarded([this] { FormDestroy(); });
}

void TForm1::createMenu() {
    struct Item {
        QAction** action;
        const char* name;
        const char* caption;
        const char* hint;
        QKeySequence shortcut;
        void (TForm1::*handler)();
    };
    const auto menu = [this](const char* name, const char* caption, const char* hint) {
        QMenu* m = menuBar()->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setToolTip(QString::fromUtf8(hint));
        m->setToolTipsVisible(true);
        return m;
    };
    const auto fill = [this](QMenu* m, std::initializer_list<Item> items) {
        for (const Item& item : items) {
            QAction* a = m->addAction(QString::fromUtf8(item.caption));
            a->setObjectName(QString::fromLatin1(item.name));
            a->setToolTip(QString::fromUtf8(item.hint));
            a->setStatusTip(a->toolTip());
            a->setShortcut(item.shortcut);
            // Shortcuts work while any child of the window has the focus.
            a->setShortcutContext(Qt::WindowShortcut);
            if (item.handler)
                connect(a, &QAction::triggered, this, platform::guard([this, h = item.handler](bool) { (this->*h)(); }));
            *item.action = a;
        }
    };
    using K = QKeySequence;
    File1 = menu("File1", "&File", "");
    fill(File1, {
                    {&New1, "New1", "&New", "Create new design", K(Qt::CTRL | Qt::Key_N), nullptr},
                    {&Open1, "Open1", "&Open", "Opens an existing design", K(Qt::CTRL | Qt::Key_O), &TForm1::Open1Click},
                    {&Save1, "Save1", "&Save", "Saves actual design", K(Qt::Key_F2), &TForm1::Save1Click},
                    {&Saveas1, "Saveas1", "Save as", "Saves design to a different file", K(Qt::CTRL | Qt::Key_A),
                     &TForm1::Saveas1Click},
                    {&Exit1, "Exit1", "E&xit", "Exit program", K(Qt::ALT | Qt::Key_X), &TForm1::Exit1Click},
                });
    Edit1 = menu("Edit1", "&Edit", "edit menu");
    fill(Edit1, {
                    {&ObjectProperties1, "ObjectProperties1", "Object Properties", "Lets you change object values", K(),
                     nullptr},
                    {&DeleteObjectdel1, "DeleteObjectdel1", "Delete Object \tdel", "deletes marked object", K(), nullptr},
                    {&Copy1, "Copy1", "Copy", "Copies object to internal clipboard", K(Qt::CTRL | Qt::Key_C), nullptr},
                    {&PasteV1, "PasteV1", "Paste", "pastes copied object to design", K(Qt::CTRL | Qt::Key_V), nullptr},
                    {&BringtoFront1, "BringtoFront1", "Bring to Front", "shows current object in front",
                     K(Qt::CTRL | Qt::Key_F), nullptr},
                    {&Sendtoback1, "Sendtoback1", "Send to back", "send current object to back", K(Qt::CTRL | Qt::Key_B),
                     nullptr},
                    {&WebpageProperties1, "WebpageProperties1", "Webpage Properties", "Edit Webpage properties", K(),
                     nullptr},
                    {&DeleteWebpage1, "DeleteWebpage1", "Delete Webpage", "deletes Webpage", K(), nullptr},
                    {&DesignValues1, "DesignValues1", "Design &Values", "Edit actual design values", K(), nullptr},
                    {&EditScript1, "EditScript1", "Edit &Script", "Edit design script in text file format", K(), nullptr},
                    {&ClearDesign1, "ClearDesign1", "Clear &Design", "Clears the Design", K(), nullptr},
                    {&Language1, "Language1", "&Language", "Load a language file", K(), nullptr},
                    {&ChangeWorkdir1, "ChangeWorkdir1", "Change &Workdir", "Changes the Work directory", K(), nullptr},
                });
    Add1 = menu("Add1", "&Add", "add menu");
    fill(Add1, {
                   {&AddLabel, "AddLabel", "Label", "Adds a new label", K(Qt::CTRL | Qt::Key_L), nullptr},
                   {&AddShape, "AddShape", "Shape", "Adds a new shape", K(Qt::CTRL | Qt::Key_S), nullptr},
                   {&AddImage, "AddImage", "Image", "Adds a new Image", K(Qt::CTRL | Qt::Key_I), nullptr},
                   {&AddVideo, "AddVideo", "Video", "Adds a Video", K(Qt::ALT | Qt::Key_V), nullptr},
                   {&AddWebpage, "AddWebpage", "Webpage", "Adds a webpage", K(Qt::CTRL | Qt::Key_W), nullptr},
               });
    Help1 = menu("Help1", "&Help", "Help edit menu");
    fill(Help1, {{&About1, "About1", "&About", "Show About Dialog", K(Qt::Key_F1), &TForm1::About1Click}});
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
    if (m_rescaleOnResize)
        platform::guarded([this] { ScaleObjectsToClientSize(); });
}

int windowStateNumber(Qt::WindowStates state) {
    if (state & Qt::WindowMinimized)
        return 1;
    if (state & Qt::WindowMaximized)
        return 2;
    return 0;
}

Qt::WindowStates windowStateFromNumber(int number) {
    switch (number) {
    case 1:
        return Qt::WindowMinimized;
    case 2:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
}

} // namespace vistrel::designer
