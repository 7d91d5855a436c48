// "Video" and "Webpage": the windowed display objects.
#include "display/command_words.h"
#include "display/evaluation.h"
#include "display/web_view_loader.h"
#include "display/video_playback.h"

#include <QMediaPlayer>
#include <QVideoSink>

#include <stdexcept>

namespace vistrel::display {

namespace {

// A remote source, an empty source or a local file deleted since it was opened all count as no
// file here, so "Video Visible 1" answers FileNotFound for them.
bool hasVideoFile(const QMediaPlayer* player) {
    const QUrl source = player->source();
    return source.isLocalFile() && fileExists(source.toLocalFile());
}

} // namespace

// Asking for the player first makes it on the first "Video" command of any kind. A missing player
// or panel throws instead of returning a code. The property is word 2 and the value word 3, but
// "File" takes the whole rest of the line.
int TEvaluation::evaluateVideo(QStringView line, QStringView property) {
    QMediaPlayer* player = mediaPlayer();
    TVideoPanel* panel = VideoPanel;
    if (!player || !panel)
        throw std::logic_error("The video player no longer exists");
    const QStringView value = commandWord(line, 3);

    if (property == u"X") {
        panel->move(clampPosition(integerValue(value)), panel->y());
    } else if (property == u"Y") {
        panel->move(panel->x(), clampPosition(integerValue(value)));
    } else if (property == u"Height") {
        // An explicit size ends the automatic size and drops a stretch still waiting for a
        // picture, so a picture that comes later cannot overwrite the size just set.
        m_videoAutoSize = false;
        m_videoStretchPending = false;
        panel->resize(panel->width(), clampSize(integerValue(value)));
    } else if (property == u"Width") {
        m_videoAutoSize = false;
        m_videoStretchPending = false;
        panel->resize(clampSize(integerValue(value)), panel->height());
    } else if (property == u"Stretch") {
        m_videoStretchPending = false;
        if (switchValue(value)) {
            m_videoAutoSize = false;
            // The player shows the picture at its own size from the panel's
            // top left corner: the panel takes that size. The player tells it
            // with the file's first picture, which a file just opened has not
            // sent yet: then the panel takes it when the picture comes.
            const QSize size = panel->videoSink()->videoSize();
            // The sink's size counts only after a picture of the file opened last has arrived;
            // before that it may still be the previous file's size.
            if (m_videoPictureOfFile && size.isValid() && !size.isEmpty())
                panel->resize(clampSize(size.width()), clampSize(size.height()));
            else
                m_videoStretchPending = true;
        } else {
            // "Video Stretch 0" only turns the automatic size back on; the panel keeps the size it
            // has now.
            m_videoAutoSize = true;
        }
    } else if (property == u"File") {
        // The path is everything after "File", so it may hold spaces; it is resolved before the
        // existence check.
        const QString path = resolveCommandPath(restOfLine(line, u"File").toString());
        if (!fileExists(path))
            return FileNotFound;
        // Both flags are cleared before the source changes, so neither a picture nor a stretch
        // request of the previous file is applied to the new one.
        m_videoStretchPending = false;
        m_videoPictureOfFile = false;
        try {
            m_videoPlayback->setSource(QUrl::fromLocalFile(path));
        } catch (...) {
            return FileNotFound;
        }
        // What the player found at once (an error of the file before stays
        // with the player and says nothing about this one).
        if (m_videoPlayback->unplayable())
            return FileNotFound;
    } else if (property == u"Visible") {
        if (switchValue(value)) {
            if (!hasVideoFile(player))
                return FileNotFound;
            panel->show();
            panel->raise();
            m_videoPlayback->play();
            // m_videoNotify is set when playback starts from "Visible 1". "Visible 0" and "Stop"
            // clear it before stop() is called.
            m_videoNotify = true;
        } else {
            // Only a playing video is stopped; a paused one is hidden without a stop.
            if (m_videoPlayback->playing()) {
                m_videoNotify = false;
                m_videoPlayback->stop();
            }
            panel->hide();
        }
    } else if (property == u"Pause") {
        m_videoPlayback->pause();
    } else if (property == u"Play") {
        // "Play" and "Stop" without an open file throw, while "Pause" goes straight to the
        // playback.
        if (player->source().isEmpty())
            throw std::runtime_error("No video file is open");
        m_videoPlayback->play();
    } else if (property == u"Stop") {
        m_videoNotify = false;
        if (player->source().isEmpty())
            throw std::runtime_error("No video file is open");
        m_videoPlayback->stop();
    } else {
        return WrongVideoCommand;
    }
    return ResultOk;
}

// Returns the view already made, or nullptr while the browser is not allowed or the form is gone.
// Otherwise it makes the view once, hidden, and applies the stored bounds and address, so
// "Webpage" commands given earlier take effect now. When the view cannot be made, m_webBrowser
// stays empty and the next call tries again.
QWidget* TEvaluation::webBrowser() {
    if (m_webBrowser || !m_webAllowed || !DisplayForm)
        return m_webBrowser;
    QWidget* view = createWebView(DisplayForm);
    if (!view)
        return nullptr;
    view->setObjectName(QStringLiteral("WebBrowser"));
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->hide();
    m_webBrowser = view;
    applyWebState();
    if (!m_web.address.isEmpty())
        view->setProperty("url", m_web.address);
    return view;
}

void TEvaluation::applyWebState() {
    if (!m_webBrowser || !DisplayForm)
        return;
    // Filling wins over the stored bounds: while fill is set, the form's rectangle is used.
    m_webBrowser->setGeometry(m_web.fill ? DisplayForm->rect() : m_web.bounds);
}

void TEvaluation::followFormSize() {
    if (!m_web.fill || !DisplayForm)
        return;
    // Bounds follow the form only while filling, so a later X, Y, Width or Height starts from the
    // size the page really has.
    m_web.bounds = DisplayForm->rect();
    applyWebState();
}

int TEvaluation::evaluateWebpage(QStringView line, QStringView property) {
    const QStringView value = commandWord(line, 3);
    // Leaving fill mode first copies the form's rectangle. For example, "Webpage X 10" on a page
    // that fills a 800×600 form gives bounds (10, 0, 800, 600): moveLeft keeps the width, and
    // setWidth or setHeight keeps the corner.
    auto setBound = [&](auto change) {
        if (m_web.fill && DisplayForm)
            m_web.bounds = DisplayForm->rect(); // it keeps where it was
        m_web.fill = false;
        change(m_web.bounds);
        applyWebState();
    };

    if (property == u"X") {
        setBound([&](QRect& r) { r.moveLeft(clampPosition(integerValue(value))); });
    } else if (property == u"Y") {
        setBound([&](QRect& r) { r.moveTop(clampPosition(integerValue(value))); });
    } else if (property == u"Height") {
        setBound([&](QRect& r) { r.setHeight(clampSize(integerValue(value))); });
    } else if (property == u"Width") {
        setBound([&](QRect& r) { r.setWidth(clampSize(integerValue(value))); });
    } else if (property == u"File") {
        const QString text = restOfLine(line, u"File").toString();
        // fromUserInput also accepts a bare host or path. An invalid or empty result throws
        // instead of returning a result code.
        const QUrl address = QUrl::fromUserInput(text);
        if (!address.isValid() || address.isEmpty())
            throw std::runtime_error("The web browser cannot open the address \"" + text.toStdString() + "\"");
        // The address is kept without a browser too, so a browser made later opens it.
        m_web.address = address;
        if (QWidget* view = webBrowser())
            view->setProperty("url", address);
    } else if (property == u"Stretch") {
        // "Stretch 0" only clears fill, and the bounds stay as last computed. "Stretch 1" takes
        // the form's size at once.
        m_web.fill = switchValue(value);
        if (m_web.fill)
            followFormSize();
    } else if (property == u"Visible") {
        // The visibility is stored even when no browser can be made.
        m_web.visible = switchValue(value);
        if (m_web.visible) {
            if (QWidget* view = webBrowser()) {
                view->show();
                view->raise();
            }
        } else if (m_webBrowser) {
            m_webBrowser->hide();
        }
    } else {
        return WrongWebpageCommand;
    }
    return ResultOk;
}

} // namespace vistrel::display
