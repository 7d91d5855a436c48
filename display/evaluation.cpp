/*
 * Builds every display object on the form when constructed. EvaluateCommand then sends each
 * command line, by its first word, to one evaluator per object kind, which returns a result code
 * or throws. A watcher on the form's events runs ClientDeactivate and keeps a filling web page at
 * the form's size. The player and the web browser are made on first use. ClearDisplay resets the
 * objects to the presets, and a LineRun caches those presets and tracks changed objects so that
 * repeated clears stay cheap. The destructor frees what the model made, in a fixed order.
 */
#include "display/evaluation.h"

#include "display/command_words.h"
#include "display/design_runner.h"
#include "display/picture_budget.h"
#include "display/presets.h"
#include "display/video_playback.h"
#include "common/regtools.h"
#include "platform/application.h"

#include <QCheckBox>
#include <QEvent>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <stdexcept>

namespace vistrel::display {

// Watches the display form: its deactivation runs ClientDeactivate (after the
// activation change is complete), its resizing keeps a filling web page in
// step. It is the model's own object, so once the model is gone nothing
// calls it any more, queued calls included.
class TEvaluation::FormWatcher : public QObject {
public:
    explicit FormWatcher(TEvaluation* model) : m_model(model) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
            // Several deactivations that arrive before the queued call runs collapse into one
            // call.
            if (!m_pending) {
                m_pending = true;
                QTimer::singleShot(0, this, [this] {
                    m_pending = false;
                    m_model->ClientDeactivate();
                });
            }
            break;
        case QEvent::Resize:
            m_model->followFormSize();
            break;
        default:
            break;
        }
        // The event is never consumed, so the form still handles it as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    TEvaluation* m_model;
    bool m_pending = false;
};

TEvaluation::TEvaluation(TDisplaySurface* surface, QWidget* controlForm, const QString& presetKey)
    : RegTools(nullptr), DisplayForm(surface), ControlForm(controlForm), m_presetKey(presetKey) {
    if (!surface)
        throw std::invalid_argument("TEvaluation needs a display form");

    // The model's own box: never parented, never seen.
    m_ownAlwaysOnTopCB = std::make_unique<QCheckBox>();
    m_ownAlwaysOnTopCB->setChecked(false);
    // By default AlwaysOnTopCB points to the model's own unchecked box, so ClientDeactivate does
    // nothing until the box is checked or a program puts in its own.
    AlwaysOnTopCB = m_ownAlwaysOnTopCB.get();

    m_formWatcher = std::make_unique<FormWatcher>(this);
    surface->installEventFilter(m_formWatcher.get());

    RegTools = new TRegTools;
    m_designRunner =
        std::make_unique<DesignRunner>(
            [this](const QString& line) {
                // With pass-over on, a window line counts as done without being run; every other
                // design line goes through EvaluateCommand.
                return m_passOverWindowLines && namesProgramWindow(line) ? ResultOk : EvaluateCommand(line);
            },
            MaxDesignNesting);

    // QPointer entries let the destructor skip objects the form has freed already.
    m_created.reserve(LabelCount + ShapeCount + ImageCount);
    for (int n = 0; n < LabelCount; ++n) {
        auto* label = new TSLabel(surface, QStringLiteral("Label%1").arg(n));
        label->setHint(label->name());
        label->setShowHint(false);
        Labels[n] = label;
        m_created.emplace_back(label);
    }
    for (int n = 0; n < ShapeCount; ++n) {
        auto* shape = new TShape(surface, QStringLiteral("Shape%1").arg(n));
        shape->setHint(shape->name());
        shape->setShowHint(false);
        Shapes[n] = shape;
        m_created.emplace_back(shape);
    }
    // All images share one picture budget rather than one budget each.
    auto pictureBudget = std::make_shared<PictureBudget>(PictureMemoryBudget);
    for (int n = 0; n < ImageCount; ++n) {
        auto* image = new TSImage(surface, QStringLiteral("Image%1").arg(n));
        image->setPictureBudget(pictureBudget);
        image->setHint(image->name());
        image->setShowHint(false);
        Images[n] = image;
        m_created.emplace_back(image);
    }

    // The web bounds start as the form's rectangle, to match fill being on.
    m_web.bounds = surface->rect();

    VideoPanel = new TVideoPanel(surface);
    VideoPanel->setObjectName(QStringLiteral("VideoPanel"));
    VideoPanel->hide();
    m_panel = VideoPanel;

    // Clearing comes last, because it touches every label, shape, image and the panel.
    ClearDisplay();
}

