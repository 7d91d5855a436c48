#pragma once
// TEvaluation: the display model of one display form (150 labels, 100
// shapes, 25 images, one video, one web page) and the interpreter of the
// display command language.

#include "display/display_surface.h"
#include "display/shape.h"
#include "display/simage.h"
#include "display/slabel.h"

#include <QPointer>
#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QMediaPlayer;
class QVideoWidget;
class QWebEngineView;
class QWidget;
class TRegTools;

namespace vistrel::display {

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

    int EvaluateCommand(const QString& line);
    static QString GetWord(const QString& line, int n);
    static QString GetResultText(int code);

    void ClearDisplay();
    void DrawLine(int x1, int y1, int x2, int y2);
    void ClientDeactivate();
    void MediaPlayerNotify() {}

    // The web page, created on first use.
    QWebEngineView* webBrowser();
    bool hasWebBrowser() const { return m_webBrowser != nullptr; }

    TRegTools* RegTools;
    QPointer<TDisplaySurface> DisplayForm;
    QPointer<QWidget> ControlForm;
    std::array<TSLabel*, LabelCount> Labels{};
    std::array<TShape*, ShapeCount> Shapes{};
    std::array<TSImage*, ImageCount> Images{};
    QMediaPlayer* MediaPlayer = nullptr;
    QVideoWidget* VideoPanel = nullptr;
    // The box that decides whether the display form comes back to the front
    // when it loses the focus; a program may put its own box here.
    QPointer<QCheckBox> AlwaysOnTopCB;

private:
    QPointer<QWebEngineView> m_webBrowser;
    std::unique_ptr<QCheckBox> m_ownAlwaysOnTopCB;
    QString m_presetKey;
    int m_nesting = 0;
};

} // namespace vistrel::display
