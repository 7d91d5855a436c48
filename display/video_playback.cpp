#include "display/video_playback.h"

#include <QMediaPlayer>

namespace vistrel::display {

VideoPlayback::VideoPlayback(QMediaPlayer* player) : m_player(player) {
    if (!player)
        return;
    connect(player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        if (error == QMediaPlayer::NoError)
            return;
        if (!m_unplayable)
            m_errorText = text;
        markUnplayable();
    });
    connect(player, &QMediaPlayer::mediaStatusChanged, this, &VideoPlayback::mediaStatusChanged);
}

void VideoPlayback::markUnplayable() {
    if (!m_unplayable && m_errorText.isEmpty())
        m_errorText = QStringLiteral("The file is not a video that can be played");
    m_unplayable = true;
}

void VideoPlayback::mediaStatusChanged() {
    if (!m_player)
        return;
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::InvalidMedia:
        markUnplayable();
        break;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        // It loaded after all: a report of the source before that came while
        // it loaded made the player call it invalid for a moment.
        m_unplayable = false;
        m_errorText.clear();
        // Not from inside the player's own notification.
        if (m_playWanted)
            QMetaObject::invokeMethod(this, &VideoPlayback::startWanted, Qt::QueuedConnection);
        break;
    default:
        break;
    }
}

void VideoPlayback::startWanted() {
    if (!m_player || !m_playWanted || m_unplayable)
        return;
    m_playWanted = false;
    m_player->play();
}

void VideoPlayback::setSource(const QUrl& source) {
    if (!m_player)
        return;
    m_playWanted = false;
    const FileStamp stamp = source.isLocalFile() ? FileStamp::of(source.toLocalFile()) : FileStamp();
    const bool same = source == m_player->source();
    const bool rewritten = same && !stamp.sameAs(m_openedStamp);
    if (same && !rewritten && m_unplayable)
        return; // the player would stop it first
    m_unplayable = false;
    m_errorText.clear();
    m_openedStamp = stamp;
    // The player keeps the file it has open when given the same name again:
    // a file rewritten since is opened anew.
    if (rewritten)
        m_player->setSource(QUrl());
    m_player->setSource(source);
}

void VideoPlayback::play() {
    if (!m_player || m_unplayable)
        return;
    if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia) {
        m_playWanted = true;
        return;
    }
    m_player->play();
}

void VideoPlayback::stop() {
    m_playWanted = false;
    if (!m_player || m_unplayable)
        return;
    m_player->stop();
}

void VideoPlayback::pause() {
    m_playWanted = false;
    if (m_player && !m_unplayable && m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
}

bool VideoPlayback::playing() const {
    return (m_playWanted && !m_unplayable) || (m_player && m_player->playbackState() == QMediaPlayer::PlayingState);
}

} // namespace vistrel::display
