/*
 * Decides each message box in a fixed order. An installed answerer goes first. Otherwise, after an
 * optional log record, an answer is taken from the environment, and failing that a real modal
 * QMessageBox is shown, or a line is written to stderr when there is no widget application or the
 * call comes from another thread. The flags are turned into a button list, icon, default and Esc
 * button by messageBoxLayout, and the ids are mapped to Qt standard buttons and back. The answerer
 * lives in one function-local static that setMessageBoxAnswerer replaces and showMessageBox reads.
 */
#include "platform/message_box.h"

#include "platform/message_box_flags.h"
#include "platform/numbers.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <cstdio>

namespace vistrel::platform {

namespace {

MessageBoxAnswerer& installedAnswerer() {
    // Created on first use, so an answerer can be installed before the application object exists;
    // an empty std::function tests false in the checks below.
    static MessageBoxAnswerer answerer;
    return answerer;
}

QString applicationTitle() {
    return QGuiApplication::applicationDisplayName();
}

// One record per box: caption, a tab, the text, a line feed. Backslash, tab,
// CR and LF inside caption or text are written as \\, \t, \r and \n so every
// record stays on one line.
QString escapeForLog(const QString& text) {
    // Example: the text "A", a line feed, "B" is written as the four characters A, backslash, n,
    // B, so records can be split on real line feeds.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

void appendToLog(const QString& path, const QString& caption, const QString& text) {
    QFile file(path);
    // Append keeps earlier records. When the file cannot be opened, the failure is only reported
    // on stderr and the box still goes on.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        std::fprintf(stderr, "Message log %s cannot be opened: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return;
    }
    const QByteArray line = (escapeForLog(caption) + '\t' + escapeForLog(text) + '\n').toUtf8();
    // Checked after the flush: a full disk shows only there.
    if (file.write(line) != line.size() || !file.flush())
        std::fprintf(stderr, "Message log %s cannot be written: %s\n", qPrintable(path), qPrintable(file.errorString()));
}

// The id in VISTREL_MESSAGE_ANSWER when it is a button id (1..7).
std::optional<int> environmentAnswer() {
    const QByteArray value = qgetenv("VISTREL_MESSAGE_ANSWER");
    if (value.isEmpty())
        return std::nullopt;
    // For example, "6" gives IdYes, while "0" or "8" fall outside 1..7 and the box is shown.
    const std::optional<qint32> id = parseInt(QString::fromLatin1(value));
    if (!id || *id < IdOk || *id > IdNo) {
        std::fprintf(stderr, "VISTREL_MESSAGE_ANSWER=%s is no button id; the box is shown\n", value.constData());
        return std::nullopt;
    }
    return *id;
}

QMessageBox::StandardButton standardButtonFor(int id) {
    switch (id) {
    case IdOk:
        return QMessageBox::Ok;
    case IdCancel:
        return QMessageBox::Cancel;
    case IdAbort:
        return QMessageBox::Abort;
    case IdRetry:
        return QMessageBox::Retry;
    case IdIgnore:
        return QMessageBox::Ignore;
    case IdYes:
        return QMessageBox::Yes;
    case IdNo:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

// Reverses standardButtonFor by trying each id from 1 to 7; 0 means the button is none of the
// seven.
int idFor(QMessageBox::StandardButton button) {
    for (int id = IdOk; id <= IdNo; ++id)
        if (standardButtonFor(id) == button)
            return id;
    return 0;
}

QMessageBox::Icon iconFor(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Error:
        return QMessageBox::Critical;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    case MessageBoxIcon::Warning:
        return QMessageBox::Warning;
    case MessageBoxIcon::Information:
        return QMessageBox::Information;
    case MessageBoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

int showModal(const QString& text, const QString& caption, unsigned flags, QWidget* parent) {
    const MessageBoxLayout layout = messageBoxLayout(flags);
    // A box needs a widget application and its GUI thread; elsewhere it is
    // reported on stderr and answered as Esc would.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QThread::currentThread() != QCoreApplication::instance()->thread()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return layout.escapeId;
    }
    QMessageBox box(iconFor(layout.icon), caption, text, QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
    // Plain text, so the caller's text is never taken as rich-text markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    for (int id : layout.buttons)
        box.addButton(standardButtonFor(id));
    // Both the default and the Esc id come from layout.buttons, so box.button finds a button added
    // just above.
    box.setDefaultButton(standardButtonFor(layout.defaultId));
    box.setEscapeButton(box.button(standardButtonFor(layout.escapeId)));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    const int id = clicked ? idFor(box.standardButton(clicked)) : 0;
    // A click that maps to no id gives the Esc answer, the same as a box closed without one.
    return id ? id : layout.escapeId;
}

} // namespace

int showMessageBox(const QString& text, const QString& caption, unsigned flags, QWidget* parent) {
    const QString shownCaption = caption.isEmpty() ? applicationTitle() : caption;
    // An installed answerer takes precedence over both environment variables: nothing is logged
    // and VISTREL_MESSAGE_ANSWER is not read.
    if (installedAnswerer())
        return installedAnswerer()(shownCaption, text, flags);
    const QByteArray logPath = qgetenv("VISTREL_MESSAGE_LOG");
    if (!logPath.isEmpty())
        appendToLog(QFile::decodeName(logPath), shownCaption, text);
    if (const std::optional<int> answer = environmentAnswer())
        return *answer;
    return showModal(text, shownCaption, flags, parent);
}

MessageBoxAnswerer setMessageBoxAnswerer(MessageBoxAnswerer answerer) {
    // The old answerer is moved out before the new one is assigned, so the caller gets it back
    // intact and can reinstall it later.
    MessageBoxAnswerer previous = std::move(installedAnswerer());
    installedAnswerer() = std::move(answerer);
    return previous;
}

void showMessage(const QString& text) {
    showMessageBox(text, applicationTitle(), MbOk);
}

} // namespace vistrel::platform
