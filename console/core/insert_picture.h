#pragma once
// The Insert tab: a picture laid over the whole display with image 24 of
// the display clients, either one loaded graphic (copied into the work
// directory as "InsertTempImage" + its extension) or a slideshow through
// the picture files of a folder, in name order.

#include <QString>
#include <QStringList>

namespace vistrel::platform {
class Timer;
}

namespace vistrel::console {

class InsertHost {
public:
    virtual ~InsertHost() = default;
    // One display command to the sender.
    virtual void send(const QString& command) { (void)command; }
    // The system's error sound.
    virtual void beep() {}
    virtual int showMessageBox(const QString& text, const QString& caption, unsigned flags);
    // The picture into the preview; false when it cannot be read.
    virtual bool preview(const QString& path) { return canReadPicture(path); }
    // A picture this system can read (BMP, ICO, JPEG, PNG, GIF).
    virtual bool canReadPicture(const QString& path);
    // "Load Graphic" and "Load Path" enabled.
    virtual void setLoadGraphicEnabled(bool enabled) { (void)enabled; }
    virtual void setLoadPathEnabled(bool enabled) { (void)enabled; }
    // The toggle's caption: "Hide" while shown, "Insert" otherwise.
    virtual void setToggleShown(bool shown) { (void)shown; }
    // What the controls hold at this moment.
    virtual int clientWidth() const { return 300; }
    virtual int clientHeight() const { return 100; }
    virtual bool slideshowChosen() const { return false; } // "Slideshow" checked
    virtual QString slideshowFolder() const { return {}; } // PathForSlideshowL
    virtual int slideshowTenths() const { return 30; }     // TimeSlideshowUD
    virtual bool continuousSlideshow() const { return false; }
};

// True for a picture file of the slideshow: a name ending in .JPG, .BMP,
// .PNG, .GIF, .JPEG, .ICO, .EMF or .WMF (any case) and holding no control
// character (the name goes into a display command).
bool isSlideshowPicture(const QString& name);

// The slideshow pictures of a folder, sorted by name regardless of case.
QStringList slideshowPictures(const QString& folder);

// Copies source to target through a temporary file beside the target and
// a rename, so the target is never half written; an empty text on success,
// else why it failed (the target is then as it was).
QString copyReplacing(const QString& source, const QString& target);

class InsertPicture {
public:
    // The timer is the form's Slideshowtimer; its OnTimer becomes the
    // slideshow step.
    InsertPicture(InsertHost& host, platform::Timer& slideshowTimer);

    // The console's work directory, ending in '/'.
    QString WorkDir;

    bool InsertShown() const { return m_shown; }
    // The copy of the loaded graphic; empty until one is loaded.
    const QString& InsertTempFile() const { return m_tempFile; }

    // A graphic was chosen in the dialog: checked, copied to the work
    // directory and previewed. On a failure an error box, and the graphic
    // in use stays. False when nothing changed.
    bool LoadInsertBClick(const QString& chosen);
    // Shows the insert when hidden, hides it when shown.
    void InsertHideBClick();
    // One slideshow step: the next picture, or the end of the show. A
    // picture that cannot be loaded ends its step with an error box.
    void SlideshowtimerTimer();

    // What outlives a rebuild of the console's run (the language reload),
    // as the displays go on showing it: shown or not, the loaded graphic
    // and the slideshow with its place.
    struct Kept {
        bool shown = false;
        bool slideshow = false; // the shown insert is a running slideshow
        QString tempFile;
        QStringList entries;
        qsizetype next = 0;
        bool shownInPass = false;
    };
    Kept kept() const;
    // Takes a kept insert over: the toggle tells whether it is shown, the
    // load button of what is shown stays disabled and a slideshow goes on
    // at its next step. Nothing is sent.
    void resume(const Kept& kept);

private:
    void show();
    void hide();
    void listFolder(const QString& folder);
    void reportUnreadable(const QString& path);
    void sendImage(const QString& property);

    InsertHost& m_host;
    platform::Timer& m_timer;
    bool m_shown = false;
    QString m_tempFile;
    // The slideshow's listing, the next entry and whether this pass showed
    // a picture.
    QStringList m_entries;
    qsizetype m_next = 0;
    bool m_shownInPass = false;
    bool m_ended = false;
};

} // namespace vistrel::console
