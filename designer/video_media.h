#pragma once
// What the video dialog needs of the media player: open a file within a
// bounded wait (the player opens asynchronously, and a file it cannot play
// must never hang the editor), the picture size and play. Tests install a
// factory that makes a fake.

#include <QSize>
#include <QString>
#include <functional>
#include <memory>

namespace vistrel::display {
class TEvaluation;
}

namespace vistrel::designer {

class VideoMedia {
public:
    virtual ~VideoMedia() = default;
    // Opens the file as the design's video. The empty text when it opened,
    // else the player's error text (also when it did not answer in time).
    virtual QString open(const QString& path) = 0;
    // Shows the video panel in front and starts playing.
    virtual void play() = 0;
    // The size of the playing video's picture (waiting, bounded, for its
    // first picture); invalid when it has none.
    virtual QSize displaySize() = 0;

    using Factory = std::function<std::unique_ptr<VideoMedia>(display::TEvaluation&)>;
    // The media of model's player (the installed factory's when there is one).
    static std::unique_ptr<VideoMedia> create(display::TEvaluation& model);
    // Installs a factory (an empty one removes it); returns the previous one.
    static Factory setFactory(Factory factory);
};

// How long opening a video may take before it counts as failed.
constexpr int VideoOpenWaitMs = 3000;

} // namespace vistrel::designer
