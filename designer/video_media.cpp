#include "designer/video_media.h"

#include "display/evaluation.h"

#include <QEventLoop>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoSink>
#include <exception>

namespace vistrel::designer {

namespace {

VideoMedia::Factory& installedFactory() {
    static VideoMedia::Factory factory;
    return factory;
}

bool settled(const QMediaPlayer& player) {
    if (player.error() != QMediaPlayer::NoError)
        return true;
    switch (player.mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
    case QMediaPlayer::InvalidMedia:
        return true;
    default:
        return false;
    }
}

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
        if (!settled(*player)) {
            QEventLoop wait;
            QTimer timeout;
            timeout.setSingleShot(true);
            QObject::connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
            QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &wait, [&] {
                if (settled(*player))
                    wait.quit();
            });
            QObject::connect(player, &QMediaPlayer::errorOccurred, &wait, &QEventLoop::quit);
            timeout.start(VideoOpenWaitMs);
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (player->error() != QMediaPlayer::NoError)
            return player->errorString().isEmpty() ? QStringLiteral("The video cannot be played")
                                                   : player->errorString();
        if (player->mediaStatus() == QMediaPlayer::InvalidMedia)
            return QStringLiteral("The file is not a video that can be played");
        if (!settled(*player))
            return QStringLiteral("The video did not open within %1 seconds").arg(VideoOpenWaitMs / 1000);
        return QString();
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
