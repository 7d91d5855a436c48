#pragma once
// TEvaluation: the display model of one display form (150 labels, 100
// shapes, 25 images, one video, one web page) and the interpreter of the
// display command language.

#include "display/display_surface.h"
#include "display/presets.h"
#include "display/shape.h"
#include "display/simage.h"
#include "display/slabel.h"
#include "display/video_panel.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QMediaPlayer;

class QWidget;
class TRegTools;

namespace vistrel::display {

class DesignRunner;
class VideoPlayback;

constexpr int LabelCount = 150;
constexpr int ShapeCount = 100;
constexpr int ImageCount = 25;
// How deep "Client File" may nest design files (a design that runs itself).
constexpr int MaxDesignNesting = 16;

class TEvaluation {
public:
    // surface: parents every display object ("Client" commands change it and
    // its window); controlForm: the form that "Application" commands show,
    // hide and minimise; presetKey: the program's PreValues key.
    TEvaluation(TDisplaySurface* surface, QWidget* controlForm, const QString& presetKey);
    ~TEvaluation();
    TEvaluation(const TEvaluation&) = delete;
    TEvaluation& operator=(const TEvaluation&) = delete;

    // Executes one command line and returns its result code (0..17). Errors
    // raised while a property is set (other than file loads) pass to the caller.
    int EvaluateCommand(const QString& line);
    static QString GetWord(const QString& line, int n);
    static QString GetResultText(int code);

    // With true the design files that "Client File" runs have their window
    // lines (see namesProgramWindow) passed over: the design editor draws on
    // its own main window, which such a line would hide or close.
    void setPassesOverWindowLinesOfFiles(bool on) { m_passOverWindowLines = on; }

    void ClearDisplay();
    // Lines run in one go, with nothing but their own commands changing the
    // display in between: a design file, the editor's reading of one. While
    // one lives, "Client Clear" reads the presets at its first clear only,
    // and a later clear resets only the labels, shapes and images that the
    // lines changed since the clear before (the others are still as that
    // clear left them), so that a design of many clears runs in linear time.
    // Runs may nest.
    class LineRun {
    public:
        explicit LineRun(TEvaluation& model);
        ~LineRun();
        LineRun(const LineRun&) = delete;
        LineRun& operator=(const LineRun&) = delete;

    private:
        TEvaluation& m_model;
    };
    void DrawLine(int x1, int y1, int x2, int y2);
    // The display form's deactivation: with AlwaysOnTopCB checked the form
    // goes back to its normal window state and to the front.
    void ClientDeactivate();
    void MediaPlayerNotify() {}
    // The player, made on first use on the video panel's sink; nullptr once
    // the model's objects are gone.
    QMediaPlayer* mediaPlayer();

    // The web page, created on first use (hidden, filling the display form).
    // nullptr while the web browser is not allowed (see below).
    QWidget* webBrowser();
    bool hasWebBrowser() const { return !m_webBrowser.isNull(); }

    // With false the model never creates the web browser: "Webpage" commands
    // then only keep their values (bounds, address, visibility). For tools
    // and tests that must not start the web engine. Default true.
    void setWebBrowserAllowed(bool allowed) { m_webAllowed = allowed; }

    // With true (the default) "Client Width" and "Client Height" make the
    // form at most as large as the desktop: a display larger than all screens
    // shows nothing more. The design editor turns it off, because its form
    // is the design's canvas and must keep the design's size.
    void setFormBoundedByDesktop(bool on) { m_formBoundedByDesktop = on; }

    // "Client Width" and "Client Height" ask the sizer first, with the width
    // or the height the line gives the display form: when it returns true it
    // has sized the form itself, and the window is left as it is. The design
    // editor sizes its canvas alone so in a maximised window.
    using FormSizer = std::function<bool(std::optional<int> width, std::optional<int> height)>;
    void setFormSizer(FormSizer sizer) { m_formSizer = std::move(sizer); }