QMediaPlayer* TEvaluation::mediaPlayer() {
    // The player is made only while the panel and the form exist. Once they are gone, m_player
    // stays null and the function returns nullptr.
    if (!m_player && m_panel && DisplayForm) {
        MediaPlayer = new QMediaPlayer(DisplayForm);
        MediaPlayer->setObjectName(QStringLiteral("MediaPlayer"));
        m_player = MediaPlayer;
        MediaPlayer->setVideoSink(m_panel->videoSink());
        m_videoPlayback = std::make_unique<VideoPlayback>(MediaPlayer);
        // A picture of the open file tells its size: a stretch asked for
        // before it came takes it now.
        QObject::connect(m_panel->videoSink(), &QVideoSink::videoFrameChanged, m_videoPlayback.get(),
                         [this](const QVideoFrame& frame) {
                             // A picture still on its way while the next file
                             // loads is the last file's.
                             if (!frame.isValid() || !m_player ||
                                 m_player->mediaStatus() == QMediaPlayer::LoadingMedia)
                                 return;
                             m_videoPictureOfFile = true;
                             if (m_videoStretchPending && m_panel) {
                                 m_videoStretchPending = false;
                                 m_panel->resize(clampSize(frame.width()), clampSize(frame.height()));
                             }
                         });
    }
    return m_player;
}

QString TEvaluation::videoError() const {
    return m_videoPlayback ? m_videoPlayback->errorText() : QString();
}

TEvaluation::~TEvaluation() {
    // First stop listening to the form, so nothing reaches the model while
    // (or after) it is taken down.
    if (DisplayForm)
        DisplayForm->removeEventFilter(m_formWatcher.get());
    m_formWatcher.reset();

    // Labels, shapes and images, then the web page, the player and the panel.
    // What the form has freed already is skipped (its guard is null).
    for (auto& object : m_created)
        delete object.data();
    delete m_webBrowser.data();
    if (m_player) {
        // The player lets go of the panel's sink before it is freed, and the panel is freed after
        // it.
        m_player->setVideoOutput(nullptr);
        delete m_player.data();
    }
    delete m_panel.data();

    // The public raw pointers are nulled so that nothing keeps addresses of freed objects.
    Labels.fill(nullptr);
    Shapes.fill(nullptr);
    Images.fill(nullptr);
    MediaPlayer = nullptr;
    VideoPanel = nullptr;
    m_ownAlwaysOnTopCB.reset(); // a program's own box stays the program's
    DisplayForm.clear();
    ControlForm.clear();
    // RegTools is freed last, after every object.
    delete RegTools;
}

QString TEvaluation::GetWord(const QString& line, int n) {
    return display::GetWord(line, n);
}

QString TEvaluation::GetResultText(int code) {
    return display::GetResultText(code);
}

TEvaluation::LineRun::LineRun(TEvaluation& model) : m_model(model) {
    // depth counts nested runs. Only the end of the outermost run (depth back to 0) forgets the
    // cached presets and the cleared flag, so nested runs share them.
    ++m_model.m_run.depth;
}

TEvaluation::LineRun::~LineRun() {
    if (--m_model.m_run.depth == 0) {
        m_model.m_run.cleared = false;
        m_model.m_run.presets.reset();
    }
}

