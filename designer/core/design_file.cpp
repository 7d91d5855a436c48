/*
 * Turns the display model into design lines and back, and reads and writes design files.
 * DesignToLines writes the property lines of the client and of each visible object in table order,
 * then the video and the webpage; saveDesign appends the editor's visible lines after them.
 * openDesign reads a file, runs every line on the model through ExecuteDesignLines, and
 * LinesToEditorState then moves the visible lines into the editor state and derives the switches,
 * the next object numbers and the bindings from what it read. encodeDesign writes plain ASCII
 * bytes, ANSI text, or UTF-16 little-endian with a byte-order mark.
 */
#include "designer/core/design_file.h"

#include "designer/core/design_paths.h"
#include "designer/core/renumber.h"
#include "display/command_words.h"
#include "display/evaluation.h"
#include "display/label_geometry.h"
#include "platform/file_replace.h"
#include "platform/text_file.h"

#include <QDir>
#include <QMediaPlayer>
#include <optional>
#include <vector>

namespace vistrel::designer {

using display::commandWord;
using display::integerValue;
using display::namesProgramWindow;
using display::TAlignment;
using display::TEvaluation;

namespace {

// Appends "<object> <property> <value>" lines; object holds the number when
// the object has one.
class LineWriter {
public:
    explicit LineWriter(QStringList& lines) : m_lines(lines) {}
    // The prefix holds for every line written until the next call; lines written before any call
    // carry no object word.
    void object(const QString& object) { m_prefix = object + u' '; }
    void text(QLatin1StringView property, const QString& value) { m_lines << m_prefix + property + u' ' + value; }
    void number(QLatin1StringView property, qint64 value) { text(property, QString::number(value)); }
    void flag(QLatin1StringView property, bool on) { text(property, on ? QStringLiteral("1") : QStringLiteral("0")); }
    // The four bindings go on one line in the order change event, content, position, number, which
    // setBindings reads back from words 4 to 7.
    template <typename Bound> void settings(const Bound& o) {
        text(QLatin1StringView("Settings"),
             QStringLiteral("%1 %2 %3 %4").arg(o.ChangeEvent).arg(o.Content).arg(o.Position).arg(o.Number));
    }

private:
    QStringList& m_lines;
    QString m_prefix;
};

QString alignmentWord(TAlignment a) {
    switch (a) {
    case TAlignment::Right:
        return QStringLiteral("Right");
    case TAlignment::Center:
        return QStringLiteral("Center");
    case TAlignment::Left:
        break;
    }
    // Left, and any value the switch does not name, falls through to "Left".
    return QStringLiteral("Left");
}

// The edge or centre that "X" names for the label's alignment, within the
// bounds the interpreter reads an anchor in (a label moved beyond them, far
// outside any display, comes back at the bound).
qint64 labelAnchor(const display::TSLabel& label) {
    // A right-aligned label at left 100 and width 80 writes X 180; centred it writes 140, since
    // the half width is added.
    qint64 anchor = label.left();
    if (label.alignment() == TAlignment::Right)
        anchor += label.width();
    else if (label.alignment() == TAlignment::Center)
        anchor += label.width() / 2;
    return display::clampLabelAnchor(anchor);
}

void writeLabel(LineWriter& w, const display::TSLabel& l, bool unicode) {
    const display::TFontSpec& f = l.font();
    w.number(QLatin1StringView("Color"), l.color());
    w.text(QLatin1StringView("FontName"), f.name);
    if (unicode)
        w.number(QLatin1StringView("FontCharset"), f.charset);
    w.number(QLatin1StringView("FontColor"), f.color);
    w.number(QLatin1StringView("FontSize"), f.size);
    w.flag(QLatin1StringView("FontBold"), f.bold);
    w.flag(QLatin1StringView("FontItalic"), f.italic);
    w.flag(QLatin1StringView("FontUnderline"), f.underline);
    w.flag(QLatin1StringView("FontStrikeout"), f.strikeout);
    w.text(QLatin1StringView("Alignment"), alignmentWord(l.alignment()));
    w.number(QLatin1StringView("X"), labelAnchor(l));
    w.number(QLatin1StringView("Y"), l.top());
    // For labels Stretch holds autoSize itself, while images and the video write its inverse;
    // Height and Width are written only for a label of fixed size, as an auto-size label's size
    // follows its content.
    w.flag(QLatin1StringView("Stretch"), l.autoSize());
    if (!l.autoSize()) {
        w.number(QLatin1StringView("Height"), l.height());
        w.number(QLatin1StringView("Width"), l.width());
    }
    w.text(QLatin1StringView("Text"), l.caption());
    w.flag(QLatin1StringView("Transparent"), l.transparent());
    w.settings(l);
}

void writeBounds(LineWriter& w, const QRect& r) {
    w.number(QLatin1StringView("X"), r.x());
    w.number(QLatin1StringView("Y"), r.y());
    w.number(QLatin1StringView("Height"), r.height());
    w.number(QLatin1StringView("Width"), r.width());
}

void writeShape(LineWriter& w, const display::TShape& s) {
    writeBounds(w, s.bounds());
    w.number(QLatin1StringView("BColor"), s.brush().color);
    w.number(QLatin1StringView("BStyle"), int(s.brush().style));
    w.number(QLatin1StringView("PColor"), s.pen().color);
    w.number(QLatin1StringView("PMode"), int(s.pen().mode));
    w.number(QLatin1StringView("PStyle"), int(s.pen().style));
    w.number(QLatin1StringView("PWidth"), s.pen().width);
    w.number(QLatin1StringView("Shape"), int(s.shape()));
}

void writeImage(LineWriter& w, const display::TSImage& i, const QString& workDir) {
    writeBounds(w, i.bounds());
    w.flag(QLatin1StringView("Transparent"), i.transparent());
    w.flag(QLatin1StringView("Stretch"), !i.autoSize());
    // The path goes through writeDesignPath with workDir, and ExecuteDesignLines reads it back
    // through readDesignPath with the same folder.
    w.text(QLatin1StringView("File"), writeDesignPath(i.FileName, workDir));
    w.number(QLatin1StringView("ReloadTime"), i.GetReloadTime());
    w.settings(i);
}

QString videoFile(const TEvaluation& model) {
    // Without a player the video writes an empty file name.
    if (!model.MediaPlayer)
        return QString();
    const QUrl source = model.MediaPlayer->source();
    // A local source is written as a file path, any other as its URL text.
    return source.isLocalFile() ? source.toLocalFile() : source.toString();
}

// Object numbers of the tables; -1 for any other object word.
int tableSize(QStringView object) {
    if (object == u"Label")
        return display::LabelCount;
    if (object == u"Shape")
        return display::ShapeCount;
    if (object == u"Image")
        return display::ImageCount;
    return -1;
}

// Words 1 to 3 of a Settings line are the object word, its number and "Settings"; the bindings
// follow as words 4 to 7.
template <typename Bound> void setBindings(Bound& o, QStringView line) {
    o.ChangeEvent = integerValue(commandWord(line, 4));
    o.Content = integerValue(commandWord(line, 5));
    o.Position = integerValue(commandWord(line, 6));
    o.Number = integerValue(commandWord(line, 7));
}

} // namespace

// Only property lines are made here: the optional clear, the client, then labels, shapes and
// images by number, the video and the webpage, with empty slots and hidden objects left out; no
// visible line is written.
QStringList DesignToLines(const TEvaluation& model, const DesignSwitches& switches, const QString& workDir) {
    QStringList lines;
    LineWriter w(lines);
    // Written first so that running the lines resets the model before any property of this design
    // is set.
    if (switches.ClearClient)
        lines << QStringLiteral("Client Clear");
    if (switches.SaveClientInfo && model.DisplayForm) {
        const display::TDisplaySurface& form = *model.DisplayForm;
        w.object(QStringLiteral("Client"));
        w.number(QLatin1StringView("Width"), form.width());
        w.number(QLatin1StringView("Height"), form.height());
        w.number(QLatin1StringView("Color"), form.color());
        w.number(QLatin1StringView("TColor"), form.transparentColor());
        w.flag(QLatin1StringView("Transparent"), form.transparentColorOn());
    }
    for (int n = 0; n < display::LabelCount; ++n) {
        if (model.Labels[n] && model.Labels[n]->visible()) {
            w.object(QStringLiteral("Label %1").arg(n));
            writeLabel(w, *model.Labels[n], switches.SaveAsUnicode);
        }
    }
    for (int n = 0; n < display::ShapeCount; ++n) {
        if (model.Shapes[n] && model.Shapes[n]->visible()) {
            w.object(QStringLiteral("Shape %1").arg(n));
            writeShape(w, *model.Shapes[n]);
        }
    }
    for (int n = 0; n < display::ImageCount; ++n) {
        if (model.Images[n] && model.Images[n]->visible()) {
            w.object(QStringLiteral("Image %1").arg(n));
            writeImage(w, *model.Images[n], workDir);
        }
    }
    // The video counts as shown whenever its panel is not hidden.
    if (model.VideoPanel && !model.VideoPanel->isHidden()) {
        w.object(QStringLiteral("Video"));
        writeBounds(w, model.VideoPanel->geometry());
        w.text(QLatin1StringView("File"), writeDesignPath(videoFile(model), workDir));
        w.flag(QLatin1StringView("Stretch"), !model.videoAutoSize());
    }
    const TEvaluation::WebState& web = model.webState();
    if (web.visible) {
        w.object(QStringLiteral("Webpage"));
        writeBounds(w, web.bounds);
        w.flag(QLatin1StringView("Stretch"), web.fill);
        const QString address = web.address.toString();
        // An empty address writes no File line, leaving just the webpage's bounds and Stretch.
        if (!address.isEmpty())
            w.text(QLatin1StringView("File"), address);
    }
    return lines;
}

void ExecuteDesignLines(TEvaluation& model, const QStringList& lines, const QString& workDir) {
    // Relative paths of the lines name files of the work directory. Only a
    // nested design ("Client File") can leave another current folder behind.
    bool folderSet = false;
    // Its clears read the presets once and reset only what its lines changed.
    const TEvaluation::LineRun run(model);
    for (const QString& line : lines) {
        // Retried before each line for as long as setting the folder fails; an empty workDir
        // leaves the current folder alone.
        if (!folderSet && !workDir.isEmpty())
            folderSet = QDir::setCurrent(workDir);
        const QStringView object = commandWord(line, 1);
        // Cleared for a nested design so that the line after it sets workDir again.
        if (object == u"Client" && commandWord(line, 2) == u"File")
            folderSet = false;
        if (namesProgramWindow(line))
            continue;
        try {
            model.EvaluateCommand(line);
        } catch (...) {
            // A line that fails is skipped; the design goes on.
        }
        // Whether or not the line ran, an image File line also stores its path, read back through
        // readDesignPath with workDir, in the image; the number is range checked here because it
        // comes straight from the line.
        if (object == u"Image" && commandWord(line, 3) == u"File") {
            const qint32 n = integerValue(commandWord(line, 2));
            if (n >= 0 && n < display::ImageCount)
                model.Images[n]->FileName = readDesignPath(display::restOfLine(line, u"File").toString(), workDir);
        }
    }
}

// Resets the state and the two switches it derives, then moves every visible line into
// state.VisibleLines and keeps the others in designLines, both in their order; it expects lines
// already run on the model.
void LinesToEditorState(TEvaluation& model, QStringList& designLines, DesignSwitches& switches, EditorState& state) {
    state = EditorState{};
    switches.ClearClient = false;
    switches.SaveClientInfo = false;
    QStringList kept;
    kept.reserve(designLines.size());
    // The visible lines of objects a "Client Clear" hides again, and how
    // many visible lines came before the last such line: they are dropped
    // once at the end, so that a design of many clears reads in one pass.
    std::vector<bool> clearable;
    qsizetype beforeLastClear = 0;
    for (QString& line : designLines) {
        const QStringView object = commandWord(line, 1);
        const QStringView second = commandWord(line, 2);
        const QStringView property = commandWord(line, 3);
        if (object == u"Client") {
            if (second == u"Clear") {
                switches.ClearClient = true;
                // The objects shown so far were hidden again; the writer puts
                // "Client Clear" first, so their lines would show them.
                beforeLastClear = state.VisibleLines.size();
                // Numbering starts over, so after a clear the next numbers come only from visible
                // lines that follow it.
                state.NextLabel = state.NextShape = state.NextImage = 0;
            } else if (second == u"X" || second == u"Y" || second == u"Width" || second == u"Height" ||
                       second == u"Color" || second == u"TColor" || second == u"Transparent")
                switches.SaveClientInfo = true;
        }
        const int size = tableSize(object);
        const qint32 n = integerValue(second);
        // Settings lines copy their four bindings onto the object; tableSize gives -1 for other
        // words, so the check also rejects objects without a table.
        if (property == u"Settings" && n >= 0 && n < size) {
            if (object == u"Label")
                setBindings(*model.Labels[n], line);
            else if (object == u"Image")
                setBindings(*model.Images[n], line);
        }
        if (object == u"Webpage")
            state.HasWebpage = true;
        else if (object == u"Video")
            state.HasVideo = true;
        // Both forms count, whatever the value: "Label 5 Visible 1" has Visible third, "Video
        // Visible 1" second.
        if (property == u"Visible" || second == u"Visible") {
            if (n >= 0 && n < size) {
                // A size above 0 means a label, shape or image, so the last branch is the image;
                // "Shape 3 Visible 1" after NextShape 2 raises it to 4.
                int& next = object == u"Label"   ? state.NextLabel
                            : object == u"Shape" ? state.NextShape
                                                 : state.NextImage;
                next = std::max(next, n + 1);
            }
            // Only table objects, the video and the webpage can be dropped by a later clear; any
            // other Visible line always stays.
            clearable.push_back(size > 0 || object == u"Video" || object == u"Webpage");
            state.VisibleLines << std::move(line);
        } else {
            kept << std::move(line);
        }
    }
    designLines = std::move(kept);
    if (beforeLastClear > 0) {
        QStringList shown;
        shown.reserve(state.VisibleLines.size());
        for (qsizetype i = 0; i < state.VisibleLines.size(); ++i)
            if (i >= beforeLastClear || !clearable[size_t(i)])
                shown << std::move(state.VisibleLines[i]);
        state.VisibleLines = std::move(shown);
    }
}

namespace {

// The 8-bit form of a design whose text is plain ASCII (most are), which
// is the same in Windows-1252 and in UTF-8; empty when a line holds any
// other character.
std::optional<QByteArray> asciiDesign(const QStringList& lines, qsizetype units) {
    // Sized from the caller's count of characters plus two per line, which for pure ASCII is
    // exactly one byte each, so the buffer is filled to its end.
    QByteArray bytes(units, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QString& line : lines) {
        for (const QChar c : line) {
            // The first character outside ASCII abandons this path, and the caller then encodes
            // the whole text another way.
            if (c.unicode() >= 0x80)
                return std::nullopt;
            *out++ = char(c.unicode());
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    return bytes;
}

} // namespace

QByteArray encodeDesign(const QStringList& lines, bool unicode) {
    // Straight into one buffer: a full design is some 300 KB in UTF-16, and
    // every copy of it costs more than the encoding.
    qsizetype units = 0;
    // units counts UTF-16 code units with CR LF per line; it sizes the ASCII buffer and, doubled,
    // the UTF-16 one.
    for (const QString& line : lines)
        units += line.size() + 2;
    if (!unicode) {
        if (std::optional<QByteArray> ascii = asciiDesign(lines, units))
            return *std::move(ascii);
        // The slower path joins the lines and encodes them as ANSI through the platform layer.
        return platform::encodeText(platform::joinLines(lines), platform::TextEncoding::Ansi);
    }
    QByteArray bytes;
    bytes.reserve(2 + units * 2);
    // The little-endian byte-order mark; put then writes each code unit low byte first.
    bytes.append("\xFF\xFE", 2);
    auto put = [&bytes](char16_t u) {
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    };
    for (const QString& line : lines) {
        const qsizetype n = line.size();
        const QChar* data = line.constData();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = data[i];
            // A high half followed by a low half is a whole pair and is written unchanged as both
            // units.
            if (c.isHighSurrogate() && i + 1 < n && data[i + 1].isLowSurrogate()) {
                put(c.unicode());
                put(data[++i].unicode());
            } else {
                // A lone half of a pair is no character: written as U+FFFD.
                put(c.isSurrogate() ? char16_t(QChar::ReplacementCharacter) : c.unicode());
            }
        }
        put(u'\r');
        put(u'\n');
    }
    return bytes;
}

QString writeDesignFile(const QString& path, const QStringList& lines, bool unicode) {
    // What a save of this file that was killed while it wrote left behind.
    platform::removeStaleTemporaries(path);
    return platform::replaceFile(path, encodeDesign(lines, unicode));
}

DesignRead readDesignFile(const QString& path) {
    DesignRead read;
    try {
        read.lines = platform::readLines(path, platform::FileKind::Design);
    } catch (const std::exception& e) {
        // The exception text is read in the local 8-bit encoding; an empty text gets a message
        // naming the path.
        read.error = QString::fromLocal8Bit(e.what());
        if (read.error.isEmpty())
            read.error = QStringLiteral("Cannot read ") + path;
    }
    return read;
}

DesignSave saveDesign(TEvaluation& model, const QString& path, const DesignSwitches& switches, EditorState& state,
                      const QString& workDir, QStringList& designLines) {
    // Renumbering, when switched on, runs first so that the written lines reflect its result.
    if (switches.RecalcObjects)
        RecalcObjectNumbers(model, state);
    designLines = DesignToLines(model, switches, workDir);
    // The visible lines, in stacking order with the front-most last, come after every property
    // line.
    designLines += state.VisibleLines;
    return {writeDesignFile(path, designLines, switches.SaveAsUnicode)};
}

DesignRead openDesign(TEvaluation& model, const QString& path, const QString& workDir, QStringList& designLines,
                      DesignSwitches& switches, EditorState& state) {
    DesignRead read = readDesignFile(path);
    // A failed read returns before designLines, the model or the state is touched.
    if (!read.ok())
        return read;
    // Moved, not shared: the reader below moves every line out of
    // designLines, which would first copy a shared list whole.
    designLines = std::move(read.lines);
    // Runs the lines before they are split, so the model holds the whole design, visible lines
    // included, before the reader moves them out.
    ExecuteDesignLines(model, designLines, workDir);
    LinesToEditorState(model, designLines, switches, state);
    return read;
}

} // namespace vistrel::designer
