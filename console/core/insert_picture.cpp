/*
 * Drives the Insert tab's overlay, which is display image 24, as either one loaded graphic or a
 * folder slideshow. LoadInsertBClick checks a chosen graphic and copies it into the work directory
 * as the temp file. show sends the image's placement and then either that file or the first
 * slideshow picture. The slideshow timer calls SlideshowtimerTimer, which moves one picture per
 * step through the listing from slideshowPictures and relists the folder for a continuous show.
 * kept and resume carry the shown state and the slideshow's place across a rebuild without sending
 * anything.
 */
#include "console/core/insert_picture.h"

#include "console/core/console_paths.h"
#include "platform/file_replace.h"
#include "platform/message_box.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"
#include "platform/timer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cstring>

namespace vistrel::console {

namespace {

constexpr int InsertImage = 24;

bool hasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

int InsertHost::showMessageBox(const QString& text, const QString& caption, unsigned flags) {
    return platform::showMessageBox(text, caption, flags);
}

bool InsertHost::canReadPicture(const QString& path) {
    try {
        const std::unique_ptr<QFile> file = platform::openRegularFile(path, platform::FileKind::Picture);
        QImageReader reader(file.get());
        return reader.canRead();
    } catch (const platform::FileError&) {
        // openRegularFile reports its refusals by throwing FileError, so every such case reads as
        // unreadable.
        return false; // no regular file, or larger than any picture
    }
}

bool isSlideshowPicture(const QString& name) {
    if (hasControlCharacter(name))
        return false;
    static const char* const kinds[] = {".JPG", ".BMP", ".PNG", ".GIF", ".JPEG", ".ICO", ".EMF", ".WMF"};
    const QString upper = name.toUpper();
    for (const char* kind : kinds)
        if (upper.endsWith(QLatin1String(kind)) && upper.size() > qsizetype(std::strlen(kind)))
            return true;
    return false;
}

QStringList slideshowPictures(const QString& folder) {
    // Hidden and system files are listed too, sorted by name with case ignored.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                     QDir::Name | QDir::IgnoreCase);
    QStringList pictures;
    for (const QString& name : names)
        if (isSlideshowPicture(name))
            pictures << name;
    return pictures;
}

QString copyReplacing(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    // The whole source is read into memory before anything is written, so a read error leaves the
    // target untouched.
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return in.errorString();
    return platform::replaceFile(target, bytes);
}

InsertPicture::InsertPicture(InsertHost& host, platform::Timer& slideshowTimer) : m_host(host), m_timer(slideshowTimer) {
    // The timer stays off until a slideshow starts, and each tick becomes a slideshow step.
    m_timer.setEnabled(false);
    m_timer.onTimer = [this](platform::Timer*) { SlideshowtimerTimer(); };
}

bool InsertPicture::LoadInsertBClick(const QString& chosen) {
    if (chosen.isEmpty())
        return false; // the dialog was cancelled
    const QString caption = QStringLiteral("Insert");
    const QString suffix = QFileInfo(chosen).suffix();
    // For example, "photo.jpg" gives ".jpg" and the target WorkDir + "InsertTempImage.jpg"; a name
    // without a suffix gives a target without an extension.
    const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
    if (hasControlCharacter(extension) || !m_host.canReadPicture(chosen)) {
        reportUnreadable(chosen);
        return false;
    }
    const QString target = WorkDir + QStringLiteral("InsertTempImage") + extension;
    const QString error = copyReplacing(chosen, target);
    if (!error.isEmpty()) {
        m_host.showMessageBox(QStringLiteral("Could not copy ") + chosen + QStringLiteral(" to ") + target +
                                  QStringLiteral(": ") + error,
                              caption, 16);
        return false;
    }
    // The temp file changes only after a successful copy, so a failure keeps the graphic in use.
    m_tempFile = target;
    m_host.preview(target);
    return true;
}

void InsertPicture::reportUnreadable(const QString& path) {
    m_host.showMessageBox(QStringLiteral("Could not load picture ") + path, QStringLiteral("Insert"), 16);
}

void InsertPicture::sendImage(const QString& property) {
    m_host.send(QStringLiteral("Image %1 ").arg(InsertImage) + property);
}

void InsertPicture::InsertHideBClick() {
    if (m_shown)
        hide();
    else
        show();
}

void InsertPicture::hide() {
    m_host.setLoadPathEnabled(true);
    m_host.setLoadGraphicEnabled(true);
    sendImage(QStringLiteral("Visible 0"));
    m_host.setToggleShown(false);
    m_timer.setEnabled(false);
    m_shown = false;
}

void InsertPicture::show() {
    // The image covers the client area from its top left corner, stretched and opaque, before its
    // content is chosen.
    sendImage(QStringLiteral("X 0"));
    sendImage(QStringLiteral("Y 0"));
    sendImage(QStringLiteral("Height ") + QString::number(m_host.clientHeight()));
    sendImage(QStringLiteral("Width ") + QString::number(m_host.clientWidth()));
    sendImage(QStringLiteral("Transparent 0"));
    sendImage(QStringLiteral("Stretch 1"));
    sendImage(QStringLiteral("ReloadTime 0"));
    if (m_host.slideshowChosen()) {
        m_host.setLoadPathEnabled(false);
        // The interval is in tenths of a second: 30 gives 3000 ms.
        m_timer.setInterval(m_host.slideshowTenths() * 100);
        const QString folder = m_host.slideshowFolder();
        if (!QFileInfo(folder).isDir()) {
            m_host.beep();
            // hide re-enables both load buttons and sends "Visible 0", so a missing folder leaves
            // nothing shown.
            hide();
            return;
        }
        listFolder(folder);
        m_ended = false;
        m_timer.setEnabled(true);
        // The first picture is shown at once rather than after one interval.
        SlideshowtimerTimer();
        if (m_ended)
            return; // a folder without pictures: the show is over already
    } else {
        m_host.setLoadGraphicEnabled(false);
        // With no graphic loaded, the File command is sent with an empty path.
        sendImage(QStringLiteral("File ") + (m_tempFile.isEmpty() ? QString() : relativeToWorkDir(m_tempFile, WorkDir)));
    }
    sendImage(QStringLiteral("Visible 1"));
    m_host.setToggleShown(true);
    m_shown = true;
}

InsertPicture::Kept InsertPicture::kept() const {
    // slideshow is true only while the insert is shown and the timer still runs.
    return {m_shown, m_shown && m_timer.enabled(), m_tempFile, m_entries, m_next, m_shownInPass};
}

void InsertPicture::resume(const Kept& kept) {
    m_shown = kept.shown;
    m_tempFile = kept.tempFile;
    m_entries = kept.entries;
    m_next = kept.next;
    m_shownInPass = kept.shownInPass;
    m_ended = false;
    m_host.setToggleShown(m_shown);
    // A hidden insert keeps its data but turns on neither the timer nor the disabled buttons.
    if (!m_shown)
        return;
    if (kept.slideshow) {
        m_host.setLoadPathEnabled(false);
        m_timer.setEnabled(true);
    } else {
        m_host.setLoadGraphicEnabled(false);
    }
}

void InsertPicture::listFolder(const QString& folder) {
    m_entries = slideshowPictures(folder);
    m_next = 0;
    m_shownInPass = false;
}

void InsertPicture::SlideshowtimerTimer() {
    // A step that fires after hide, or during show's first call once the show has ended, does
    // nothing.
    if (!m_timer.enabled())
        return; // the show is over
    const QString folder = m_host.slideshowFolder();
    // The timer stays on here, so the show resumes if the folder returns.
    if (!QFileInfo(folder).isDir())
        return; // the folder is gone: nothing until the insert is hidden
    bool listedAgain = false;
    for (;;) {
        while (m_next < m_entries.size()) {
            // The entry is used up before the check, so an unreadable picture is skipped at the
            // next step.
            const QString path = QDir(folder).filePath(m_entries[m_next++]);
            if (!m_host.preview(path)) {
                // This step ends with the error; the next picture comes at
                // the next step.
                reportUnreadable(path);
                return;
            }
            sendImage(QStringLiteral("File ") + relativeToWorkDir(path, WorkDir));
            m_shownInPass = true;
            return;
        }
        // End of the listing. A continuous show starts again, once per
        // step, when this pass showed a picture.
        if (m_host.continuousSlideshow() && m_shownInPass && !listedAgain) {
            listFolder(folder);
            listedAgain = true;
            continue;
        }
        // The result is read before hide; a pass that showed nothing ends with a beep after the
        // insert is hidden.
        const bool empty = !m_shownInPass;
        m_ended = true;
        hide();
        if (empty)
            m_host.beep();
        return;
    }
}

} // namespace vistrel::console