void TEvaluation::ClearDisplay() {
    TDisplaySurface* form = DisplayForm;
    if (!form)
        return;
    // The presets are read once for the whole clear, and once for a line run.
    const Presets p = m_run.presets ? *m_run.presets : m_presetReader.read(*RegTools, m_presetKey, TFontSpec());
    // The presets are cached only inside a run; outside one, every clear reads them anew.
    if (m_run.depth > 0)
        m_run.presets = p;

    form->setColor(p.clientColor);
    form->setTransparentColor(p.clientTransparentColor);
    form->setTransparentColorOn(p.clientTransparent);

    // Within a line run after its first clear, only what its lines changed.
    const bool onlyChanged = m_run.depth > 0 && m_run.cleared;
    for (int n = 0; n < LabelCount; ++n) {
        if (onlyChanged && !m_run.labels[size_t(n)])
            continue;
        TSLabel* label = Labels[n];
        label->setCaption(QStringLiteral("Label%1").arg(n));
        label->setVisible(false);
        label->setAutoSize(p.labelAutoSize);
        label->setAlignment(TAlignment::Left);
        // The n-th object is put at (4n, 4n); for example, Label 10 goes to (40, 40).
        label->setLeft(4 * n);
        label->setTop(4 * n);
        label->setFont(p.labelFont);
        label->setTransparent(p.labelTransparent);
    }
    for (int n = 0; n < ShapeCount; ++n) {
        if (onlyChanged && !m_run.shapes[size_t(n)])
            continue;
        Shapes[n]->setVisible(false);
        Shapes[n]->setLeft(4 * n);
        Shapes[n]->setTop(4 * n);
    }
    for (int n = 0; n < ImageCount; ++n) {
        if (onlyChanged && !m_run.images[size_t(n)])
            continue;
        TSImage* image = Images[n];
        image->setVisible(false);
        image->setLeft(4 * n);
        image->setTop(4 * n);
        image->setAutoSize(p.imageAutoSize);
        image->setStretch(p.imageStretch);
        image->setTransparent(p.imageTransparent);
        image->SetReloadTime(0);
    }

    // The change sets are emptied after each clear in a run, so the next clear sees only what
    // changed after this one.
    if (m_run.depth > 0) {
        m_run.cleared = true;
        m_run.labels.reset();
        m_run.shapes.reset();
        m_run.images.reset();
    }

    m_web.visible = false;
    if (m_webBrowser)
        m_webBrowser->hide();

    m_videoNotify = true;
    if (VideoPanel)
        VideoPanel->hide();

    form->repaintAll();
}

void TEvaluation::DrawLine(int x1, int y1, int x2, int y2) {
    if (DisplayForm)
        DisplayForm->drawLine(x1, y1, x2, y2);
}

void TEvaluation::ClientDeactivate() {
    if (!DisplayForm || !AlwaysOnTopCB || !AlwaysOnTopCB->isChecked())
        return;
    QWidget* window = DisplayForm->window();
    // Only the minimised and maximised bits are cleared; other state bits, such as full screen,
    // stay.
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // Back in front, but not activated: the form that took the focus (the
    // control panel the operator clicked) keeps it.
    platform::raiseWindow(window);
}

int TEvaluation::EvaluateCommand(const QString& text) {
    if (!DisplayForm)
        throw std::logic_error("The display form no longer exists");
    const QStringView line(text);
    const QStringView object = commandWord(line, 1);

    if (object == u"Client")
        return evaluateClient(line, commandWord(line, 2));
    if (object == u"Label") {
        const qint32 index = integerValue(commandWord(line, 2));
        if (index < 0 || index >= LabelCount)
            return WrongLabelParameter;
        // The bit is set before the evaluator runs, even when it then returns an error, so a later
        // clear in the run still resets that label.
        m_run.labels.set(size_t(index));
        return evaluateLabel(line, Labels[index], commandWord(line, 3));
    }
    if (object == u"Shape") {
        const qint32 index = integerValue(commandWord(line, 2));
        if (index < 0 || index >= ShapeCount)
            return WrongShapeParameter;
        m_run.shapes.set(size_t(index));
        return evaluateShape(line, Shapes[index], commandWord(line, 3));
    }
    if (object == u"Image") {
        const qint32 index = integerValue(commandWord(line, 2));
        if (index < 0 || index >= ImageCount)
            return WrongImageParameter;
        m_run.images.set(size_t(index));
        return evaluateImage(line, Images[index], commandWord(line, 3));
    }
    if (object == u"Video")
        return evaluateVideo(line, commandWord(line, 2));
    if (object == u"Webpage")
        return evaluateWebpage(line, commandWord(line, 2));
    if (object == u"Application")
        return evaluateApplication(line, commandWord(line, 2));
    // For "Line" the property is word 3; word 2 is not read here.
    if (object == u"Line")
        return evaluateLine(line, commandWord(line, 3));
    return UnknownObject;
}

} // namespace vistrel::display
