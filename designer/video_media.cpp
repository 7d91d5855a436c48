#include "designer/video_media.h"

#include "display/evaluation.h"

#include <QEventLoop>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoSink>
#include <exception>
#include <functional>

namespace vistrel::designer {

namespace {

VideoMedia::Factory& installedFactory() {
    static VideoMedia::Factory factory;
    return factory;
}

// The file opened last has loaded.
bool loaded(const QMediaPlayer& player) {
    switch (player.mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
        return true;
    default:
        return false;
    }
}

// Runs the events (no user input) until done() holds after a report of the
// player, or ms have passed.
void waitFor(QMediaPlayer& player, const std::function<bool()>& done, int ms) {
    if (done())
        return;
    QEventLoop wait;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
    const auto quitWhenDone = [&] {
        if (done())
            wait.quit();
    };
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &wait, quitWhenDone);
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &wait, quitWhenDone);
    timeout.start(ms);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

// How long a file the player called invalid may still load: a late report
// of the file before (the player reports a failure more than once) makes it
// call the next file invalid for a moment.
constexpr int LateReportWaitMs = 1000;

// The display model's own player, driven by its "Video" commands.
class ModelVideoMedia : public VideoMedia {
public:
    explicit ModelVideoMedia(display::TEvaluation& model) : m_model(model) {}

    QString open(const QString& path) override {
        int result = 0;
        try {
            result = m_model.EvaluateCommand(QStringLiteral("Video File ") + path);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        QMediaPlayer* player = m_model.MediaPlayer;
        if (result != 0 || !player)
            return QStringLiteral("Cannot open the video file \"%1\"").arg(path);
        // The model's playback knows the errors of this file (the player's
        // own error() may still be that of a file before).
        const auto failed = [this] { return !m_model.videoError().isEmpty(); };
        waitFor(*player, [&] { return loaded(*player) || failed(); }, VideoOpenWaitMs);
        if (failed())
            waitFor(*player, [&] { return loaded(*player); }, LateReportWaitMs);
        if (loaded(*player))
            return QString();
        if (failed())
            return m_model.videoError();
        return QStringLiteral("The video did not open within %1 seconds").arg(VideoOpenWaitMs / 1000);
    }

    QSize displaySize() override {
        const QMediaPlayer* player = m_model.MediaPlayer;
        if (!player)
            return QSize();
        const QSize size = player->metaData().value(QMediaMetaData::Resolution).toSize();
        if (size.isValid() && !size.isEmpty())
            return size;
        QVideoSink* sink = m_model.VideoPanel ? m_model.VideoPanel->videoSink() : nullptr;
        if (!sink)
            return QSize();
        auto known = [sink] { return sink->videoSize().isValid() && !sink->videoSize().isEmpty(); };
        if (!known() && player->hasVideo() && player->playbackState() == QMediaPlayer::PlayingState) {
            // The size is known with the first picture.
            QEventLoop wait;
            QTimer timeout;
            timeout.setSingleShot(true);
            QObject::connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
            QObject::connect(sink, &QVideoSink::videoFrameChanged, &wait, [&] {
                if (known())
                    wait.quit();
            });
            QObject::connect(player, &QMediaPlayer::errorOccurred, &wait, &QEventLoop::quit);
            timeout.start(VideoOpenWaitMs);
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
        return known() ? sink->videoSize() : QSize();
    }

    void play() override {
        try {
            m_model.EvaluateCommand(QStringLiteral("Video Visible 1"));
        } catch (const std::exception&) {
            // the error was reported when the file was opened
        }
    }

private:
    display::TEvaluation& m_model;
};

} // namespace

std::unique_ptr<VideoMedia> VideoMedia::create(display::TEvaluation& model) {
    if (const Factory& factory = installedFactory())
        return factory(model);
    return std::make_unique<ModelVideoMedia>(model);
}

VideoMedia::Factory VideoMedia::setFactory(Factory factory) {
    return std::exchange(installedFactory(), std::move(factory));
}

} // namespace vistrel::designer
