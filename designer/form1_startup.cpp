// The main form's start-up: the creation handler and the show handler.
#include "common/language_report.h"
#include "common/qestring.h"
#include "common/qetools_constants.h"
#include "common/widget_targets.h"
#include "common/work_folder.h"
#include "designer/canvas_area.h"
#include "designer/form1.h"
#include "designer/form1_language.h"
#include "designer/startup_rules.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/window_manager_watch.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace vistrel::designer {

namespace {

const QString PreValuesKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues");

QRect desktopRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

// The part of the screen at this point that windows may take.
QRect workArea(const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void TForm1::FormCreate() {
    // The values the start stores (defaults of missing ones) go to the
    // settings file together, with one rewrite of it.
    const platform::Registry::Batch settingsWrites;
    m_destroyed = false;
    RegTools = std::make_unique<TRegTools>();
    const QStringList builtIn = form1BuiltInMessages();
    for (int i = 0; i < MessageCount; ++i)
        Messages[i] = builtIn.value(i);

    common::loadLanguageReported(
        common::languageFilePath(VistrelProgram::Designer),
        [this](const QString& path) { return LoadLanguageForm1(this, Messages.data(), path); },
        [this] {
            return common::LanguageReports{Messages[MsgWrongLanguageFile], Messages[MsgErrorLoadingLanguage],
                                           Messages[MsgCouldNotLoadLanguage], Messages[MsgErrorLoadingLanguage]};
        });
    // The version goes after the caption the language gave, so a creation
    // that runs again adds it once.
    setWindowTitle(QeString::AppendVersion(common::captionOf(this)));

    DesignLines = std::make_unique<QStringList>();
    VisibleLines = std::make_unique<QStringList>();
    Saved = true;
    NextLabel = NextShape = NextImage = 0;
    for (QAction* item : {ObjectProperties1, DeleteObjectdel1, WebpageProperties1, DeleteWebpage1})
        item->setEnabled(false);
    // A creation that runs again (the language command) starts with no
    // design: every Add item and Paste as at a fresh start.
    for (QAction* item : {AddLabel, AddShape, AddImage, AddVideo, AddWebpage, Copy1, PasteV1})
        item->setEnabled(true);
    Moving = true;
    setUpWorkDir();
    LoadClientWidth = LoadClientHeight = 0;
}

void TForm1::setUpWorkDir() {
    const QString common = RegTools->GetCommonFilesDir();
    WorkDir = startupWorkDir(RegTools->ReadString(DesignerFilesKey, QStringLiteral("Work Directory"), QString()),
                             QDir::currentPath(), common);
    if (!common::makeWorkDir(WorkDir, common)) {
        // The editor goes on; WorkDir names the folder it could not create
        // and the file dialogs keep their own start folders.
        platform::showMessage(Messages[MsgCannotCreate] + u' ' + WorkDir);
        return;
    }
    followWorkDir();
}

void TForm1::followWorkDir() {
    for (common::TFileDialog* dialog : {&OpenDesignDlg, &SaveDesignDlg, &OpenImageDlg, &OpenVideoDlg})
        dialog->InitialDir = WorkDir;
}

void TForm1::FormShow() {
    // The values the show stores (placement and display defaults of missing
    // ones) go to the settings file together.
    const platform::Registry::Batch settingsWrites;
    if (!m_windowManager) {
        m_windowManager = new platform::WindowManagerWatch(this);
        connect(m_windowManager, &platform::WindowManagerWatch::changed, this,
                [this] { platform::guarded([this] { followWindowManager(); }); });
        // Its Expose tells when the window is on the screen.
        if (QWindow* window = windowHandle())
            window->installEventFilter(this);
    }
    // The design's base size is taken once the window has its size.
    m_baseSizePending = true;
    m_rescaleOnResize = false;
    // The canvas fills the window as at any start (a reload's too).
    if (auto* area = qobject_cast<CanvasArea*>(centralWidget()))
        area->setCanvasKeepsItsSize(false);
    // Placed once what the design named on the command line keeps is known.
    {
        const QScopedValueRollback<bool> hold(m_following, true);
        placeWindow();
        if (!Evaluation)
            createModel();
        const QRect placed = geometry();
        const QScopedValueRollback<bool> opening(m_showOpensDesign, true);
        if (openCommandLineDesign()) {
            // The design's own size and position stay where it set them.
            const bool sized = designSetsCanvasSize(*DesignLines);
            const QRect client = geometry();
            m_placement.keepDesignClient(sized ? std::optional<QSize>(client.size()) : std::nullopt,
                                         client.topLeft() != placed.topLeft() ? std::optional<QPoint>(client.topLeft())
                                                                              : std::nullopt);
            if (sized)
                showAtDesignSize();
        }
    }
    // A window already on the screen (a reload) is placed at once.
    followWindowManager();
}

void TForm1::placeWindow() {
    const QRect outer = frameGeometry();
    const QString key = QString::fromLatin1(DesignerSettingsKey);
    TRegReadBatch settings(*RegTools);
    const auto read = [&](const char* name, int def) { return settings.ReadInteger(key, QString::fromLatin1(name), def); };
    const int top = read("Window Top", 0);
    const int left = read("Window Left", 0);
    const int width = read("Window Width", outer.width());
    const int height = read("Window Height", outer.height());
    const int state = read("Window State", windowStateNumber(windowState()));
    const bool widthStored = !settings.Missing(key, QStringLiteral("Window Width"));
    const bool heightStored = !settings.Missing(key, QStringLiteral("Window Height"));
    settings.WriteMissing();
    const QRect desktop = desktopRect();
    const QPoint corner = keepOnDesktop(left, top, desktop);
    const QRect area = workArea(corner);
    // The window is no larger than the work area: of a larger design it
    // shows the top left part, and only what it shows takes memory.
    if (!area.isEmpty())
        setMaximumSize(area.size());
    // No larger than any window can be, so that no sum of the bounds overflows.
    const QSize size(std::min(width, QWIDGETSIZE_MAX), std::min(height, QWIDGETSIZE_MAX));
    m_placement.start(QRect(corner, size), widthStored, heightStored, this->size(), area,
                      windowStateFromNumber(state));
    m_closingBounds.reset();
    // Width and height are the outer size: the frame's share is taken off
    // as far as it is known now (once the window manager said it, exactly).
    setGeometry(m_placement.placedClient(windowFacts().frame.value_or(QMargins())));
    setWindowState(windowStateFromNumber(state));
}

WindowFacts TForm1::windowFacts(QRect* client) const {
    if (client)
        *client = geometry();
    if (!m_windowManager)
        return {};
    const platform::WindowManagerReport report = m_windowManager->report();
    // The X server's, not the form's: the form learns of a change only as
    // its events come, and one placed again may hear of an older geometry
    // after the newer one was asked for.
    if (client && report.client)
        *client = *report.client;
    const QWindow* window = windowHandle();
    return {m_exposed || (window && window->isExposed()), report.state, report.frame};
}

void TForm1::windowExposed(QObject* watched) {
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window || !window->isExposed())
        return;
    m_exposed = true;
    followWindowManager();
}

void TForm1::followWindowManager() {
    if (m_following || !m_windowManager)
        return;
    std::optional<QScopedValueRollback<bool>> hold(std::in_place, m_following, true);
    QRect now;
    const WindowFacts facts = windowFacts(&now);
    // A window manager that has not said the frame of a window on the
    // screen is waited for, but not for ever.
    if (facts.shown)
        m_windowManager->startFrameWait();
    const bool wasPlaced = m_placement.placed();
    if (const std::optional<QRect> client = m_placement.follow(facts, now);
        client && (*client != now || *client != geometry()))
        setClient(*client, m_placement.keepsDesignSize());
    if (!wasPlaced && m_placement.placed())
        storeFirstSize();
    canvasFillsWindowAgain(facts, now);
    hold.reset();
    if (m_baseSizePending && m_placement.settled()) {
        m_baseSizePending = false;
        startRescaling();
    }
}

void TForm1::storeFirstSize() {
    const QString key = QString::fromLatin1(DesignerSettingsKey);
    const QSize outer = m_placement.normalBounds().size();
    std::vector<platform::Registry::ValueWrite> missing;
    if (!m_placement.widthStored())
        missing.push_back({key, QStringLiteral("Window Width"), outer.width()});
    if (!m_placement.heightStored())
        missing.push_back({key, QStringLiteral("Window Height"), outer.height()});
    if (!missing.empty() && RegTools)
        RegTools->WriteValues(missing);
}

void TForm1::showAtDesignSize() {
    // As a design opened in a maximised window: the canvas keeps the size
    // the design gives it. A resize has already taken the maximised state
    // off the form, not off its window, which would still map maximised.
    // The stored state stays the one to store: the operator did not choose
    // this one.
    const Qt::WindowStates state = windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen);
    m_placement.askState(state);
    setWindowState(state);
    if (QWindow* window = windowHandle())
        window->setWindowStates(state & ~Qt::WindowActive);
}

