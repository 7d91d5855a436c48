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

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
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
    placeWindow();
    QWindow* window = windowHandle();
    m_rescaleAfterExpose = window && !window->isExposed() && windowState() != Qt::WindowNoState;
    if (m_rescaleAfterExpose)
        window->installEventFilter(this);
    if (!Evaluation)
        createModel();
    openCommandLineDesign();
    startRescaling();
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
    settings.WriteMissing();
    // Width and height are the outer size; the frame's own share stays.
    const QSize frame = outer.size() - size();
    resize(qMax(1, width - frame.width()), qMax(1, height - frame.height()));
    move(keepOnDesktop(left, top, desktopRect()));
    setWindowState(windowStateFromNumber(state));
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

void TForm1::openCommandLineDesign() {
    if (Arguments.isEmpty())
        return;
    QDir::setCurrent(WorkDir);
    const QString path = commandLineDesignPath(Arguments.first(), WorkDir);
    if (!QFileInfo(path).isFile())
        return; // a missing file is passed over without a word
    OpenDesignDlg.FileName = path;
    OpenDesignFile(path);
}

} // namespace vistrel::designer
