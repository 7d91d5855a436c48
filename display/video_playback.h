#pragma once
// Drives the media player so that the display never waits on it for media
// it cannot play. The player (GStreamer) blocks the calling thread for about
// a second when it is stopped, or given another source, while it "plays"
// media it could not open. Such media are known by the player's error or
// its invalid-media status (until they load after all: a late report of the
// media before can make the player call the next ones invalid for a
// moment): then play and stop do not reach the player. A
// play asked for while the media still loads starts once it has loaded, so
// the player never plays media that turn out to be unplayable.

#include "display/file_stamp.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QMediaPlayer;

namespace vistrel::display {

class VideoPlayback : public QObject {
    Q_OBJECT
public:
    // Watches player (not owned).
    explicit VideoPlayback(QMediaPlayer* player);

    // A new source (the same one again: as the player does it, which stops
    // it; nothing for unplayable media). A file rewritten since it was opened
    // under the same name is opened anew.
    void setSource(const QUrl& source);
    void play();
    void stop();
    void pause();

    // Playing, or about to once the media has loaded.
    bool playing() const;
    // The player reported that it cannot play the current source.
    bool unplayable() const { return m_unplayable; }
    // Why the current source cannot be played (the player's error text);
    // empty while it can. (The player's own error() may still be that of
    // the source before.)
    QString errorText() const { return m_unplayable ? m_errorText : QString(); }
    bool playPending() const { return m_playWanted; }

private:
    void mediaStatusChanged();
    void markUnplayable();
    void startWanted();

    QPointer<QMediaPlayer> m_player;
    bool m_unplayable = false;
    QString m_errorText;
    bool m_playWanted = false;
    FileStamp m_openedStamp; // of the source's file when it was opened
};

} // namespace vistrel::display