void TForm1::fitToWorkArea() {
    const WindowFacts facts = windowFacts();
    if (!m_placement.placed() || !facts.frame || !isNormalState(facts.state))
        return;
    // The form's geometry: the design has just resized it.
    const QRect client = m_placement.fittedClient(geometry(), *facts.frame);
    if (client != geometry())
        setClient(client, true);
}

void TForm1::setClient(const QRect& client, bool keepDesign) {
    const QSize canvas = m_canvas->size();
    setGeometry(client);
    if (!keepDesign)
        return;
    // Where the window became smaller than the design, the canvas keeps the
    // design's size and the window shows its top left part.
    if (QLayout* l = layout())
        l->activate();
    const QSize kept = canvas.expandedTo(centralWidget()->size());
    if (kept != m_canvas->size())
        m_canvas->resize(kept);
}

bool TForm1::sizeCanvas(std::optional<int> width, std::optional<int> height) {
    auto* area = qobject_cast<CanvasArea*>(centralWidget());
    if (m_showOpensDesign || !m_windowManager || !area)
        return false;
    const WindowFacts facts = windowFacts();
    const bool maximised = facts.shown && (facts.state & (Qt::WindowMaximized | Qt::WindowFullScreen));
    // The client area holds the menu bar above the canvas.
    const QSize around = size() - area->size();
    if (maximised || !m_placement.placed())
        m_placement.sizeNormalWindow(width ? std::optional<int>(*width + around.width()) : std::nullopt,
                                     height ? std::optional<int>(*height + around.height()) : std::nullopt);
    if (!maximised)
        return false;
    // The window stays as the operator has it: a resize would make the
    // window manager take the maximised state off it.
    area->setCanvasKeepsItsSize(true);
    m_canvas->resize(width.value_or(m_canvas->width()), height.value_or(m_canvas->height()));
    return true;
}