    // What the "Webpage" commands have set, also without a browser.
    struct WebState {
        QRect bounds;     // kept in step with the form while filling it
        bool fill = true; // fills the display form
        QUrl address;
        bool visible = false;
    };
    const WebState& webState() const { return m_web; }

    // The display form's hint ("FileName: " and the path of the last design
    // run) and whether the form shows it ("Application Hint").
    QString formHint() const { return m_formHint; }
    bool formShowHint() const { return m_formShowHint; }
    void setFormShowHint(bool on);

    // The player's error text for the video file opened last (empty while
    // it reported none).
    QString videoError() const;

    // Video panel's automatic size ("Video Stretch" off) and notification.
    bool videoAutoSize() const { return m_videoAutoSize; }
    bool videoNotify() const { return m_videoNotify; }

    TRegTools* RegTools;
    QPointer<TDisplaySurface> DisplayForm;
    QPointer<QWidget> ControlForm;
    std::array<TSLabel*, LabelCount> Labels{};
    std::array<TShape*, ShapeCount> Shapes{};
    std::array<TSImage*, ImageCount> Images{};
    // The player: made by the first "Video" command (or mediaPlayer()), as
    // making one starts the media framework, which a design without a video
    // never needs. Null before.
    QMediaPlayer* MediaPlayer = nullptr;
    TVideoPanel* VideoPanel = nullptr;
    // The box that decides whether the display form comes back to the front
    // when it loses the focus; a program may put its own box here (the model
    // never frees a box it did not create).
    QPointer<QCheckBox> AlwaysOnTopCB;

private:
    int evaluateClient(QStringView line, QStringView property);
    int evaluateLabel(QStringView line, TSLabel* label, QStringView property);
    int evaluateShape(QStringView line, TShape* shape, QStringView property);
    int evaluateImage(QStringView line, TSImage* image, QStringView property);
    int evaluateVideo(QStringView line, QStringView property);
    int evaluateWebpage(QStringView line, QStringView property);
    int evaluateApplication(QStringView line, QStringView property);
    int evaluateLine(QStringView line, QStringView property);

    int runDesignFile(QStringView line);
    void setFormHint(const QString& hint);
    void applyFormHint();
    void applyWebState();
    void followFormSize();

    class FormWatcher;
    friend class FormWatcher;

    QPointer<QWidget> m_webBrowser;
    std::unique_ptr<QCheckBox> m_ownAlwaysOnTopCB;
    std::unique_ptr<QObject> m_formWatcher;
    std::unique_ptr<DesignRunner> m_designRunner;
    std::unique_ptr<VideoPlayback> m_videoPlayback;
    // The labels, shapes and images the model created, to be freed by it
    // unless the form has taken them down already.
    std::vector<QPointer<QObject>> m_created;
    QPointer<QMediaPlayer> m_player;
    QPointer<TVideoPanel> m_panel;
    QString m_presetKey;
    PresetReader m_presetReader;
    // The line runs in progress, the presets their first clear read, and
    // what their lines changed since their last clear (nothing known before
    // the first clear of a run).
    struct RunChanges {
        int depth = 0;
        std::optional<Presets> presets;
        bool cleared = false;
        std::bitset<LabelCount> labels;
        std::bitset<ShapeCount> shapes;
        std::bitset<ImageCount> images;
    } m_run;
    WebState m_web;
    bool m_webAllowed = true;
    bool m_formBoundedByDesktop = true;
    FormSizer m_formSizer;
    QString m_formHint;
    bool m_formShowHint = false;
    bool m_videoAutoSize = true;
    bool m_videoNotify = true;
    // The panel shows a picture of the file opened last (its size is that
    // file's), and "Video Stretch 1" waits for one.
    bool m_videoPictureOfFile = false;
    bool m_videoStretchPending = false;
    bool m_passOverWindowLines = false;
};

} // namespace vistrel::display
