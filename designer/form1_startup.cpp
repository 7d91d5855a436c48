// The main form's start-up: the creation handler and the show handler.
#include "common/language_report.h"
#include "common/qestring.h"
#include "common/qetools_constants.h"
#include "common/widget_targets.h"
#include "common/work_folder.h"
#include "designer/form1.h"
#include "designer/form1_language.h"
#include "designer/startup_rules.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "platform/message_box.h"
#include "platform/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace vistrel::designer {

namespace {

const QString PreValuesKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues");

QRect desktopRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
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
    // Before the window is on the screen its frame is unknown, and a window
    // manager maximises a window only as it maps it.
    QWindow* window = windowHandle();
    m_placementPending = window && !window->isExposed();
    if (m_placementPending)
        window->installEventFilter(this);
    placeWindow();
    if (!Evaluation)
        createModel();
    const QRect placed = geometry();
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
    if (m_placementPending)
        m_rescaleOnResize = false; // the design's base size is taken once the window is placed
    else
        finishPlacement();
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
    // The window is no larger than the desktop: of a larger design it shows
    // the top left part, and only what it shows takes memory.
    if (!desktop.isEmpty())
        setMaximumSize(desktop.size());
    m_placement.start(QRect(keepOnDesktop(left, top, desktop), QSize(width, height)), widthStored, heightStored,
                      size());
    m_closingBounds.reset();
    // Width and height are the outer size; the frame's share is taken off
    // as far as it is known now (once the window is on the screen, exactly).
    setGeometry(m_placement.placedClient(windowFrame()));
    setWindowState(windowStateFromNumber(state));
}

QMargins TForm1::windowFrame() const {
    // The window's own margins: the form's frame geometry may still hold
    // those of another state.
    if (const QWindow* window = windowHandle())
        return window->frameMargins();
    const QRect outer = frameGeometry();
    const QRect client = geometry();
    return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
            outer.bottom() - client.bottom()};
}

QRect TForm1::outerBounds() const {
    return geometry().marginsAdded(windowFrame());
}

void TForm1::windowExposed(QObject* watched) {
    auto* window = qobject_cast<QWindow*>(watched);
    if (m_placementPending && window && window->isExposed())
        finishPlacement();
}

void TForm1::finishPlacement() {
    m_placementPending = false;
    if (QWindow* window = windowHandle())
        window->removeEventFilter(this);
    // A maximised or minimised window stands where the window manager puts
    // it; its normal bounds stay the stored ones.
    m_normalPlacementPending = !isNormalState(windowState());
    if (!m_normalPlacementPending) {
        placeAtStoredBounds();
        // A first start stores the outer size the window shows with.
        const QString key = QString::fromLatin1(DesignerSettingsKey);
        const QSize outer = outerBounds().size();
        std::vector<platform::Registry::ValueWrite> missing;
        if (!m_placement.widthStored())
            missing.push_back({key, QStringLiteral("Window Width"), outer.width()});
        if (!m_placement.heightStored())
            missing.push_back({key, QStringLiteral("Window Height"), outer.height()});
        if (!missing.empty() && RegTools)
            RegTools->WriteValues(missing);
    }
    startRescaling();
}

namespace {
// How long after a placement a new frame places the window again, and how
// often the frame is looked at meanwhile.
constexpr int FrameWatchMs = 2000;
constexpr int FrameWatchStepMs = 50;
} // namespace

void TForm1::placeAtStoredBounds() {
    m_placedFrame = windowFrame();
    const QRect client = m_placement.placedClient(m_placedFrame);
    if (client != geometry())
        setGeometry(client);
    m_placement.followNormal(outerBounds());
    // The frame may not be the one of the window's state yet: it is looked
    // at again for a while, as no event tells of its change.
    if (!m_frameWatch) {
        m_frameWatch = new QTimer(this);
        m_frameWatch->setInterval(FrameWatchStepMs);
        connect(m_frameWatch, &QTimer::timeout, this, [this] { placeAgainForANewFrame(); });
    }
    if (!m_frameWatch->isActive()) {
        m_frameWatchEnd = QDeadlineTimer(FrameWatchMs);
        m_frameWatch->start();
    }
}

void TForm1::placeAgainForANewFrame() {
    if (m_frameWatchEnd.hasExpired() || !isNormalState(windowState())) {
        m_frameWatch->stop();
        return;
    }
    if (windowFrame() != m_placedFrame)
        placeAtStoredBounds();
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_normalPlacementPending || m_placementPending ||
        !isNormalState(windowState()))
        return;
    // The first time the window shows normal; the frame is the normal one now.
    m_normalPlacementPending = false;
    placeAtStoredBounds();
}

void TForm1::showAtDesignSize() {
    // As a design opened in a maximised window: the canvas keeps the size
    // the design gives it. A resize has already taken the maximised state
    // off the form, not off its window, which would still map maximised.
    const Qt::WindowStates state = windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen);
    setWindowState(state);
    if (QWindow* window = windowHandle())
        window->setWindowStates(state & ~Qt::WindowActive);
}

void TForm1::createModel() {
    Evaluation = std::make_unique<display::TEvaluation>(m_canvas, this, PreValuesKey);
    Evaluation->setPassesOverWindowLinesOfFiles(true);
    // The canvas keeps the design's size, also one larger than this desktop.
    Evaluation->setFormBoundedByDesktop(false);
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
