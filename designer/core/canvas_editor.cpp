#include "designer/core/canvas_editor.h"

#include "designer/core/design_file.h"
#include "display/evaluation.h"

#include <QMediaPlayer>
#include <exception>

namespace vistrel::designer {

namespace {

constexpr int PasteOffset = 4;

QRect pastedBounds(const CanvasObject& from) {
    return from.bounds().translated(PasteOffset, PasteOffset);
}

// The four binding numbers of a label or an image.
template <class Object>
display::LabelSettings bindingsOf(const Object& o) {
    return {o.ChangeEvent, o.Content, o.Position, o.Number};
}
template <class Object>
void setBindings(Object& o, const display::LabelSettings& b) {
    o.ChangeEvent = b.ChangeEvent;
    o.Content = b.Content;
    o.Position = b.Position;
    o.Number = b.Number;
}

// The copied object may be the very slot that the paste fills (deleted, and
// its number handed out again), so each copy reads everything first.

void copyLabel(const display::TSLabel& from, display::TSLabel& to, const QRect& bounds) {
    const bool autoSize = from.autoSize();
    const qint32 color = from.color();
    const display::TFontSpec font = from.font();
    const QString caption = from.caption();
    const display::TAlignment alignment = from.alignment();
    const bool transparent = from.transparent();
    const display::LabelSettings bindings = bindingsOf(from);
    // Size follows the text only once the look is complete, so that the
    // slot's old caption or font cannot shift the pasted label.
    to.setAutoSize(false);
    to.setColor(color);
    to.setFont(font);
    to.setCaption(caption);
    to.setAlignment(alignment);
    to.setTransparent(transparent);
    to.setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    to.setAutoSize(autoSize);
    setBindings(to, bindings);
}

void copyShape(const display::TShape& from, display::TShape& to, const QRect& bounds) {
    const display::TBrush brush = from.brush();
    const display::TPen pen = from.pen();
    const display::TShapeType type = from.shape();
    to.setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    to.setBrush(brush);
    to.setPen(pen);
    to.setShape(type);
}

void copyImage(const display::TSImage& from, display::TSImage& to, const QRect& bounds) {
    const bool autoSize = from.autoSize();
    const bool stretch = from.stretch();
    const bool transparent = from.transparent();
    const int reloadTime = from.GetReloadTime();
    const display::LabelSettings bindings = bindingsOf(from);
    to.setAutoSize(false);
    to.setStretch(stretch);
    to.setTransparent(transparent);
    to.setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    to.setAutoSize(autoSize);
    to.SetReloadTime(reloadTime);
    setBindings(to, bindings);
}

} // namespace

CanvasEditor::CanvasEditor(display::TEvaluation& model, QStringList& visibleLines, ObjectCounters& counters)
    : m_model(model), m_lines(visibleLines), m_counters(counters) {}

CanvasObject CanvasEditor::slot(ObjectKind kind, int number) const {
    switch (kind) {
    case ObjectKind::Label: return CanvasObject(m_model.Labels[std::size_t(number)]);
    case ObjectKind::Shape: return CanvasObject(m_model.Shapes[std::size_t(number)]);
    case ObjectKind::Image: return CanvasObject(m_model.Images[std::size_t(number)]);
    case ObjectKind::Video: break;
    }
    return CanvasObject(m_model.VideoPanel);
}

CanvasObject CanvasEditor::showSlot(ObjectKind kind, int number) {
    CanvasObject object = slot(kind, number);
    object.setVisible(true);
    m_lines.append(object.visibleLine());
    object.bringToFront();
    return object;
}

void CanvasEditor::selectByCommand(const CanvasObject& object) {
    mark(object);
    m_drag.selectByCommand();
}

AddResult CanvasEditor::addObject(ObjectKind kind) {
    if (kind == ObjectKind::Video)
        return {};
    const ObjectCounters::Slot s = m_counters.take(kind);
    AddResult result;
    if (s.limit)
        result.message = ObjectCounters::limitMessage(kind);
    if (s.number < 0)
        return result;
    result.added = showSlot(kind, s.number);
    selectByCommand(result.added);
    return result;
}

AddResult CanvasEditor::addImage(const QString& picturePath, const QString& fileName) {
    if (!m_counters.canAdd(ObjectKind::Image))
        return addObject(ObjectKind::Image); // reports the limit
    display::TSImage* image = m_model.Images[std::size_t(m_counters.next(ObjectKind::Image))];
    try {
        image->loadFromFile(picturePath);
    } catch (const std::exception&) {
        image->FileName.clear();
        imageAddCancelled();
        return {{}, PictureMessage};
    }
    image->FileName = fileName;
    return addObject(ObjectKind::Image);
}

CanvasObject CanvasEditor::imageAddCancelled() {
    const int last = m_counters.next(ObjectKind::Image) - 1;
    if (last < 0)
        return {};
    // At the limit the counter stands past the last image added.
    const CanvasObject image = slot(ObjectKind::Image, last);
    selectByCommand(image);
    return image;
}

CanvasObject CanvasEditor::showVideo() {
    CanvasObject video(m_model.VideoPanel);
    video.setVisible(true);
    if (!m_lines.contains(video.visibleLine()))
        m_lines.append(video.visibleLine());
    video.bringToFront();
    selectByCommand(video);
    return video;
}

void CanvasEditor::undoVideoAdd() {
    CanvasObject video(m_model.VideoPanel);
    video.setVisible(false);
    m_lines.removeAll(video.visibleLine());
    if (m_selected == video)
        clearSelection();
}

MarkDots CanvasEditor::mark(const CanvasObject& object) {
    m_selected = object;
    return markDots(object.bounds());
}

void CanvasEditor::clearSelection() {
    m_selected = {};
    m_drag.hoverCanvas();
}

void CanvasEditor::mousePress(const CanvasObject& object, Qt::MouseButton button, QPoint p) {
    mark(object);
    m_drag.press(button, p);
}

bool CanvasEditor::mouseMove(CanvasObject object, QPoint p, Qt::MouseButtons held) {
    const QRect before = object.bounds();
    const QRect after = m_drag.move(before, p, held);
    if (after == before)
        return false;
    if (after.size() != before.size())
        keepGivenSize(object);
    object.setBounds(after);
    mark(object);
    return object.bounds() != before;
}

// The size that follows the content (text, picture, clip) goes off as in
// the object's dialog when its size fields are used: the design then
// carries the size the canvas shows, and a display shows the same.
void CanvasEditor::keepGivenSize(const CanvasObject& object) {
    if (display::TSLabel* label = object.label()) {
        label->setAutoSize(false);
    } else if (display::TSImage* image = object.image()) {
        // An image without automatic size is written as stretched.
        if (image->autoSize()) {
            image->setAutoSize(false);
            image->setStretch(true);
        }
    } else if (object.kind() == ObjectKind::Video && !m_model.videoAutoSize()) {
        m_model.EvaluateCommand(QStringLiteral("Video Stretch 0"));
    }
}

bool CanvasEditor::deleteSelected() {
    if (m_selected.isNull())
        return false;
    CanvasObject object = m_selected;
    object.setVisible(false);
    // Every line that would show it again when the design runs goes.
    m_lines.removeIf([&object](const QString& line) { return object.isVisibleLineOf(line); });
    if (object.kind() == ObjectKind::Video && m_model.MediaPlayer)
        m_model.MediaPlayer->stop();
    // A drag still held on it ends as at a release (the Delete key works
    // while the button is down).
    m_drag.release(Qt::LeftButton);
    clearSelection();
    return true;
}

bool CanvasEditor::copy() {
    m_pasteEnabled = !m_selected.isNull();
    if (m_pasteEnabled)
        m_copied = m_selected;
    return m_pasteEnabled;
}

std::optional<ObjectKind> CanvasEditor::copiedKind() const {
    if (!m_pasteEnabled || m_copied.isNull())
        return std::nullopt;
    return m_copied.kind();
}

QString CanvasEditor::copiedPictureFile() const {
    const display::TSImage* image = m_copied.image();
    return image ? image->FileName : QString();
}

AddResult CanvasEditor::paste() {
    const std::optional<ObjectKind> kind = copiedKind();
    if (kind != ObjectKind::Label && kind != ObjectKind::Shape)
        return {};
    const CanvasObject from = m_copied;
    AddResult result = addObject(*kind);
    if (result.added.isNull())
        return result;
    if (*kind == ObjectKind::Label)
        copyLabel(*from.label(), *result.added.label(), pastedBounds(from));
    else
        copyShape(*from.shape(), *result.added.shape(), pastedBounds(from));
    mark(result.added);
    return result;
}

AddResult CanvasEditor::pasteImage(const QString& picturePath, const QString& fileName) {
    if (copiedKind() != ObjectKind::Image)
        return {};
    const CanvasObject from = m_copied;
    AddResult result = addImage(picturePath, fileName);
    if (result.added.isNull())
        return result;
    copyImage(*from.image(), *result.added.image(), pastedBounds(from));
    mark(result.added);
    return result;
}

bool CanvasEditor::restack(StackEnd end, const DesignSwitches& switches, const QString& workDir) {
    if (m_selected.isNull())
        return false;
    // All the object's lines move, in their order: a line of it left
    // behind would raise it again where it stood.
    QStringList own;
    QStringList others;
    for (const QString& line : std::as_const(m_lines))
        (m_selected.isVisibleLineOf(line) ? own : others) << line;
    if (own.isEmpty())
        return true;
    // The whole design runs again as Save writes it, the visible lines in
    // their new order last, so that the canvas is what a display shows: a
    // design that starts with "Client Clear" also sets the slots of deleted
    // objects back to the presets.
    QStringList design = DesignToLines(m_model, switches, workDir);
    design += end == StackEnd::Front ? others + own : own + others;
    ExecuteDesignLines(m_model, design, workDir);
    DesignSwitches read = switches;
    EditorState state;
    LinesToEditorState(m_model, design, read, state);
    m_lines = state.VisibleLines;
    m_counters.recompute(m_lines);
    return true;
}

void CanvasEditor::clearDesign() {
    m_lines.clear();
    m_counters.reset();
    m_model.EvaluateCommand(QStringLiteral("Client Clear"));
    clearSelection();
}

} // namespace vistrel::designer