void TForm1::canvasFillsWindowAgain(const WindowFacts& facts, const QRect& client) {
    auto* area = qobject_cast<CanvasArea*>(centralWidget());
    // Where the window manager has not carried out the placement yet, the
    // client area may still take the size it had before.
    if (area && area->canvasKeepsItsSize() && facts.shown && isNormalState(facts.state) && m_placement.placed() &&
        client == geometry())
        area->setCanvasKeepsItsSize(false);
}

void TForm1::createModel() {
    Evaluation = std::make_unique<display::TEvaluation>(m_canvas, this, PreValuesKey);
    Evaluation->setPassesOverWindowLinesOfFiles(true);
    // The canvas keeps the design's size, also one larger than this desktop.
    Evaluation->setFormBoundedByDesktop(false);
    Evaluation->setFormSizer(
        [this](std::optional<int> width, std::optional<int> height) { return sizeCanvas(width, height); });
    const auto watch = [this](display::TGraphicControl* object) {
        object->setHint(object->name() + Messages[MsgObjectHint]);
        object->setShowHint(true);
    };
    for (auto* label : Evaluation->Labels)
        watch(label);
    for (auto* shape : Evaluation->Shapes)
        watch(shape);
    for (auto* image : Evaluation->Images)
        watch(image);
    // The canvas hands presses on labels, shapes and images to the editing
    // handlers (they are painted by the canvas, so its events are theirs);
    // the video panel is a widget of its own.
    if (Evaluation->VideoPanel)
        Evaluation->VideoPanel->installEventFilter(this);
}

bool TForm1::openCommandLineDesign() {
    if (Arguments.isEmpty())
        return false;
    QDir::setCurrent(WorkDir);
    const QString path = commandLineDesignPath(Arguments.first(), WorkDir);
    if (!QFileInfo(path).isFile())
        return false; // a missing file is passed over without a word
    OpenDesignDlg.FileName = path;
    return OpenDesignFile(path);
}

} // namespace vistrel::designer
