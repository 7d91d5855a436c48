#include "designer/core/renumber.h"

#include "designer/core/design_file.h"
#include "display/command_words.h"
#include "display/evaluation.h"

#include <QHash>

namespace vistrel::designer {

using display::commandWord;
using display::integerValue;

namespace {

void moveLabel(display::TSLabel& to, const display::TSLabel& from) {
    to.setVisible(true);
    to.setAutoSize(false); // the size is taken over below, then sized again as the original is
    to.setColor(from.color());
    to.setFont(from.font());
    to.setAlignment(from.alignment());
    to.setCaption(from.caption());
    to.setBounds(from.left(), from.top(), from.width(), from.height());
    to.setAutoSize(from.autoSize());
    to.setTransparent(from.transparent());
    to.ChangeEvent = from.ChangeEvent;
    to.Content = from.Content;
    to.Position = from.Position;
    to.Number = from.Number;
}

void moveShape(display::TShape& to, const display::TShape& from) {
    to.setVisible(true);
    to.setBounds(from.left(), from.top(), from.width(), from.height());
    to.setBrush(from.brush());
    to.setPen(from.pen());
    to.setShape(from.shape());
}

void moveImage(display::TSImage& to, const display::TSImage& from) {
    to.setVisible(true);
    to.setAutoSize(false);
    to.setBounds(from.left(), from.top(), from.width(), from.height());
    to.setTransparent(from.transparent());
    to.setStretch(from.stretch());
    // The old image is hidden right after: its share of the budget is
    // counted twice only for a moment, and a picture that does not fit
    // then leaves the new number without it rather than stopping the save.
    try {
        to.copyPictureFrom(from);
    } catch (...) {
    }
    to.setAutoSize(from.autoSize());
    to.FileName = from.FileName;
    to.SetReloadTime(from.GetReloadTime());
    to.ChangeEvent = from.ChangeEvent;
    to.Content = from.Content;
    to.Position = from.Position;
    to.Number = from.Number;
}

// Renames the visible lines of one kind by the map of old to new numbers.
void renameVisibleLines(QStringList& lines, QStringView kind, const QHash<int, int>& moved, int shownCount) {
    QStringList result;
    result.reserve(lines.size());
    for (QString& line : lines) {
        if (commandWord(line, 1) != kind || commandWord(line, 2) == u"Visible") {
            result << std::move(line);
            continue;
        }
        const int n = integerValue(commandWord(line, 2));
        const auto to = moved.constFind(n);
        if (to != moved.constEnd()) {
            const qsizetype rest = kind.size() + 1 + commandWord(line, 2).size();
            result << kind.toString() + u' ' + QString::number(*to) + line.mid(rest);
        } else if (n >= 0 && n < shownCount) {
            // A line kept for a hidden object whose number a shown one took.
        } else {
            result << std::move(line);
        }
    }
    lines = std::move(result);
}

template <typename Object, std::size_t Size, typename Move>
int renumberKind(std::array<Object*, Size>& objects, QStringList& visibleLines, QStringView kind, Move move) {
    QHash<int, int> moved;
    int j = 0;
    for (int i = 0; i < int(Size); ++i) {
        if (!objects[i] || !objects[i]->visible())
            continue;
        if (i != j) {
            move(*objects[j], *objects[i]);
            objects[i]->setVisible(false);
        }
        moved.insert(i, j);
        ++j;
    }
    renameVisibleLines(visibleLines, kind, moved, j);
    return j;
}

// The objects that took new numbers lie where those numbers lay: the
// visible lines, bottom first, give the stacking order back.
void restack(display::TEvaluation& model, const QStringList& visibleLines) {
    for (const QString& line : visibleLines) {
        const QStringView kind = commandWord(line, 1);
        if (commandWord(line, 3) != u"Visible" || !display::switchValue(commandWord(line, 4)))
            continue;
        const qint32 n = integerValue(commandWord(line, 2));
        display::TGraphicControl* object = nullptr;
        if (kind == u"Label" && n >= 0 && n < display::LabelCount)
            object = model.Labels[n];
        else if (kind == u"Shape" && n >= 0 && n < display::ShapeCount)
            object = model.Shapes[n];
        else if (kind == u"Image" && n >= 0 && n < display::ImageCount)
            object = model.Images[n];
        if (object && object->visible())
            object->bringToFront();
    }
}

} // namespace

void RecalcObjectNumbers(display::TEvaluation& model, EditorState& state) {
    state.NextLabel = renumberKind(model.Labels, state.VisibleLines, u"Label", moveLabel);
    state.NextShape = renumberKind(model.Shapes, state.VisibleLines, u"Shape", moveShape);
    state.NextImage = renumberKind(model.Images, state.VisibleLines, u"Image", moveImage);
    restack(model, state.VisibleLines);
}

} // namespace vistrel::designer
